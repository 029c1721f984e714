// The handle by which the effect pools start a pooled effect and learn when it has finished: it plays
// the effect's particle system and switches its object off (back to the pool) once every particle,
// its children's included, has died.
#pragma once
#include "engine/presentation/particles.h"
#include "foundation/field/tracked_effect.h"

namespace shamble {

class ParticleSystemCtrl : public TrackedEffect {
 public:
  // The effect's particle system; looked up on the same object the first time the effect starts.
  engine::Ref<engine::ParticleSystem> ps;

  // Moves the object to the position, activates it and plays its particles from the start.
  void ActivateParticle(const engine::Vector3& position) override;
  // True while the particles (children included) live; otherwise switches the object off.
  bool UpdateParticle() override;
};

}  // namespace shamble
