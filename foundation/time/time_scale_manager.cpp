/*
 * Records held pause reasons as bits of one static mask, beside the remembered scale. Pause and
 * Resume change the mask first and then call PauseTime or ResumeTime, because ResumeTime tests the
 * whole mask before it restarts the clock.
 */
#include "foundation/time/time_scale_manager.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace shamble {

namespace {

std::uint32_t heldReasons = 0;

// MainScreen (0) gives 1 and TutorialStep (2) gives 4; the public methods test against Count
// before they rely on the bit.
std::uint32_t Bit(PauseReason reason) {
  return 1u << static_cast<unsigned>(reason);
}

// A fresh engine (tests) starts with the scale of a fresh game.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] {
    TimeScaleManager::lastTimescale = 1.0f;
    heldReasons = 0;
  });
  return true;
}();

}  // namespace

void TimeScaleManager::PauseTime() {
  float scale = engine::Time::timeScale();
  // A second pause must not store the scale 0, or resuming would restore a stopped clock.
  if (scale > 0.0f) {
    lastTimescale = scale;
    engine::Time::setTimeScale(0.0f);
  }
}

void TimeScaleManager::ResumeTime() {
  if (heldReasons != 0) return;
  if (engine::Time::timeScale() == 0.0f) engine::Time::setTimeScale(lastTimescale);
}

void TimeScaleManager::TogglePause() {
  float scale = engine::Time::timeScale();
  if (scale == 0.0f) {
    ResumeTime();
  } else {
    lastTimescale = scale;
    engine::Time::setTimeScale(0.0f);
  }
}

void TimeScaleManager::Pause(PauseReason reason) {
  if (reason >= PauseReason::Count) return;
  heldReasons |= Bit(reason);
  PauseTime();
}

void TimeScaleManager::Resume(PauseReason reason) {
  if (reason >= PauseReason::Count || !(heldReasons & Bit(reason))) return;
  heldReasons &= ~Bit(reason);
  ResumeTime();
}

bool TimeScaleManager::IsHeld(PauseReason reason) {
  return reason < PauseReason::Count && (heldReasons & Bit(reason)) != 0;
}

bool TimeScaleManager::AnyHeld() {
  return heldReasons != 0;
}

void TimeScaleManager::ReleaseAll() {
  // Only the mask is cleared: a stopped clock stays stopped until ResumeTime or TogglePause runs.
  heldReasons = 0;
}

}  // namespace shamble
