/*
 * Holds one hook table, created on first use and reset in place.
 */
#include "field/humans/humans_hooks.h"

namespace shamble {

HumansHooks& humansHooks() {
  static HumansHooks hooks;
  return hooks;
}

void ResetHumansHooks() {
  // Assigning over the table keeps references taken earlier valid.
  humansHooks() = HumansHooks{};
}

}  // namespace shamble
