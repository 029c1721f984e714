/*
 * Holds one hook table, created on first use and reset in place, so references to it stay valid.
 */
#include "field/field_hooks.h"

namespace shamble {

FieldHooks& fieldHooks() {
  static FieldHooks hooks;
  return hooks;
}

void ResetFieldHooks() {
  fieldHooks() = FieldHooks{};
}

}  // namespace shamble
