// The bat-wielding human: hunts the zombie lines (the armed humans' registry picks his zombie), swings
// his bat at a zombie in reach, then runs off like an ordinary human until he may swing again.
#pragma once
#include "field/humans/human_behaviour.h"

namespace shamble {

class Shaun : public HumanBehaviour {
 public:
  enum class ShaunStates : int { Chase = 0, Hit = 1, RunAway = 2 };

  // His own tuning record; only MeleeRange and MeleeCooldown are read.
  const HumanDataObject* humanVars = nullptr;
  float targetSearchTimer = 0;
  engine::Ref<engine::GameObject> curTarget;
  float batCooldown = 0;
  float maxBatCooldown = 0;
  float batRangeSqr = 0;
  engine::Ref<engine::GameObject> swingFX;
  ShaunStates curState = ShaunStates::Chase;

  // With true: enters the chase and takes his swing values.
  void SpecialActivate(bool on) override;

 protected:
  // Each frame (scaled time) while the human part is enabled: the swing effect follows him; stun and
  // dance hold him; otherwise chase, swing or run away, then face the target.
  void Update() override;

 private:
  void EnterChase();
  void ChaseStep();
};

}  // namespace shamble
