#include "field/effects/particle_burst.h"

#include "field/field_hooks.h"

namespace shamble {

void particleBurst::DoEmit() {
  if (_particleSystem) _particleSystem->Play(true);
}

void particleBurst::OnTriggerEnter(engine::Collider& other) {
  if (fieldHooks().IsLimboingHead(other.gameObject())) DoEmit();
}

}  // namespace shamble
