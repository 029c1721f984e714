// The zombie of the cycle: one roster character featured for a stretch of trusted real time (seven
// days unless the hub sets another length), chosen afresh when a cycle ends (Yoga first, then the
// easy pool of cheap characters, then the whole roster), announced once per cycle by its dialog, and
// doubling its coins while it heads the line. Static: no instance. It also registers every roster
// character's saved int list for a new save.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/roster/character_vars.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class CharactersDataObject;

class ZombieCycle_Manager {
 public:
  // Save keys.
  static constexpr const char* kIndexKey = "ZombieCycle_Index";
  static constexpr const char* kCurrentZombieKey = "ZombieCycle_CurrentZombie";
  static constexpr const char* kStartTimeKey = "ZombieCycle_StartTime";  // ticks of the END of the cycle
  static constexpr const char* kDialogDisplayedKey = "ZombieCycle_DialogDisplayed";
  static constexpr const char* kPermissionKey = "ZombieCyclePermission_Triggered";
  // The first featured character ever.
  static constexpr Characters kFirstZombie = Characters::Yoga;

  // Takes the hub's settings and roster, listens for "CheckForZombieCycle" (once per event bus).
  static void Init();
  // The save's keys for a new save: the cycle's, then one list per roster character.
  static void onSaveDataInitialize();
  // After the load: the easy pool, and the current cycle from the save.
  static void onSaveDataLoaded();
  // The popup chain's step for "CheckForZombieCycle".
  static void CheckForNewZombieCycle();
  // Starts a new cycle: the choice, the count, the dialog flag, the end moved. Nothing (logged)
  // without the trusted time.
  static void FindNewZombieForTheCycle();
  // Whole seconds to the end of the cycle (clamped to the int range and to one cycle's length);
  // 0 while there is no cycle, negative once it is over.
  static int GetTimeRemaining();
  static bool IsCurrentZombieCharacter(int character);
  static int CurrentZombieCharacter() { return state().zombieOfTheCycle; }
  static CharacterVars* CurrentZombieCharacterVar();
  // Entry STORE_STATUS of the character's saved list (NOT_REVEALED when absent).
  static ZombieStatus GetZombieStatus(const std::string& characterName);
  static std::string GetZotDDisplayName();
  // From the dialog when it closes: the permission question once per save, the reminders.
  static void OnZombieCycleClosed();
  // Shows the dialog when no popup is open; true when shown (the flag is then saved).
  static bool ShowNewZombieCycleDialog();

  // Settings as taken at Init (tests read them).
  static int CycleDurationInMinutes() { return state().cycleDurationInMinutes; }
  static const std::vector<Characters>& EasyZombieList() { return state().easyZombieList; }

 private:
  struct State {
    int zombieOfTheCycle = -1;
    std::int64_t startOfThisCycle = 0;
    std::int64_t nextScheduleStartTime = 0;
    // Ticks of the end of the current cycle; 0 while there is none.
    std::int64_t nextStartTime = 0;
    int cycleDurationInMinutes = 7 * 1440;
    int costPoolCycleTimes = 3;
    int costForEasyZombiePool = 1000;
    std::vector<Characters> easyZombieList;
    CharactersDataObject* characters = nullptr;
    const void* listeningOn = nullptr;  // the event bus the chain step is registered with
  };
  static State& state();
  static CharactersDataObject* Roster();
  static bool Enabled(Characters c);
  static void ResetStartTime();
  // A saved end later than one cycle from now is brought back to that (logged).
  static void ClampSavedEnd();
};

}  // namespace shamble
