/*
 * Offers the next day's prize, pays it, and passes control along the popup chain.
 * AttemptToTriggerDailyLogin decides whether an offer is due and opens the dialog; CollectDay pays
 * on the press, and OnDailyLoginRewardCollected runs at the close, collected or not. Progress
 * lives in the save as the last collected day, the time anchor and the triggered flag. State adds
 * what lasts only for the session, such as the run count and the day the close rules read.
 */
#include "progression/daily/daily_login_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "progression/ports.h"
#include "progression/timed/trusted_clock.h"

namespace shamble {

namespace {
// True from a successful opening until the close, which is when triggeredAtOpen describes the
// current dialog.
bool dialogOpen = false;
}  // namespace

DailyLoginManager::State& DailyLoginManager::state() {
  static State s;
  static const bool hooked = [] {
    engine::Engine::resetting().Add([] {
      s = State{};
      dialogOpen = false;
    });
    return true;
  }();
  (void)hooked;
  return s;
}

// Loads the table on first use if Init has not, and hides a refused one behind null.
const DailyLoginDataObject* DailyLoginManager::LoginData() {
  State& s = state();
  if (!s.loginDataObject) s.loginDataObject = DailyLoginDataObject::Load();
  return s.loginDataObject && s.loginDataObject->valid ? s.loginDataObject : nullptr;
}

void DailyLoginManager::Init() {
  State& s = state();
  s.loginDataObject = DailyLoginDataObject::Load();
  SaveManager::Instance();
  TimeManager::Instance();
  EventManager* bus = EventManager::Instance();
  if (!bus || s.listeningOn == bus) return;
  s.listeningOn = bus;
  EventManager::StartListening("CheckForDailyLogin", &DailyLoginManager::AttemptToTriggerDailyLogin);
}

// A saved 2 gives day 3; a saved 7 gives 8, which wraps to 1. The result is also stored in State,
// so calling this refreshes the day that the close rules use.
int DailyLoginManager::GetCurrentDay() {
  SaveManager* save = SaveManager::Instance();
  int day = (save ? save->GetIntSaveData(kDayCollectedKey, 0) : 0) + 1;
  // A saved day outside the table starts it again.
  if (day > DailyLoginDataObject::kDays || day < 1) day = 1;
  state().currentDay = day;
  return day;
}

// Compares day numbers only, not the wait: with day 4 collected, days 1 to 4 are CLAIMED, 5 is
// READY_TO_CLAIM, and 6 and 7 are NOT_READY, even if the next offer is hours away.
DL_AvailabilityStatus DailyLoginManager::IsAvailable(int dayIndex) {
  const int current = GetCurrentDay();
  if (dayIndex < current) return DL_AvailabilityStatus::CLAIMED;
  if (dayIndex == current) return DL_AvailabilityStatus::READY_TO_CLAIM;
  return DL_AvailabilityStatus::NOT_READY;
}

int DailyLoginManager::GetTimeRemaining() {
  SaveManager* save = SaveManager::Instance();
  if (!save || !TimeManager::Instance()) return 0;
  const std::int64_t anchor = save->GetLongSaveData(kLastCollectedTimeKey, 0);
  if (anchor == 0) return 0;
  const std::int64_t due = TrustedClock::AddTicks(anchor, loginTimeOffset * TrustedClock::kTicksPerMinute);
  // Never more than one offer's wait, whatever the save says.
  const std::int64_t left =
      std::min(due - TrustedClock::NowTicks(), loginTimeOffset * TrustedClock::kTicksPerMinute);
  return TrustedClock::WholeSeconds(left);
}

void DailyLoginManager::ClampSavedAnchor() {
  SaveManager* save = SaveManager::Instance();
  if (!save || !TrustedClock::Received()) return;
  const std::int64_t anchor = save->GetLongSaveData(kLastCollectedTimeKey, 0);
  const std::int64_t now = TrustedClock::NowTicks();
  if (anchor <= now) return;
  engine::Log::Warning("[DailyLoginManager] the saved anchor lies in the future: brought back to now");
  save->SetLongSaveData(kLastCollectedTimeKey, now);
  save->SaveData();
}

void DailyLoginManager::AttemptToTriggerDailyLogin() {
  TimedRewardsScreensPort& screens = *progressionPorts().timedScreens;
  SaveManager* save = SaveManager::Instance();
  if (!save || screens.HasActivePopup()) return;
  if (!TrustedClock::Received()) {
    engine::Log::Info("[DailyLoginManager] The daily login waits for the server time");
    return;
  }
  if (!LoginData()) {
    engine::Log::Warning("[DailyLoginManager] No usable prize table: no daily login");
    EventManager::TriggerEvent("CheckForSalesOffer");
    return;
  }
  ClampSavedAnchor();
  // Called for its side effect: a dialog closed without collecting still needs an up-to-date
  // currentDay.
  GetCurrentDay();
  const int sessions = save->GetIntSaveData("SessionCount", 0);
  const int runs = state().runCount;
  // After the first closing or collection, only the wait counts. Before it, session 1 needs at
  // least four ended runs, while any other session offers the login only before its first run has
  // ended.
  const bool due = save->GetBoolSaveData(kTriggeredKey, false) ? GetTimeRemaining() <= 0
                                                               : (sessions == 1 ? runs > 3 : runs == 0);
  if (due && !screens.HasActivePopup() && screens.PassedDailyLoginTutorial() && ShowDailyLoginPrompt())
    return;
  EventManager::TriggerEvent("CheckForSalesOffer");
}

bool DailyLoginManager::ShowDailyLoginPrompt() {
  SaveManager* save = SaveManager::Instance();
  const bool triggered = save && save->GetBoolSaveData(kTriggeredKey, false);
  if (!progressionPorts().timedScreens->ShowDailyLoginDialog()) return false;
  state().triggeredAtOpen = triggered;
  dialogOpen = true;
  return true;
}

// With an anchor on Monday 09:00 and now Wednesday 20:00, two whole days move it to Wednesday
// 09:00, so the next offer is due Thursday 09:00. Repeating the call within that day changes
// nothing, which lets both the collection and the close use it.
std::int64_t DailyLoginManager::MovedAnchor(std::int64_t anchor, std::int64_t now) {
  if (anchor == 0) return now;
  if (now - anchor >= TrustedClock::kTicksPerDay)
    anchor =
        TrustedClock::AddTicks(anchor, TrustedClock::WholeDays(now - anchor) * TrustedClock::kTicksPerDay);
  return anchor;
}

void DailyLoginManager::CollectDay(int day, int amount) {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  if (!TrustedClock::Received()) {
    engine::Log::Warning("[DailyLoginManager] Collect refused: waiting for the server time");
    return;
  }
  // Checked before the first write, so a refused call leaves coins, day and anchor untouched.
  if (day < 1 || day > DailyLoginDataObject::kDays || amount < 0) {
    engine::Log::Error("[DailyLoginManager] Collect refused: day " + std::to_string(day) + ", amount " +
                       std::to_string(amount));
    return;
  }
  Currency::Add(*save, Currency::kCoins, amount);
  save->SetSaveData(kDayCollectedKey, day);
  save->SetLongSaveData(kLastCollectedTimeKey, MovedAnchor(save->GetLongSaveData(kLastCollectedTimeKey, 0),
                                                           TrustedClock::NowTicks()));
  save->SetBoolSaveData(kTriggeredKey, true);
  save->SaveData();
  // The day after the collected one is the one the close rules read.
  GetCurrentDay();
  engine::Log::Info("[DailyLoginManager] Day " + std::to_string(day) +
                    " collected: " + std::to_string(amount) + " coins");
}

void DailyLoginManager::OnDailyLoginRewardCollected() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  State& s = state();
  // CollectDay has already set the saved flag by now, so the value kept at the opening is what
  // reveals a first login.
  const bool wasTriggered = dialogOpen ? s.triggeredAtOpen : save->GetBoolSaveData(kTriggeredKey, false);
  dialogOpen = false;
  // Without the trusted time the anchor stays where it is (a collection already moved it).
  if (TrustedClock::Received())
    save->SetLongSaveData(kLastCollectedTimeKey, MovedAnchor(save->GetLongSaveData(kLastCollectedTimeKey, 0),
                                                             TrustedClock::NowTicks()));
  bool asked = false;
  // After a collection currentDay is already the following day, so collecting day 2, 4 or 6 leads
  // to the question. After a close without collecting, it is still the day that was offered.
  if (!wasTriggered || s.currentDay == 3 || s.currentDay == 5 || s.currentDay == 7) {
    progressionPorts().timedScreens->ShowNotificationDialog("NOTIFICATIONS_TITLE", "NOTIFICATION_DAILY_LOGIN",
                                                            1);
    asked = true;
  }
  save->SetBoolSaveData(kTriggeredKey, true);
  save->SaveData();
  if (!asked) EventManager::TriggerEvent("CheckForSalesOffer");
}

}  // namespace shamble
