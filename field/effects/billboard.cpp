/*
 * Turns the object towards a point behind the camera each frame, fetching the camera again
 * whenever the reference is empty.
 */
#include "field/effects/billboard.h"

namespace shamble {

void Billboard::Start() {
  camera_ = engine::Camera::main();
}

void Billboard::LateUpdate() {
  engine::Camera* cam = camera_.get();
  if (!cam) {
    camera_ = engine::Camera::main();
    return;
  }
  const engine::Transform& c = cam->transform();
  transform().LookAt(c.position() - c.forward());
}

}  // namespace shamble
