// The sunbather: lies asleep on a towel on its cell, never moves, cannot be stunned and does not
// dance; it is bitten, shot or blown up like any human.
#pragma once
#include "field/humans/human_behaviour.h"

namespace shamble {

class Sunbather : public HumanBehaviour {
 public:
  bool CanGetStunned() const override { return false; }
  // The path agent is stopped: no goal and no path.
  void SetUpAgent() override;
  // With true: asleep at floor height, lying flat, holding its cell.
  void SpecialActivate(bool on) override;
  void DoBoombox(engine::GameObject*, bool&) override {}
  void StopBoombox(engine::GameObject*) override {}

 protected:
  // Each frame: nothing (a sunbather counts no timers).
  void Update() override {}
};

}  // namespace shamble
