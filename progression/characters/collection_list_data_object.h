// The roster's collections: each groups characters on a page of the collection screen, supplies the
// cost percentages of its members' upgrade missions, and records (in "<name>_STATS") when all its
// members are available and when all are fully upgraded. No rule of the game applies their bonuses.
#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/roster/characters.h"
#include "foundation/roster/characters_data_object.h"

namespace shamble {

class CharacterLifetimeFlowDataObject;

enum class CollectionSaveStats : int { UNLOCK_COMPLETED = 0, UPGRADE_COMPLETED = 1 };

class CollectionDataObject {
 public:
  std::string name;  // record name
  std::string nameID;
  int unlockPartyPointIncrement = 0;
  int upgradePartyPointMultiplier = 1;
  // Members in page order; an entry may be null (a record that could not be found).
  std::vector<CharacterLifetimeFlowDataObject*> charactersInCollection;
  std::vector<int> costPercentLevel2, costPercentLevel3, costPercentLevel4;
  std::string towelMaterial;
  bool starterPackCollection = false;

  const std::string& SaveKey();
  const std::map<Characters, CharacterLifetimeFlowDataObject*>& CharacterInfoDict();
  bool IsCharacterInCollection(Characters c) { return CharacterInfoDict().count(c) != 0; }
  // Reads the two achievements from the save.
  void SetData();
  int GetUnlockCount() const;
  bool HasAchievedUnlockBonus();
  bool HasAchievedUpgradeBonus();
  int GetUnlockPartyBonus() const { return isUnlocked ? unlockPartyPointIncrement : 0; }
  int GetUpgradePartyBonus() const { return isFullyUpgraded ? upgradePartyPointMultiplier : 1; }
  std::string GetProgressText() const;
  // The one-button info box (through the screens' dialog port; a log line until it exists).
  void ShowInfo() const;
  bool IsUnlocked() const { return isUnlocked; }
  bool IsFullyUpgraded() const { return isFullyUpgraded; }
  // The percentages of the way to `level` + 1 (level 1..3); nullptr outside.
  const std::vector<int>* CostPercents(int level) const;
  // Members that are not null.
  int MemberCount() const;

 private:
  bool isUnlocked = false;
  bool isFullyUpgraded = false;
  int unlockCount = 0;
  int fullyUpgradedCount = 0;
  std::string saveKey;
  bool dictBuilt_ = false;
  std::map<Characters, CharacterLifetimeFlowDataObject*> characterInfoDict;
};

class CollectionListDataObject : public CollectionBonusSource {
 public:
  std::string name;
  std::vector<std::unique_ptr<CollectionDataObject>> List;

  void OnSaveInitialize();
  void InitializeCollectionData();
  CollectionDataObject* GetCollectionDataObject(Characters c) const;
  int GetCollectionUnlockBonus(Characters c) const override;
  int GetCollectionUpgradeBonusMultiplier(Characters c) const override;
  bool MoreThanOneCollection() const;
};

}  // namespace shamble
