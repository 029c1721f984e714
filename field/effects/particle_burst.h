// A burst of particles when the line's head dances under the obstacle it sits on.
#pragma once
#include "engine/physics/collider.h"
#include "engine/presentation/particles.h"

namespace shamble {

class particleBurst : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> _particleSystem;

  // Starts the burst (for animation or interface events).
  void DoEmit();

 protected:
  // Trigger contact (physics step): a limboing head starts the burst; anything else does nothing.
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace shamble
