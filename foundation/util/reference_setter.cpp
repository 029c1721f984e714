/*
 * Adds an object to the registry on enabling and remembers which one, so disabling removes that
 * same object even if objectRef has changed since.
 */
#include "foundation/util/reference_setter.h"

namespace shamble {

void ReferenceSetter::OnEnable() {
  if (!externalReference) return;
  engine::Object* obj = objectRef ? objectRef.get() : static_cast<engine::Object*>(gameObject());
  registered_ = obj;
  externalReference->Add(obj);
}

void ReferenceSetter::OnDisable() {
  if (externalReference && registered_) externalReference->Remove(registered_.get());
  // Cleared so that a second disable removes nothing.
  registered_.reset();
}

}  // namespace shamble
