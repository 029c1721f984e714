/*
 * Takes one character from not purchased through its unlock and up the upgrade levels. GetStatus
 * loads status, level and eaten count and discards the working missions; CheckUnlockStatus or a
 * purchase makes the character available. BuildMissions then clones the conditions of the current
 * level, and CheckUpgradeStatus raises the level once all of them are complete. These two call
 * each other, and the built flag of each level is what ends that recursion.
 */
#include "progression/characters/character_lifetime_flow_data_object.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/ui/number_format.h"
#include "field/acts/acts_data_object.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/characters/progression_records.h"
#include "progression/ports.h"
#include "progression/stats/stats_manager.h"

namespace shamble {

namespace {

const char* LevelName(ZombieUpgradeLevel l) {
  switch (l) {
    case ZombieUpgradeLevel::LEVEL_1:
      return "LEVEL_1";
    case ZombieUpgradeLevel::LEVEL_2:
      return "LEVEL_2";
    case ZombieUpgradeLevel::LEVEL_3:
      return "LEVEL_3";
    case ZombieUpgradeLevel::LEVEL_4:
      return "LEVEL_4";
    default:
      return "NOT_AVAILABLE";
  }
}

// Levels that still have a next one. Conditions, Working and Built return null outside 1 to 3, so
// callers check this before they dereference the result.
bool InUpgradeRange(int level) {
  return level >= 1 && level <= 3;
}

}  // namespace

// The names are built once and shared by all objects, so the returned reference stays valid. An id
// outside the roster gets a shared empty string.
const std::string& CharacterLifetimeFlowDataObject::SaveKey() const {
  static const auto keys = [] {
    std::array<std::string, kCharacterCount> k;
    for (int i = 0; i < kCharacterCount; ++i) k[i] = CharacterName(static_cast<Characters>(i));
    return k;
  }();
  static const std::string none;
  int i = static_cast<int>(_id);
  return IsValidCharacter(i) ? keys[i] : none;
}

// Reads status from field 0 and level from field 1 of the character's list; without a save manager
// all values are 0. Clearing the built flags along with the lists makes the next BuildMissions
// clone the missions again for the loaded level.
void CharacterLifetimeFlowDataObject::GetStatus() {
  SaveManager* save = SaveManager::Instance();
  status = static_cast<ZombieStatus>(save ? save->GetListFieldSaveData(SaveKey(), 0, 0) : 0);
  upgradeLevel = static_cast<ZombieUpgradeLevel>(save ? save->GetListFieldSaveData(SaveKey(), 1, 0) : 0);
  unlockProgress = save ? save->GetIntSaveData(StatsManager::HumansAteKey(_id), 0) : 0;
  upgradeMissionsUpdated_lvl2 = upgradeMissionsUpdated_lvl3 = upgradeMissionsUpdated_lvl4 = false;
  modifiedList_lvl1.clear();
  modifiedList_lvl2.clear();
  modifiedList_lvl3.clear();
}

// A target of 0 or less counts as full, which also avoids dividing by zero. The result is not
// capped: 30 eaten for a target of 20 gives 1.5.
float CharacterLifetimeFlowDataObject::GetUnlockProgress() const {
  if (countForUnlock <= 0) return 1;
  return static_cast<float>(unlockProgress) / static_cast<float>(countForUnlock);
}

void CharacterLifetimeFlowDataObject::WriteStatusAndLevel() {
  if (SaveManager* save = SaveManager::Instance()) {
    save->SetListFieldSaveData(SaveKey(), 0, static_cast<std::int32_t>(status));
    save->SetListFieldSaveData(SaveKey(), 1, static_cast<std::int32_t>(upgradeLevel));
  }
}

// Unlocks the character when the count from StatsManager and the stored progress together reach
// the target: 45 stored and 5 more meet a target of 50. The sum is taken in 64 bits so that large
// counts cannot overflow. Until the tutorial is completed, only the character named by the acts
// data can unlock, and only after its step is passed.
bool CharacterLifetimeFlowDataObject::CheckUnlockStatus(bool showNotifications) {
  StatsManager* stats = StatsManager::Current();
  int n = stats ? stats->GetNumberOfHumansEaten(_id) : 0;
  bool result = false;
  if (status == ZombieStatus::NOT_PURCHASED && static_cast<long long>(n) + unlockProgress >= countForUnlock) {
    ProgressionScreensPort& screens = *progressionPorts().screens;
    if (!screens.IsTutorialCompleted()) {
      const ActsDataObject* acts = screens.PlayerActsInfo();
      if (!acts || acts->tutorialZombieToUnlock != _id ||
          !screens.PassedTutorial(acts->unlockNewZombieAfterThisStep))
        return false;
    }
    MakeAvailable();
    progressionPorts().services->TrackEvent("ZombieUnlocked", {{"ID", CharacterName(_id)}});
    if (showNotifications) Banner(true);
    result = true;
  }
  // MakeAvailable changes status and level in memory only; this puts them into the save data.
  WriteStatusAndLevel();
  return result;
}

// Adds a match's count to the progress in memory, under the same tutorial rule as
// CheckUnlockStatus. With a target of 50 and 45 stored, a value of 10 gives 55 once the tutorial
// is completed. Before that, any character but the tutorial's own is held at 49, one short of its
// unlock.
void CharacterLifetimeFlowDataObject::SetCurrentProgressOnPostMatch(int value) {
  if (status == ZombieStatus::AVAILABLE) return;
  ProgressionScreensPort& screens = *progressionPorts().screens;
  if (screens.IsTutorialCompleted() || static_cast<long long>(value) + unlockProgress < countForUnlock) {
    unlockProgress = SaturatingAdd(unlockProgress, value);
    return;
  }
  const ActsDataObject* acts = screens.PlayerActsInfo();
  if (acts && acts->tutorialZombieToUnlock == _id &&
      screens.PassedTutorial(acts->unlockNewZombieAfterThisStep))
    unlockProgress = SaturatingAdd(unlockProgress, value);
  else
    unlockProgress = SaturatingAdd(countForUnlock, -1);
}

// The step shared by unlocking and buying. Callers follow it with WriteStatusAndLevel, since the
// two list fields are not written here.
void CharacterLifetimeFlowDataObject::MakeAvailable() {
  StatsManager* stats = StatsManager::Current();
  status = ZombieStatus::AVAILABLE;
  upgradeLevel = ZombieUpgradeLevel::LEVEL_1;
  unlockProgress = SaturatingAdd(unlockProgress, stats ? stats->GetNumberOfHumansEaten(_id) : 0);
  if (SaveManager* save = SaveManager::Instance()) {
    save->IncrementFloatSaveData("ZombiesUnlocked", 1.0f);
    save->SaveData();
  }
  progressionPorts().services->IncrementAchievementProgress("ZombiesCollected", 1);
}

void CharacterLifetimeFlowDataObject::OnCharacterPurchased() {
  CharactersDataObject* roster = characterDataObject ? characterDataObject : CharactersDataObject::Load();
  // Done before the status check, so that a repeated or restored purchase enables the character in
  // the roster too.
  if (roster)
    if (CharacterVars* vars = roster->Vars(_id)) vars->enabled = true;
  if (status == ZombieStatus::AVAILABLE) {
    // Bought again or restored: it stays as it is (level, counts and totals are not touched).
    WriteStatusAndLevel();
    return;
  }
  MakeAvailable();
  // Replaces the sum MakeAvailable has just formed, so a bought character stands exactly at its
  // target however many were eaten.
  unlockProgress = countForUnlock;
  WriteStatusAndLevel();
  // MakeAvailable saved before the two fields were written, so a second save is needed to store
  // them.
  if (SaveManager* save = SaveManager::Instance()) save->SaveData();
  EventManager::TriggerEvent(SaveKey() + "Upgraded");
  Banner(true);
}

// Takes the level as given, without checking range or missions. With showNotifications off, the
// event and the banner are left out, but the level is still saved and tracked.
void CharacterLifetimeFlowDataObject::SetUpgradeLevel(ZombieUpgradeLevel level, bool showNotifications) {
  upgradeLevel = level;
  if (SaveManager* save = SaveManager::Instance()) {
    save->SetListFieldSaveData(SaveKey(), 1, static_cast<std::int32_t>(level));
    save->SaveData();
  }
  progressionPorts().services->TrackEvent("ZombieUpgraded",
                                          {{"ID", CharacterName(_id)}, {"Level", LevelName(level)}});
  if (showNotifications) {
    EventManager::TriggerEvent(SaveKey() + "Upgraded");
    Banner(false);
  }
}

void CharacterLifetimeFlowDataObject::Banner(bool unlock) {
  std::string member = CharacterName(_id);
  // The cast to unsigned char is required: toupper is undefined for negative char values other
  // than EOF.
  for (char& ch : member) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::string title = LanguageData::GetLocalizedString(member + "_TITLE");
  std::string text;
  if (status == ZombieStatus::AVAILABLE) {
    int level = static_cast<int>(upgradeLevel);
    // The number shown is one below the level, so reaching LEVEL_3 reads as upgrade 2. A case that
    // fits neither branch sends the message with an empty text.
    if (unlock)
      text = LanguageData::GetLocalizedString("UPDATE_CHARACTER_UNLOCKED", {title});
    else if (level >= 2 && level <= 4)
      text =
          LanguageData::GetLocalizedString("UPDATE_CHARACTER_UPGRADED", {title, std::to_string(level - 1)});
  }
  progressionPorts().screens->AddMessage(_id, unlock, text, GameNotificationType::CHARACTER_UPDATE);
}

// Takes the current level, while the member is named after the level it leads to. Level 1
// therefore pairs upgradeConditions_Level2 with modifiedList_lvl1 from Working and
// upgradeMissionsUpdated_lvl2 from Built.
const std::vector<MissionData>* CharacterLifetimeFlowDataObject::Conditions(int level) const {
  switch (level) {
    case 1:
      return &upgradeConditions_Level2;
    case 2:
      return &upgradeConditions_Level3;
    case 3:
      return &upgradeConditions_Level4;
    default:
      return nullptr;
  }
}

std::vector<MissionData>* CharacterLifetimeFlowDataObject::Working(int level) {
  switch (level) {
    case 1:
      return &modifiedList_lvl1;
    case 2:
      return &modifiedList_lvl2;
    case 3:
      return &modifiedList_lvl3;
    default:
      return nullptr;
  }
}

bool* CharacterLifetimeFlowDataObject::Built(int level) {
  switch (level) {
    case 1:
      return &upgradeMissionsUpdated_lvl2;
    case 2:
      return &upgradeMissionsUpdated_lvl3;
    case 3:
      return &upgradeMissionsUpdated_lvl4;
    default:
      return nullptr;
  }
}

// Looks the record up on first use and keeps it. As long as none is found the search is repeated
// on the next call, and callers must expect null.
CollectionDataObject* CharacterLifetimeFlowDataObject::Collection() {
  if (!collectionData)
    if (CollectionListDataObject* list = ProgressionRecords::Get().Collections())
      collectionData = list->GetCollectionDataObject(_id);
  return collectionData;
}

// Judges only a list that is already built; it does not build the current one first, so before
// BuildMissions has run the answer is false.
bool CharacterLifetimeFlowDataObject::CheckUpgradeStatus(bool showNotifications) {
  int level = static_cast<int>(upgradeLevel);
  if (!InUpgradeRange(level) || upgradeRefused) return false;
  if (!*Built(level)) return false;
  bool result = false;
  std::vector<MissionData>& list = *Working(level);
  std::size_t done = 0;
  for (MissionData& m : list)
    if (m.mission && m.mission->CheckIfComplete()) ++done;
  // An empty list counts as complete (0 of 0), so a level without usable conditions is passed at
  // once.
  if (done == list.size()) {
    SetUpgradeLevel(static_cast<ZombieUpgradeLevel>(level + 1), showNotifications);
    result = true;
  }
  // After a raise this builds the list of the new level. If the level is unchanged, its built flag
  // is set and the call returns immediately.
  if (status == ZombieStatus::AVAILABLE) BuildMissions();
  return result;
}

// Fills the working list of the current level once. The missions are cloned so that character,
// target and progress are set on the copies and the authored conditions stay as they are.
bool CharacterLifetimeFlowDataObject::BuildMissions() {
  Collection();
  int level = static_cast<int>(upgradeLevel);
  if (!InUpgradeRange(level) || upgradeRefused || *Built(level)) return false;
  std::vector<MissionData>& out = *Working(level);
  out.clear();
  const std::vector<MissionData>& conditions = *Conditions(level);
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const MissionData& c = conditions[i];
    if (!c.mission) continue;
    std::shared_ptr<CharacterMissionDataObject> clone = c.mission->Clone();
    clone->SetCharacterForMission(_id);
    // The slot comes from the authored index, not the position in the working list. If the second
    // of three conditions has no mission, the others keep offsets 0 and 2, although they sit at 0
    // and 1 in the list. Character and slot are set before LoadSaveData so that they are in place
    // when it reads.
    clone->SetTargetValueAndType(c.targetValue, c.type, kFirstSlot[level - 1] + static_cast<int>(i));
    clone->LoadSaveData();
    out.push_back({std::move(clone), c.type, c.targetValue});
  }
  *Built(level) = true;
  // The built flag has to be set by now, or this check would return at once. For an available
  // character whose loaded missions are all complete, it raises the level and builds the next list
  // within the same call, possibly several levels in a row.
  CheckUpgradeStatus(true);
  return true;
}

const std::vector<MissionData>* CharacterLifetimeFlowDataObject::GetUpgradeConditions() {
  BuildMissions();
  // Read after BuildMissions, which may have raised the level.
  int level = static_cast<int>(upgradeLevel);
  if (!InUpgradeRange(level) || !*Built(level)) return nullptr;
  return Working(level);
}

// BuildMissions fills only the list of the current level and any it climbs to, so a lower level
// has a list only if it was built since the last GetStatus. Otherwise the answer is null.
const std::vector<MissionData>* CharacterLifetimeFlowDataObject::GetUpgradeConditionsForLevel(
    ZombieUpgradeLevel level) {
  BuildMissions();
  int l = static_cast<int>(level);
  if (!InUpgradeRange(l) || !*Built(l)) return nullptr;
  return Working(l);
}

// missionIndex is a position in the working list, where conditions without a mission are left out.
// Skipping the last open mission raises the level right away through CheckUpgradeStatus.
void CharacterLifetimeFlowDataObject::OnCharacterMissionSkipped(int missionIndex) {
  BuildMissions();
  int level = static_cast<int>(upgradeLevel);
  if (!InUpgradeRange(level) || !*Built(level)) return;
  std::vector<MissionData>& list = *Working(level);
  if (missionIndex < 0 || missionIndex >= static_cast<int>(list.size()) || !list[missionIndex].mission)
    return;
  list[missionIndex].mission->MarkAsComplete();
  list[missionIndex].mission->IsComplete(true);
  CheckUpgradeStatus(true);
}

int CharacterLifetimeFlowDataObject::GetBaseUpgradeCost() const {
  switch (upgradeLevel) {
    case ZombieUpgradeLevel::LEVEL_1:
      return coinCost_lvl2;
    case ZombieUpgradeLevel::LEVEL_2:
      return coinCost_lvl3;
    case ZombieUpgradeLevel::LEVEL_3:
      return coinCost_lvl4;
    default:
      return 0;
  }
}

// A level of -1 stands for the current one. The mission's cost is its percentage of the base cost,
// rounded up: 33 percent of 150 is 49.5, which gives 50. Without a collection record or a
// percentage for the index the cost is 0.
int CharacterLifetimeFlowDataObject::GetUpgradeCost(int missionIndex, int level) {
  if (level == -1) level = static_cast<int>(upgradeLevel);
  if (!InUpgradeRange(level)) return 0;
  CollectionDataObject* collection = Collection();
  const std::vector<int>* percents = collection ? collection->CostPercents(level) : nullptr;
  if (!percents || missionIndex < 0 || missionIndex >= static_cast<int>(percents->size())) return 0;
  // Single precision, as the costs were tuned (the library is built without contraction).
  float p = static_cast<float>((*percents)[missionIndex]);
  float b = static_cast<float>(GetBaseUpgradeCost());
  return TruncateToInt(std::ceil(p * b * 0.01f));
}

// Empty when there is no further level to buy, which a caller can tell apart from a cost of 0.
std::string CharacterLifetimeFlowDataObject::GetUpgradeCostString(int missionIndex) {
  if (!InUpgradeRange(static_cast<int>(upgradeLevel))) return "";
  char digits[engine::NumberFormat::kMaxN0];
  engine::NumberFormat::N0(digits, sizeof digits,
                           static_cast<std::int64_t>(GetUpgradeCost(missionIndex, -1)));
  return digits;
}

}  // namespace shamble
