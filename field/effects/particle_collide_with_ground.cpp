/*
 * Turns each reported particle collision into one light haptic impact, whatever was hit.
 */
#include "field/effects/particle_collide_with_ground.h"

#include "line/ports.h"

namespace shamble {

void ParticleCollideWithGround::OnParticleCollision(engine::GameObject*) {
  linePorts().haptics->HapticImpact(HapticsImpactFeedback::Light);
}

}  // namespace shamble
