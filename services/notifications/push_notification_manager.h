// The five reminders the game leaves on the phone: the daily prize is ready again, a new zombie of the
// cycle starts, 12 hours and 1 hour are left in the cycle, the coin miner's hunt is over. Each keeps
// one scheduled notification, cancelled before it is scheduled again: at start-up, when the game
// loses focus, and when its feature changes its timing. Reminders are left only while the player has
// said yes to them; otherwise setting one only cancels it.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/core/singleton.h"

namespace shamble {

// What the reminders read of the three timed features.
class ReminderClocks {
 public:
  virtual ~ReminderClocks() = default;
  // Seconds until the daily prize is ready again.
  virtual std::int64_t DailyLoginSecondsLeft() = 0;
  // Seconds left in the current cycle, and its zombie's display name.
  virtual std::int64_t CycleSecondsLeft() = 0;
  virtual std::string CycleZombieName() = 0;
  // Seconds until the miner's hunt is over (0 or less: idle or finished).
  virtual double MinerSecondsLeft() = 0;
};

class PushNotificationManager : public Singleton<PushNotificationManager> {
 public:
  int dailyLoginNotificationID = 0;
  int zombieCycleStartedNotificationID = 0;
  int zombieCycle12HoursLeftNotificationID = 0;
  int zombieCycle1HourLeftNotificationID = 0;
  int minerNotificationID = 0;

  // The clocks the reminders read: the daily login's, the cycle's and the miner's unless a test
  // installs its own (nullptr puts the game's back).
  static void SetClocks(ReminderClocks* clocks);

  // Start-up, last of the handlers: every pending notification cancelled, then daily login, 12 hours
  // left, 1 hour left, cycle started and miner set.
  void OnGameInit();
  void SetNotificationForDailyLoginBonus();
  void SetNotificationForZombieCycleStarted();
  void SetNotificationForZombieCycle12HoursLeft();
  void SetNotificationForZombieCycle1HourLeft();
  void SetNotificationForMinerComplete();
  // All five, as the permission dialog's Yes does.
  void SetAllReminders();

  // A delay in whole seconds the platform takes: never negative, at most the int range.
  static int ClampDelay(std::int64_t seconds);

 protected:
  // Losing focus: daily login, miner, cycle started, 12 hours left, 1 hour left.
  void OnApplicationFocus(bool hasFocus) override;

 private:
  // Cancels the reminder held in `id`; schedules `name` in `seconds` when `due` and the player agreed.
  void Replace(int& id, bool due, const char* name, std::int64_t seconds, const std::string& value = "");
};

}  // namespace shamble
