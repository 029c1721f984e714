#include "field/effects/particle_collide_with_ground.h"

#include "field/field_hooks.h"

namespace shamble {

void ParticleCollideWithGround::OnParticleCollision(engine::GameObject*) {
  fieldHooks().HapticImpact(0);  // light
}

}  // namespace shamble
