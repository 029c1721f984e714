// The daily login: once per day of trusted time the next day's coin prize of a seven-day table is
// offered by a dialog, the first step of the popup chain ("CheckForDailyLogin"). Days are counted from
// an anchor that keeps the time of day of the first closing and moves in whole days. Static: no
// instance.
#pragma once
#include <cstdint>

#include "progression/daily/daily_login_data_object.h"

namespace shamble {

enum class DL_AvailabilityStatus : int { CLAIMED = 0, READY_TO_CLAIM = 1, NOT_READY = 2 };

class DailyLoginManager {
 public:
  static constexpr const char* kDayCollectedKey = "DL_DayCollected";
  static constexpr const char* kLastCollectedTimeKey = "DL_LastCollectedTime";
  static constexpr const char* kTriggeredKey = "DL_Triggered";
  // Minutes from one collection to the next offer.
  static constexpr int loginTimeOffset = 1440;

  // Loads the prize table and listens for "CheckForDailyLogin" (once per event bus).
  static void Init();
  // A run ended with the continue declined (kept in memory only).
  static void IncrementRunCount() { ++state().runCount; }
  static int RunCount() { return state().runCount; }
  static int GetCurrentDay();
  static DL_AvailabilityStatus IsAvailable(int dayIndex);
  // The popup chain's step.
  static void AttemptToTriggerDailyLogin();
  // Whole seconds until the next offer (int64 inside, clamped to the int range); 0 before the first
  // closing, negative once due.
  static int GetTimeRemaining();
  // Opens the "DailyLogin" dialog; true when it opened.
  static bool ShowDailyLoginPrompt();
  // From the dialog's collect press, all at once and saved: the coins, the day, the anchor and the
  // dialog's closed flag (the coin presentation that follows only shows it).
  static void CollectDay(int day, int amount);
  // From the dialog when it closes, collected or not: the anchor, the permission question, the flag,
  // and the chain goes on when no question was asked.
  static void OnDailyLoginRewardCollected();
  // The prize table in use; null when refused.
  static const DailyLoginDataObject* LoginData();

 private:
  struct State {
    int runCount = 0;
    int currentDay = -1;
    // "DL_Triggered" as it was when the dialog opened (the permission rule reads it at the close).
    bool triggeredAtOpen = false;
    const DailyLoginDataObject* loginDataObject = nullptr;
    const void* listeningOn = nullptr;
  };
  static State& state();
  // The anchor moved forward in whole days to the last point not after now (now on a first closing).
  static std::int64_t MovedAnchor(std::int64_t anchor, std::int64_t now);
  // A saved anchor later than now is brought back to now (logged).
  static void ClampSavedAnchor();
};

}  // namespace shamble
