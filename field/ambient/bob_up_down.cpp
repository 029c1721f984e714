/*
 * Moves an object up and down on a sine around the local position it had when enabled, and
 * restores that position on disabling.
 */
#include "field/ambient/bob_up_down.h"

#include "engine/core/time.h"
#include "foundation/util/fast_sine.h"

namespace shamble {

void BobUpDown::OnEnable() {
  if (BobMe) startPos = currentPos = BobMe->transform().localPosition();
  Counter = 0.0f;
}

void BobUpDown::Update() {
  if (!BobMe) return;
  Counter += engine::Time::deltaTime() * speed;
  // Sine is zero at both pi and -pi, so wrapping causes no visible jump and keeps the counter
  // small.
  if (Counter > fast_sine::kPi) Counter = -fast_sine::kPi;
  currentPos.y = startPos.y + delta * SineLP::Sin(Counter);
  BobMe->transform().setLocalPosition(currentPos);
}

void BobUpDown::OnDisable() {
  if (BobMe) BobMe->transform().setLocalPosition(startPos);
  Counter = 0.0f;
}

}  // namespace shamble
