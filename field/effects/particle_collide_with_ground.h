// A light haptic tap when one of the effect's particles hits something.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class ParticleCollideWithGround : public engine::Component {
 public:
  // When a particle of the object's system collides (the particle system reports it): a light
  // haptic impact.
  void OnParticleCollision(engine::GameObject* other);
};

}  // namespace shamble
