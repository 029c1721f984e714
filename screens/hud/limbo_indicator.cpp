/*
 * Holds a limbo's points in its own roller until ZeroPoints moves them into the HUD's score.
 */
#include "screens/hud/limbo_indicator.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/log.h"
#include "screens/hud/hud_manager.h"
#include "screens/widgets/value_roller.h"

namespace shamble {

void LimboIndicator::Limbo(int points) {
  ValueRoller* roller = pointsValue.get();
  if (!roller) return;
  if (roller->Value() > 0) ZeroPoints();
  // Exactly these points, even while the last ones still roll down.
  roller->JumpTo(points);
  if (engine::Animator* a = animator.get()) a->SetTrigger("Limbo");
}

void LimboIndicator::ZeroPoints() {
  ValueRoller* roller = pointsValue.get();
  if (!roller) return;
  // Read before the roller goes to 0 below. With no HUD score among the parents the points go
  // nowhere, yet the roller is still zeroed.
  const int held = roller->Value();
  HUDManager* hud = gameObject()->GetComponentInParent<HUDManager>();
  ValueRoller* score = hud ? hud->score.get() : nullptr;
  if (score) {
    // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483600 + 100
    // ends at 2147483647.
    const long long target = static_cast<long long>(score->Value()) + held;
    score->setValue(static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)));
    engine::Log::Info("POINTS FOR LIMBO: " + std::to_string(held) + " " + std::to_string(score->Value()));
  }
  roller->setValue(0);
}

}  // namespace shamble
