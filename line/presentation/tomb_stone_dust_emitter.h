// The dust of the tombstone that rises where the player's line died: its animation calls
// "introDust" as the stone breaks the ground (a burst of dust) and "outroDust" as it sinks.
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/particles.h"

namespace shamble {

class TombStoneDustEmitter : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // Authored.
  engine::Ref<engine::ParticleSystem> _dust;
  int _burstNumber = 0;

  // The dust plays, and a burst of `_burstNumber` particles flies up at once.
  void introDust();
  // The dust plays.
  void outroDust();

  // From the tombstone's animator, during its late-update step: "introDust" and "outroDust".
  bool OnAnimationEvent(const engine::AnimationEvent& e) override;
};

}  // namespace shamble
