/*
 * Tracks whether all members of a collection are available and whether all have reached level 4,
 * and answers lookups and bonus queries by character. Each achievement is a flag that SetData
 * loads from the save and the matching HasAchieved method switches on, saves and announces by an
 * event. Bonuses and texts use these flags and the last counts, so InitializeCollectionData has to
 * run once the save can be read, and a HasAchieved call has to come before the progress text is
 * shown.
 */
#include "progression/characters/collection_list_data_object.h"

#include "foundation/core/event_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/save/save_manager.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/ports.h"

namespace shamble {

// The key is built once and kept, so name must be set before the first call; a later change of
// name would not change the key.
const std::string& CollectionDataObject::SaveKey() {
  if (saveKey.empty()) saveKey = name + "_STATS";
  return saveKey;
}

const std::map<Characters, CharacterLifetimeFlowDataObject*>& CollectionDataObject::CharacterInfoDict() {
  if (!dictBuilt_) {
    // emplace keeps the first record when two members share an _id. The map is built once, so
    // members added after the first lookup are not found.
    for (CharacterLifetimeFlowDataObject* m : charactersInCollection)
      if (m) characterInfoDict.emplace(m->_id, m);
    dictBuilt_ = true;
  }
  return characterInfoDict;
}

void CollectionDataObject::SetData() {
  SaveManager* save = SaveManager::Instance();
  isFullyUpgraded = save && save->GetListFieldSaveData(SaveKey(), 1, 0) == 1;
  isUnlocked = save && save->GetListFieldSaveData(SaveKey(), 0, 0) == 1;
}

int CollectionDataObject::MemberCount() const {
  int n = 0;
  for (CharacterLifetimeFlowDataObject* m : charactersInCollection)
    if (m) ++n;
  return n;
}

int CollectionDataObject::GetUnlockCount() const {
  int n = 0;
  for (CharacterLifetimeFlowDataObject* m : charactersInCollection)
    if (m && m->UnlockStatus() == ZombieStatus::AVAILABLE) ++n;
  return n;
}

// While the flag is on, calls return at once, so the save and the event happen only at the change.
// Null entries count on neither side: with three entries, one of them null, two available members
// are enough.
bool CollectionDataObject::HasAchievedUnlockBonus() {
  if (isUnlocked) return true;
  unlockCount = GetUnlockCount();
  if (unlockCount == MemberCount()) {
    isUnlocked = true;
    if (SaveManager* save = SaveManager::Instance()) {
      save->SetListFieldSaveData(SaveKey(), static_cast<int>(CollectionSaveStats::UNLOCK_COMPLETED), 1);
      save->SaveData();
    }
    EventManager::TriggerEvent(name + "Unlocked");
  }
  return isUnlocked;
}

bool CollectionDataObject::HasAchievedUpgradeBonus() {
  if (isFullyUpgraded) return true;
  fullyUpgradedCount = 0;
  for (CharacterLifetimeFlowDataObject* m : charactersInCollection)
    if (m && m->UpgradeLevel() == ZombieUpgradeLevel::LEVEL_4) ++fullyUpgradedCount;
  if (fullyUpgradedCount == MemberCount()) {
    isFullyUpgraded = true;
    // The flag is written before the event goes out, so a listener that reads the save finds the
    // achievement there.
    if (SaveManager* save = SaveManager::Instance()) {
      save->SetListFieldSaveData(SaveKey(), static_cast<int>(CollectionSaveStats::UPGRADE_COMPLETED), 1);
      save->SaveData();
    }
    EventManager::TriggerEvent(name + "Upgraded");
  }
  return isFullyUpgraded;
}

// Nothing is recounted here: the numbers are those of the last HasAchieved call that got as far as
// counting.
std::string CollectionDataObject::GetProgressText() const {
  return LanguageData::GetLocalizedString(
      "TALLY_TEXT",
      {std::to_string(isUnlocked ? fullyUpgradedCount : unlockCount), std::to_string(MemberCount())});
}

void CollectionDataObject::ShowInfo() const {
  std::string text = isUnlocked ? LanguageData::GetLocalizedString("COLLECTION_FULLY_UPGRADE_TEXT")
                                : LanguageData::GetLocalizedString(
                                      "COLLECTION_UNLOCK_TEXT", {std::to_string(unlockPartyPointIncrement)});
  progressionPorts().screens->ShowOKOnlyDialog(LanguageData::GetLocalizedString("COLLECTION_INFO"), text, "",
                                               false, {});
}

const std::vector<int>* CollectionDataObject::CostPercents(int level) const {
  switch (level) {
    case 1:
      return &costPercentLevel2;
    case 2:
      return &costPercentLevel3;
    case 3:
      return &costPercentLevel4;
    default:
      return nullptr;
  }
}

void CollectionListDataObject::OnSaveInitialize() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  // Making the list inside the loop gives each collection its own two zeros, one for each
  // CollectionSaveStats entry.
  for (auto& c : List)
    if (c) save->ForceSetListSaveData(c->SaveKey(), std::make_shared<std::vector<std::int32_t>>(2, 0));
}

void CollectionListDataObject::InitializeCollectionData() {
  for (auto& c : List)
    if (c) c->SetData();
}

CollectionDataObject* CollectionListDataObject::GetCollectionDataObject(Characters c) const {
  // A character listed in two collections belongs to the first one in List order.
  for (const auto& collection : List)
    if (collection && collection->IsCharacterInCollection(c)) return collection.get();
  return nullptr;
}

int CollectionListDataObject::GetCollectionUnlockBonus(Characters c) const {
  CollectionDataObject* collection = GetCollectionDataObject(c);
  return collection ? collection->GetUnlockPartyBonus() : 0;
}

int CollectionListDataObject::GetCollectionUpgradeBonusMultiplier(Characters c) const {
  CollectionDataObject* collection = GetCollectionDataObject(c);
  return collection ? collection->GetUpgradePartyBonus() : 1;
}

bool CollectionListDataObject::MoreThanOneCollection() const {
  int started = 0;
  for (const auto& collection : List) {
    if (!collection || collection->GetUnlockCount() == 0) continue;
    // One available member is enough for a collection to count as started, and the second such
    // collection settles the answer.
    if (++started >= 2) return true;
  }
  return false;
}

}  // namespace shamble
