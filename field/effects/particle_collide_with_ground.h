// A light haptic tap when one of the effect's particles hits something (the ground, as the effects are
// authored).
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/particles.h"

namespace shamble {

class ParticleCollideWithGround : public engine::Component, public engine::ParticleCollisionReceiver {
 public:
  // When a particle of the object's system collides (from the system's step, in the frame's updates):
  // a light haptic impact.
  void OnParticleCollision(engine::GameObject* other) override;
};

}  // namespace shamble
