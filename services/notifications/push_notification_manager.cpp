/*
 * Turns the time left in each timed feature into one pending notification per reminder. Every
 * setter reads the installed clocks, decides whether its moment still lies ahead and passes the
 * result to Replace, which cancels the old notification and, if the player agreed, schedules the
 * new one through NotificationManager. The public ID fields hold the identifiers between calls,
 * with 0 for none. Start-up, loss of focus and SetAllReminders run the same five setters in
 * different orders.
 */
#include "services/notifications/push_notification_manager.h"

#include <limits>

#include "foundation/save/save_manager.h"
#include "progression/cycle/zombie_cycle_manager.h"
#include "progression/daily/daily_login_manager.h"
#include "progression/miner/mining_data_object.h"
#include "progression/timed/trusted_clock.h"
#include "services/notifications/notification_manager.h"

namespace shamble {

namespace {

// The features' own clocks, all on the trusted time.
class GameClocks : public ReminderClocks {
 public:
  std::int64_t DailyLoginSecondsLeft() override { return DailyLoginManager::GetTimeRemaining(); }
  std::int64_t CycleSecondsLeft() override { return ZombieCycle_Manager::GetTimeRemaining(); }
  std::string CycleZombieName() override { return ZombieCycle_Manager::GetZotDDisplayName(); }
  double MinerSecondsLeft() override {
    // The division is done in double, so a part of a second survives until
    // SetNotificationForMinerComplete cuts it off.
    const std::int64_t ticks = MiningDataObject::Get().GetTimeRemaining();
    return ticks > 0 ? static_cast<double>(ticks) / static_cast<double>(TrustedClock::kTicksPerSecond) : 0.0;
  }
};

GameClocks gameClocks;
// Never null, as SetClocks puts gameClocks back for nullptr, so the setters use it untested. It
// does not own the object: installed clocks must outlive their use.
ReminderClocks* installedClocks = &gameClocks;

constexpr std::int64_t kTwelveHours = 43200;
constexpr std::int64_t kOneHour = 3600;

}  // namespace

void PushNotificationManager::SetClocks(ReminderClocks* clocks) {
  installedClocks = clocks ? clocks : &gameClocks;
}

// The limits are tested before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to
// another number.
int PushNotificationManager::ClampDelay(std::int64_t seconds) {
  if (seconds < 0) return 0;
  if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(seconds);
}

void PushNotificationManager::Replace(int& id, bool due, const char* name, std::int64_t seconds,
                                      const std::string& value) {
  NotificationManager* notifications = NotificationManager::Instance();
  if (!notifications) return;
  // Cancelling comes before the checks on `due` and the player's answer, so a reminder that no
  // longer applies is withdrawn as well. The id is cleared at once because the method may return
  // without scheduling.
  if (id > 0) {
    notifications->CancelNotification(id);
    id = 0;
  }
  if (!due || !notifications->Authorized()) return;
  std::vector<std::string> values;
  if (!value.empty()) values.push_back(value);
  // The result may be 0, when the name is unknown or the cap refuses it, and the next call then
  // has nothing to cancel.
  id = notifications->ScheduleNotification(name, ClampDelay(seconds), values);
}

void PushNotificationManager::SetNotificationForDailyLoginBonus() {
  SaveManager* save = SaveManager::Instance();
  // Without DL_Triggered the method ends before Replace, so the reminder is neither set nor
  // cancelled.
  if (!save || !save->GetBoolSaveData("DL_Triggered", false)) return;
  const std::int64_t t = installedClocks->DailyLoginSecondsLeft();
  Replace(dailyLoginNotificationID, t > 0, "DailyLoginReady", t);
}

void PushNotificationManager::SetNotificationForZombieCycleStarted() {
  const std::int64_t t = installedClocks->CycleSecondsLeft();
  Replace(zombieCycleStartedNotificationID, t > 0, "ZombieCycleStarted", t);
}

void PushNotificationManager::SetNotificationForZombieCycle12HoursLeft() {
  const std::int64_t t = installedClocks->CycleSecondsLeft();
  // With 50000 seconds left the reminder is set for 6800 seconds from now; with exactly 43200 it
  // is not due. The difference may then be zero or negative, but Replace returns before using it.
  const bool due = t > kTwelveHours;
  Replace(zombieCycle12HoursLeftNotificationID, due, "ZombieCycle12HoursLeft", t - kTwelveHours,
          due ? installedClocks->CycleZombieName() : "");
}

void PushNotificationManager::SetNotificationForZombieCycle1HourLeft() {
  const std::int64_t t = installedClocks->CycleSecondsLeft();
  const bool due = t > kOneHour;
  Replace(zombieCycle1HourLeftNotificationID, due, "ZombieCycle1HourLeft", t - kOneHour,
          due ? installedClocks->CycleZombieName() : "");
}

void PushNotificationManager::SetNotificationForMinerComplete() {
  const double left = installedClocks->MinerSecondsLeft();
  // Whole seconds, the fraction dropped.
  const std::int64_t whole = left >= 9.2e18 ? std::numeric_limits<std::int64_t>::max()
                             : left > 0     ? static_cast<std::int64_t>(left)
                                            : 0;
  Replace(minerNotificationID, whole > 0, "MinerComplete", whole);
}

void PushNotificationManager::SetAllReminders() {
  SetNotificationForDailyLoginBonus();
  SetNotificationForZombieCycleStarted();
  SetNotificationForZombieCycle12HoursLeft();
  SetNotificationForZombieCycle1HourLeft();
  SetNotificationForMinerComplete();
}

void PushNotificationManager::OnGameInit() {
  // The ID fields are not reset here; any old value finds no entry when Replace cancels it. The
  // order below matters once the cap is reached, because among equal preferences the reminder set
  // first keeps its place.
  if (NotificationManager* notifications = NotificationManager::Instance())
    notifications->CancelAllLocalNotifications();
  SetNotificationForDailyLoginBonus();
  SetNotificationForZombieCycle12HoursLeft();
  SetNotificationForZombieCycle1HourLeft();
  SetNotificationForZombieCycleStarted();
  SetNotificationForMinerComplete();
}

void PushNotificationManager::OnApplicationFocus(bool hasFocus) {
  // The delays are refreshed on the way out of the game; gaining focus changes nothing.
  if (hasFocus) return;
  SetNotificationForDailyLoginBonus();
  SetNotificationForMinerComplete();
  SetNotificationForZombieCycleStarted();
  SetNotificationForZombieCycle12HoursLeft();
  SetNotificationForZombieCycle1HourLeft();
}

}  // namespace shamble
