// Linked into every test program: a copy of a live object that would leave out a component (a type
// without its copy hook) stops the test program, as it stops a debug build.
#include "engine/core/scene.h"

namespace {
const bool kStrictCopies = [] {
  engine::Templates::SetStrictCopies(true);
  return true;
}();
}  // namespace
