// The one way gameplay and menus ask for a vibration: an impact of a strength, a selection tick or a
// notification pattern. Every request goes to the phone's haptic engine and returns at once; on a
// phone without haptics (ours, unless a test says otherwise) nothing happens. It does not read the
// player's "Haptics_Enabled" switch.
#pragma once
#include "line/ports.h"

namespace shamble {

enum class HapticsNotificationFeedback : int { Success = 0, Warning = 1, Error = 2 };

class HapticsFeedbackManager {
 public:
  HapticsFeedbackManager() = delete;
  static void Impact(HapticsImpactFeedback strength);
  static void Selection();
  static void NotifyFeedback(HapticsNotificationFeedback pattern);
  static bool IsSupported();
};

// The line's and the field's haptic requests (eating, coins, castles, power-ups, bombs, ground hits,
// death) reach the facade through this port.
class HapticsFeedbackPort : public HapticsPort {
 public:
  void HapticImpact(HapticsImpactFeedback strength) override { HapticsFeedbackManager::Impact(strength); }
};

}  // namespace shamble
