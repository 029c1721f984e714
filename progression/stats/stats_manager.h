// The run's statistics: counters of the current wave (bites per kind, power-ups, limbos), statistic
// events sent to the selected character's missions, the flushes into the save at each wave's end and
// at the restart, the save-only write at game over and focus loss, and the characters unlocked during
// play that the collection screen still has to reveal.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/singleton.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"
#include "line/line/limbo_type.h"
#include "progression/missions/stat_ids.h"

namespace shamble {

class CharacterLifetimeFlowDataObject;
class CharacterMissionDataObject;
class CharactersDataObject;
class CollectionListDataObject;

class StatsManager : public Singleton<StatsManager> {
 public:
  static constexpr const char* PER_GAME_RUN_SUFFIX = "_PER_GAME";
  static constexpr const char* PER_WAVE_SUFFIX = "_PER_WAVE";
  static constexpr const char* kHumansAtePrefix = "HUMANS_ATE_";

  // The live instance, without creating one (missions read the counters through it).
  static StatsManager* Current();
  // "HUMANS_ATE_" + the member's name (built once).
  static const std::string& HumansAteKey(Characters c);

  // --- statistic events ---
  void IncrementStat(IntStats stat, int value);
  void IncrementStat(FloatStats stat, float value);
  void SetStatValue(IntStats stat, int value);
  void SetStatValue(FloatStats stat, float value);
  // One character joined the player's line (a bite, a grab or a takeover).
  void AteHuman(Characters kind);
  void GrabbedPowerup(PickupType type);
  void DoLimbo(LimboType type);
  // A wave was survived: survive-wave missions count, then the wave flush.
  void SurviveWavesTriggered();
  // The flushes (the restart runs both, the wave first; only the run flush asks for a save).
  void ResetWaveLimitStats();
  void ResetGameRunLimitStats();
  // Game over and focus loss: what came since the last write reaches the save (no counter and no
  // mission progress is reset; the flushes later add only what came after).
  void WriteRunProgress();
  // The play button: the selected character's missions of its current level become the active ones.
  void AddCharacterMissionsOnStartGame();

  // --- counters since the last flush ---
  int GetTotalNumberOfHumansEaten() const;
  int GetNumberOfHumansEaten(Characters kind) const;
  int GetTotalNumberOfPickUps() const;
  int GetNumberOfPickUps(PickupType type) const;
  int GetTotalNumberOfLimbos() const;
  int GetNumberOfLimbos(LimboType type) const;
  void ResetNumberOfHumansEaten(Characters kind);
  void ResetNumberOfPickUps(PickupType type);
  void ResetNumberOfLimbos(LimboType type);

  void InfectHumansTriggered();
  void PartyFavoursTriggered();
  void LimbosTriggered();
  void GenericStatsTriggered(CharacterMissionDataObject& mission);

  // --- characters unlocked during play ---
  const std::vector<Characters>& GetStatusChangedList() const { return statusChangedHumans; }
  int GetStatusChangedCharacterCount() const { return static_cast<int>(statusChangedHumans.size()); }
  void ClearStatusChangedHumans() { statusChangedHumans.clear(); }
  // The list's entry, or the saved "CurrentZombie" past its end.
  Characters GetCharacterAtIndex(int index) const;

  // The unlock and upgrade record of a character; nullptr before the save is loaded or without one.
  CharacterLifetimeFlowDataObject* ExtraInfo(Characters c) const;
  const std::vector<std::shared_ptr<CharacterMissionDataObject>>& ActiveMissions() const {
    return activeMissions;
  }
  CollectionListDataObject* Collections() const { return collectionList; }
  CharactersDataObject* Roster() const { return characterObject; }

 protected:
  void Init() override;
  void OnDestroy() override;

 private:
  static constexpr int kPickupSlots = 5;  // None .. Boombox
  static constexpr int kLimboSlots = 4;

  void OnSaveInitialize();
  void OnSaveDataLoaded();
  void Flush(bool perRun);
  void RunCompletionChecks(int classType);

  std::vector<Characters> statusChangedHumans;
  std::array<int, kCharacterCount> humansAte{};
  // Bites of each kind already added to the save by a save-only write (since the last flush).
  std::array<int, kCharacterCount> humansAteWritten{};
  std::array<int, kPickupSlots> partyFavoursPickedup{};
  std::array<int, kLimboSlots> limboObstacles{};
  std::map<Characters, CharacterLifetimeFlowDataObject*> extraInfoDict;
  CharactersDataObject* characterObject = nullptr;
  CollectionListDataObject* collectionList = nullptr;
  std::vector<std::shared_ptr<CharacterMissionDataObject>> activeMissions;
};

}  // namespace shamble
