/*
 * Keeps one roster character featured until a saved end time, then draws the next one and moves
 * the end on. Init takes the hub's settings and should run before onSaveDataLoaded, which builds
 * the easy pool from them and copies the saved cycle into State. After that the
 * "CheckForZombieCycle" event drives the cycle: the saved end is corrected, a character is drawn
 * if the time is over, and the dialog is opened. State mirrors the save keys, so a change of
 * character or end has to reach both.
 */
#include "progression/cycle/zombie_cycle_manager.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/random.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "progression/characters/progression_records.h"
#include "progression/ports.h"
#include "progression/timed/trusted_clock.h"

namespace shamble {

namespace {
using TrustedClock::kTicksPerMinute;
}  // namespace

ZombieCycle_Manager::State& ZombieCycle_Manager::state() {
  static State s;
  // A fresh engine (tests) starts before the first cycle.
  static const bool hooked = [] {
    // Being the initialiser of a static, the lambda adds this hook once, however often state() is
    // called. The reset also clears listeningOn, so the next Init registers its listener again.
    engine::Engine::resetting().Add([] { s = State{}; });
    return true;
  }();
  (void)hooked;
  return s;
}

// Until Init has set the pointer, the hub's roster or the loaded one is returned without being
// kept, so a later Init still decides. Callers test for null.
CharactersDataObject* ZombieCycle_Manager::Roster() {
  State& s = state();
  if (s.characters) return s.characters;
  GameManager* hub = GameManager::Instance();
  return hub && hub->characterDataObject ? hub->characterDataObject : CharactersDataObject::Load();
}

bool ZombieCycle_Manager::Enabled(Characters c) {
  CharactersDataObject* roster = Roster();
  const CharacterVars* vars = roster ? roster->Vars(c) : nullptr;
  return vars && vars->enabled;
}

void ZombieCycle_Manager::Init() {
  State& s = state();
  if (GameManager* hub = GameManager::Instance()) {
    // A cycle of at least a minute and at most ten years keeps every tick sum in range.
    s.cycleDurationInMinutes = std::clamp(hub->cycleDurationDays, 0, 3650) * 1440;
    // A setting of 0 or less was clamped to 0 minutes and becomes one day here. 7 days give 10080
    // minutes; 4000 days are cut to 3650, or 5256000 minutes, which fits an int.
    if (s.cycleDurationInMinutes <= 0) {
      engine::Log::Error("[ZombieCycle_Manager] cycleDurationDays " + std::to_string(hub->cycleDurationDays) +
                         " is no length: one day is used");
      s.cycleDurationInMinutes = 1440;
    }
    s.costPoolCycleTimes = hub->easyZombieCycleTimes;
    s.costForEasyZombiePool = hub->costForEasyZombiePool;
    s.characters = hub->characterDataObject;
  }
  EventManager* bus = EventManager::Instance();
  // The settings are taken again on every call, but a second listener on the same bus would run
  // the check twice for one event.
  if (!bus || s.listeningOn == bus) return;
  s.listeningOn = bus;
  EventManager::StartListening("CheckForZombieCycle", &ZombieCycle_Manager::CheckForNewZombieCycle);
}

void ZombieCycle_Manager::onSaveDataInitialize() {
  Init();
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  // These values mean that no cycle has run: index -1 makes CheckForNewZombieCycle start one,
  // character -1 makes FindNewZombieForTheCycle take kFirstZombie, and end 0 makes ResetStartTime
  // count from now.
  save->ForceSetSaveData(kIndexKey, -1);
  save->ForceSetSaveData(kCurrentZombieKey, -1);
  save->ForceSetSaveDataLong(kStartTimeKey, 0);
  save->ForceSetSaveData(kDialogDisplayedKey, false);
  save->ForceSetSaveData(kPermissionKey, false);
  CharactersDataObject* roster = Roster();
  if (!roster) return;
  roster->Initialize();
  // One list per roster member: store status, upgrade level and eight mission slots. Only the
  // Civilian is owned on a fresh save.
  for (Characters c : roster->CharactersList()) {
    const bool civilian = c == Characters::Civilian;
    // Allocated inside the loop so that each character gets its own list. GetZombieStatus later
    // reads entry 0 under the same CharacterName key.
    auto list = std::make_shared<std::vector<std::int32_t>>(10, 0);
    (*list)[0] =
        civilian ? static_cast<int>(ZombieStatus::AVAILABLE) : static_cast<int>(ZombieStatus::NOT_PURCHASED);
    (*list)[1] = civilian ? 1 : 0;
    save->ForceSetListSaveData(CharacterName(c), list);
  }
}

void ZombieCycle_Manager::onSaveDataLoaded() {
  State& s = state();
  s.easyZombieList.clear();
  if (CharactersDataObject* roster = Roster()) {
    ProgressionRecords& records = ProgressionRecords::Get();
    for (Characters c : roster->CharactersList()) {
      const CharacterVars* vars = roster->Vars(c);
      if (!vars || !vars->enabled) continue;
      const CharacterLifetimeFlowDataObject* life = records.Lifetime(vars->extraInfo);
      // The limit is inclusive: at 1000, a cost of 1000 is in and 1001 is out. A character without
      // a lifetime record stays out.
      if (life && life->cost <= s.costForEasyZombiePool) s.easyZombieList.push_back(c);
    }
  }
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  s.startOfThisCycle = save->GetLongSaveData(kStartTimeKey, 0);
  if (s.startOfThisCycle == 0) return;
  // The key holds the end of the cycle, so startOfThisCycle and both "next" fields all carry that
  // end here.
  s.nextStartTime = s.startOfThisCycle;
  s.nextScheduleStartTime = s.startOfThisCycle;
  const int saved = save->GetIntSaveData(kCurrentZombieKey, -1);
  if (IsValidCharacter(saved)) {
    s.zombieOfTheCycle = saved;
  } else {
    if (saved != -1)
      engine::Log::Error("[ZombieCycle_Manager] the saved zombie " + std::to_string(saved) +
                         " is no character: none is featured until the next cycle");
    s.zombieOfTheCycle = -1;
  }
}

// Runs before the remaining time is read. With a 7-day cycle and a saved end 30 days ahead, the
// end becomes 7 days from now. It is written back too, since ResetStartTime works from the saved
// value, not from State.
void ZombieCycle_Manager::ClampSavedEnd() {
  State& s = state();
  if (s.nextStartTime == 0 || !TrustedClock::Received()) return;
  const std::int64_t latest =
      TrustedClock::AddTicks(TrustedClock::NowTicks(), s.cycleDurationInMinutes * kTicksPerMinute);
  if (s.nextStartTime <= latest) return;
  engine::Log::Warning(
      "[ZombieCycle_Manager] the saved end of the cycle lies beyond one cycle from now: "
      "brought back to one cycle from now");
  s.nextStartTime = latest;
  s.nextScheduleStartTime = latest;
  if (SaveManager* save = SaveManager::Instance()) {
    save->SetLongSaveData(kStartTimeKey, latest);
    save->SaveData();
  }
}

// The step has three outcomes: a new cycle with its dialog, the dialog alone for a cycle not yet
// announced, or the ratings event. That event is triggered here only when no dialog was due.
void ZombieCycle_Manager::CheckForNewZombieCycle() {
  SaveManager* save = SaveManager::Instance();
  if (save && TrustedClock::Received() && progressionPorts().timedScreens->PassedZombieCycleTutorial()) {
    ClampSavedEnd();
    if (save->GetIntSaveData(kIndexKey, -1) == -1 || GetTimeRemaining() <= 0) {
      FindNewZombieForTheCycle();
      ShowNewZombieCycleDialog();
      return;
    }
    // The flag stays false when the dialog could not open, so a later check tries again without
    // drawing another character.
    if (!save->GetBoolSaveData(kDialogDisplayedKey, false)) {
      ShowNewZombieCycleDialog();
      return;
    }
  }
  EventManager::TriggerEvent("CheckRatingsPossibility");
}

void ZombieCycle_Manager::FindNewZombieForTheCycle() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  if (!TrustedClock::Received()) {
    engine::Log::Info("[ZombieCycle_Manager] No new zombie of the cycle: waiting for the server time");
    return;
  }
  State& s = state();
  int choice = s.zombieOfTheCycle;
  // The saved value decides, not the one in State, and this first choice skips the Enabled test.
  if (save->GetIntSaveData(kCurrentZombieKey, -1) == -1) {
    choice = static_cast<int>(kFirstZombie);
  } else {
    // The pool drawn from, then its members that may follow the current one.
    std::vector<Characters> pool;
    // The current character is excluded below, so a pool of one could leave nobody to draw. The
    // index goes from -1 to 0 with the first cycle; with costPoolCycleTimes at 3, the draws made
    // at index 0, 1 and 2 use the easy pool, and from index 3 the whole roster is used.
    const bool easy =
        s.easyZombieList.size() > 1 && save->GetIntSaveData(kIndexKey, -1) < s.costPoolCycleTimes;
    if (easy) {
      pool = s.easyZombieList;
    } else if (CharactersDataObject* roster = Roster()) {
      pool = roster->CharactersList();
    }
    std::vector<Characters> candidates;
    for (Characters c : pool)
      if (static_cast<int>(c) != s.zombieOfTheCycle && Enabled(c)) candidates.push_back(c);
    // The same character then stays for another cycle: the count, the dialog flag and the end are
    // still updated below.
    if (candidates.empty()) {
      engine::Log::Warning(
          "[ZombieCycle_Manager] no other enabled character to feature: the zombie of the "
          "cycle stays");
    } else {
      const int at = engine::Random::Range(0, static_cast<int>(candidates.size()));
      choice = static_cast<int>(
          candidates[static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(candidates.size()) - 1))]);
    }
  }
  s.zombieOfTheCycle = choice;
  save->SetSaveData(kCurrentZombieKey, choice);
  save->IncrementIntSaveData(kIndexKey, 1);
  save->SetBoolSaveData(kDialogDisplayedKey, false);
  ResetStartTime();
  save->SaveData();
  if (IsValidCharacter(choice))
    engine::Log::Info(std::string("[ZombieCycle_Manager] New zombie of the cycle: ") +
                      CharacterName(static_cast<Characters>(choice)));
}

// Moves the end on from the old end rather than from now, so the changeover keeps its hour. With a
// 7-day cycle that ended Monday 09:00 and a check on Thursday 10:00, three whole days bring the
// old end to Thursday 09:00, and the new end is the following Thursday 09:00. With no old end, a
// full cycle is counted from now.
void ZombieCycle_Manager::ResetStartTime() {
  if (!TrustedClock::Received()) return;
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  State& s = state();
  const std::int64_t now = TrustedClock::NowTicks();
  const std::int64_t length = s.cycleDurationInMinutes * kTicksPerMinute;
  const std::int64_t end = save->GetLongSaveData(kStartTimeKey, 0);
  std::int64_t next;
  if (end == 0) {
    next = TrustedClock::AddTicks(now, length);
  } else {
    next = end;
    // Whole days since the old end keep the new end at the old end's time of day.
    if (now - end >= TrustedClock::kTicksPerDay)
      next = TrustedClock::AddTicks(next, TrustedClock::WholeDays(now - end) * TrustedClock::kTicksPerDay);
    next = TrustedClock::AddTicks(next, length);
    // A saved end far ahead (bad input) never makes a cycle longer than one cycle from now.
    next = std::min(next, TrustedClock::AddTicks(now, length));
  }
  s.nextStartTime = next;
  s.nextScheduleStartTime = next;
  save->SetLongSaveData(kStartTimeKey, next);
  save->SaveData();
}

// The 0 returned when there is no cycle counts as expired in CheckForNewZombieCycle, which tests
// for 0 or less.
int ZombieCycle_Manager::GetTimeRemaining() {
  const State& s = state();
  if (s.nextStartTime == 0) return 0;
  std::int64_t left = s.nextStartTime - TrustedClock::NowTicks();
  left = std::min(left, s.cycleDurationInMinutes * kTicksPerMinute);
  return TrustedClock::WholeSeconds(left);
}

// The validity test comes first because -1 also stands for "none" in State and would otherwise
// match itself.
bool ZombieCycle_Manager::IsCurrentZombieCharacter(int character) {
  return IsValidCharacter(character) && TrustedClock::Received() && character == state().zombieOfTheCycle;
}

CharacterVars* ZombieCycle_Manager::CurrentZombieCharacterVar() {
  CharactersDataObject* roster = Roster();
  const int c = state().zombieOfTheCycle;
  if (!roster || !IsValidCharacter(c)) return nullptr;
  return roster->Vars(static_cast<Characters>(c));
}

ZombieStatus ZombieCycle_Manager::GetZombieStatus(const std::string& characterName) {
  SaveManager* save = SaveManager::Instance();
  const int status = save ? save->GetListFieldSaveData(characterName, 0, 0) : 0;
  if (status < 0 || status > static_cast<int>(ZombieStatus::AVAILABLE)) return ZombieStatus::NOT_REVEALED;
  return static_cast<ZombieStatus>(status);
}

std::string ZombieCycle_Manager::GetZotDDisplayName() {
  const int c = state().zombieOfTheCycle;
  if (!IsValidCharacter(c)) return {};
  std::string key = CharacterName(static_cast<Characters>(c));
  // The cast to unsigned char is needed because toupper is undefined for negative char values
  // other than EOF.
  for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return LanguageData::GetLocalizedString(key + "_TITLE");
}

bool ZombieCycle_Manager::ShowNewZombieCycleDialog() {
  TimedRewardsScreensPort& screens = *progressionPorts().timedScreens;
  if (screens.HasActivePopup()) return false;
  if (!screens.ShowZombieCycleDialog()) return false;
  // Saved only after the dialog has opened; set any earlier, a failed opening would leave the
  // cycle unannounced.
  if (SaveManager* save = SaveManager::Instance()) {
    save->SetBoolSaveData(kDialogDisplayedKey, true);
    save->SaveData();
  }
  return true;
}

void ZombieCycle_Manager::OnZombieCycleClosed() {
  SaveManager* save = SaveManager::Instance();
  const ProgressionPorts& ports = progressionPorts();
  // The question depends on a saved flag, while the three reminders below are set at every close,
  // even without a save.
  if (save && !save->GetBoolSaveData(kPermissionKey, false)) {
    ports.timedScreens->ShowNotificationDialog("NOTIFICATIONS_TITLE",
                                               "NOTIFICATION_ZOMBIE_OF_THE_WEEK_MESSAGE", 2);
    save->SetBoolSaveData(kPermissionKey, true);
    save->SaveData();
  }
  ports.reminders->SetNotificationForZombieCycleStarted();
  ports.reminders->SetNotificationForZombieCycle12HoursLeft();
  ports.reminders->SetNotificationForZombieCycle1HourLeft();
}

}  // namespace shamble
