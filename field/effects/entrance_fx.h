// The line's entrance effect: once its particles stop it sinks into the sand and switches itself off
// (back to its pool) half a unit below the ground.
#pragma once
#include "engine/presentation/particles.h"

namespace shamble {

class EntranceFX : public engine::Component {
 public:
  static constexpr float kSinkSpeed = 1.0f;  // units per second of game time
  static constexpr float kGoneHeight = -0.5f;

  engine::Ref<engine::ParticleSystem> particleSystem;

 protected:
  // Each frame (scaled time): still while the particles play, then sinking.
  void Update() override;
};

}  // namespace shamble
