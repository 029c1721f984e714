/*
 * Translates the game's own strengths and patterns into the request kinds of the engine's haptics,
 * holding no state.
 */
#include "services/haptics/haptics_feedback_manager.h"

#include "engine/services/haptics_engine.h"

namespace shamble {

using Kind = engine::HapticsEngine::Kind;

// Each case returns the engine's void call, which also ends the case without a break. There is no
// default, so a compiler that checks enum switches can report a strength added later but not
// handled here.
void HapticsFeedbackManager::Impact(HapticsImpactFeedback strength) {
  switch (strength) {
    case HapticsImpactFeedback::Light:
      return engine::HapticsEngine::Request(Kind::ImpactLight);
    case HapticsImpactFeedback::Medium:
      return engine::HapticsEngine::Request(Kind::ImpactMedium);
    case HapticsImpactFeedback::Heavy:
      return engine::HapticsEngine::Request(Kind::ImpactHeavy);
  }
  // A strength outside the three (a cast from a number) asks for nothing.
}

void HapticsFeedbackManager::Selection() {
  engine::HapticsEngine::Request(Kind::Selection);
}

// As in Impact, a value outside the listed patterns falls through the switch and requests nothing.
void HapticsFeedbackManager::NotifyFeedback(HapticsNotificationFeedback pattern) {
  switch (pattern) {
    case HapticsNotificationFeedback::Success:
      return engine::HapticsEngine::Request(Kind::NotifySuccess);
    case HapticsNotificationFeedback::Warning:
      return engine::HapticsEngine::Request(Kind::NotifyWarning);
    case HapticsNotificationFeedback::Error:
      return engine::HapticsEngine::Request(Kind::NotifyError);
  }
}

bool HapticsFeedbackManager::IsSupported() {
  return engine::HapticsEngine::IsSupported();
}

}  // namespace shamble
