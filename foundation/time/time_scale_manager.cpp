#include "foundation/time/time_scale_manager.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace shamble {

namespace {
// A fresh engine (tests) starts with the scale of a fresh game.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] { TimeScaleManager::lastTimescale = 1.0f; });
  return true;
}();
}  // namespace

void TimeScaleManager::PauseTime() {
  float scale = engine::Time::timeScale();
  if (scale > 0.0f) {
    lastTimescale = scale;
    engine::Time::setTimeScale(0.0f);
  }
}

void TimeScaleManager::ResumeTime() {
  if (engine::Time::timeScale() == 0.0f) engine::Time::setTimeScale(lastTimescale);
}

void TimeScaleManager::TogglePause() {
  float scale = engine::Time::timeScale();
  if (scale == 0.0f) {
    engine::Time::setTimeScale(lastTimescale);
  } else {
    lastTimescale = scale;
    engine::Time::setTimeScale(0.0f);
  }
}

}  // namespace shamble
