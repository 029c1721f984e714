// A character's unlock and upgrade record: how it unlocks (bites of its kind, or a purchase), the
// missions and coin costs of its upgrade levels, and its run-time state, kept in its saved int list
// (status, level, eight mission slots).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"
#include "progression/missions/character_mission_data_object.h"

namespace shamble {

class CharactersDataObject;
class CollectionDataObject;

// One upgrade condition: the mission (a template in the authored lists, a clone in the working ones),
// its restriction and its target.
struct MissionData {
  std::shared_ptr<CharacterMissionDataObject> mission;
  CharacterMission_Type type = CharacterMission_Type::NO_RESTRICTION;
  float targetValue = 0;
};

class CharacterLifetimeFlowDataObject {
 public:
  // The most conditions a level's list may have (the save list's slots).
  static constexpr int kMaxConditions[3] = {2, 3, 3};
  static constexpr int kFirstSlot[3] = {2, 4, 7};

  std::string name;  // record name
  Characters _id = Characters::Civilian;
  int cost = 0;
  CharactersDataObject* characterDataObject = nullptr;
  int countForUnlock = 0;
  int coinCost_lvl2 = 0, coinCost_lvl3 = 0, coinCost_lvl4 = 0;
  std::vector<MissionData> upgradeConditions_Level2, upgradeConditions_Level3, upgradeConditions_Level4;
  // Set at load when the upgrade conditions cannot work (too many, no cost percentage, an unknown
  // statistic): the character's upgrade then does nothing.
  bool upgradeRefused = false;

  // Reads status, level and unlock progress from the save; forgets the built missions' flags.
  void GetStatus();
  ZombieStatus UnlockStatus() const { return status; }
  ZombieUpgradeLevel UpgradeLevel() const { return upgradeLevel; }
  void SetUnlockStatus(ZombieStatus s) { status = s; }
  int GetUnlockRemaining() const {
    return SaturatingAdd(countForUnlock, -static_cast<long long>(unlockProgress));
  }
  // A count of 0 or less is complete.
  float GetUnlockProgress() const;
  int UnlockProgress() const { return unlockProgress; }
  bool CheckUnlockStatus(bool showNotifications);
  void SetCurrentProgressOnPostMatch(int value);
  void OnCharacterPurchased();
  bool CheckUpgradeStatus(bool showNotifications);
  // The current level's working missions (built when first needed); nullptr when there are none.
  const std::vector<MissionData>* GetUpgradeConditions();
  const std::vector<MissionData>* GetUpgradeConditionsForLevel(ZombieUpgradeLevel level);
  void OnCharacterMissionSkipped(int missionIndex);
  int GetBaseUpgradeCost() const;
  int GetUpgradeCost(int missionIndex, int level);
  std::string GetUpgradeCostString(int missionIndex);
  void ForceUpgradeLevel(ZombieUpgradeLevel level) { SetUpgradeLevel(level, false); }
  bool IsMaxUpgraded() const { return upgradeLevel == ZombieUpgradeLevel::LEVEL_4; }

  // The authored conditions towards `level` + 1 (level 1..3); nullptr outside.
  const std::vector<MissionData>* Conditions(int level) const;
  CollectionDataObject* Collection();

 private:
  void MakeAvailable();
  void SetUpgradeLevel(ZombieUpgradeLevel level, bool showNotifications);
  void Banner(bool unlock);
  void WriteStatusAndLevel();
  // Builds the working missions of the current level when not built yet; true when it built a list.
  bool BuildMissions();
  std::vector<MissionData>* Working(int level);
  bool* Built(int level);
  const std::string& SaveKey() const;

  ZombieStatus status = ZombieStatus::NOT_PURCHASED;
  ZombieUpgradeLevel upgradeLevel = ZombieUpgradeLevel::NOT_AVAILABLE;
  int unlockProgress = 0;
  bool upgradeMissionsUpdated_lvl2 = false, upgradeMissionsUpdated_lvl3 = false,
       upgradeMissionsUpdated_lvl4 = false;
  std::vector<MissionData> modifiedList_lvl1, modifiedList_lvl2, modifiedList_lvl3;
  CollectionDataObject* collectionData = nullptr;
};

}  // namespace shamble
