// The HUD's limbo pop-up: shows the points a limbo scored, then hands them to the HUD's score (the
// keeper added them to the run's score already, without telling the HUD).
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/animator.h"

namespace shamble {

class ValueRoller;

class LimboIndicator : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<ValueRoller> pointsValue;
  engine::Ref<engine::Animator> animator;  // trigger "Limbo"

  // A limbo of `points`: points still held go to the HUD's score first, then these show at once.
  void Limbo(int points);
  // The held points go to the HUD's score roller (found among the parents), and the pop-up rolls
  // down to 0.
  void ZeroPoints();
};

}  // namespace shamble
