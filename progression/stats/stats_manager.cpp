/*
 * Counts bites, pickups and limbos by kind, drives the current zombie's missions and moves the
 * bite counts into the save. Init hooks into the save's events, which register the keys and then
 * link each character to its record. A game event raises its counter first and then has the
 * missions checked. Flush closes a wave or a run by writing and clearing the counts, while
 * WriteRunProgress writes midway and keeps them. Both rely on humansAteWritten, the part of
 * humansAte already in the save, so that no bite is added twice.
 */
#include "progression/stats/stats_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/core/game_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/characters/progression_records.h"
#include "progression/missions/character_mission_data_object.h"

namespace shamble {

namespace {

// Set by Init and cleared by OnDestroy, so Current() answers null outside that span.
StatsManager* current = nullptr;

int PickupSlot(PickupType t) {
  // The shift by one gives a type of value -1 slot 0. The result is not range-checked here, so
  // each caller must do it before indexing.
  return static_cast<int>(t) + 1;
}

}  // namespace

StatsManager* StatsManager::Current() {
  return current;
}

const std::string& StatsManager::HumansAteKey(Characters c) {
  // The keys are built once, on the first call, which also lets the method return a lasting
  // reference. An invalid character gets the shared `none` string.
  static const auto keys = [] {
    std::array<std::string, kCharacterCount> k;
    for (int i = 0; i < kCharacterCount; ++i)
      k[i] = std::string(kHumansAtePrefix) + CharacterName(static_cast<Characters>(i));
    return k;
  }();
  static const std::string none;
  int i = static_cast<int>(c);
  return IsValidCharacter(i) ? keys[i] : none;
}

void StatsManager::Init() {
  Singleton<StatsManager>::Init();
  current = this;
  statusChangedHumans.clear();
  humansAte.fill(0);
  humansAteWritten.fill(0);
  partyFavoursPickedup.fill(0);
  limboObstacles.fill(0);
  extraInfoDict.clear();
  activeMissions.clear();
  // The hub is asked only if it is already up; otherwise, or if it holds no character data, the
  // characters are loaded directly.
  GameManager* hub = GameManager::Initialized() ? GameManager::Instance() : nullptr;
  characterObject = hub && hub->characterDataObject ? hub->characterDataObject : CharactersDataObject::Load();
  collectionList = ProgressionRecords::Get().Collections();
  if (characterObject) characterObject->SetCollectionSetList(collectionList);
  // The handlers capture this object's raw pointer. It is also passed as the owner, so that
  // OnDestroy can remove them with RemoveAll(this) before they could call a destroyed manager.
  SaveManager::onInitialize.Add([this] { OnSaveInitialize(); }, this);
  SaveManager::onDataLoaded.Add([this] { OnSaveDataLoaded(); }, this);
  SaveManager::onBeforeFocusWrite.Add([this] { WriteRunProgress(); }, this);
  // The wave flush first: it empties the counters, so the run flush only resets the per-run progress.
  GameBroadcasts::onRestartGame.Add([this] { ResetWaveLimitStats(); }, this);
  GameBroadcasts::onRestartGame.Add([this] { ResetGameRunLimitStats(); }, this);
  GameBroadcasts::onPlayerDeath.Add([this] { WriteRunProgress(); }, this);
  if (SaveManager::Initialized())
    if (SaveManager* save = SaveManager::Instance(); save && save->dataLoadedFlag()) {
      // Too late for the keys' registration: the records still read what the save holds.
      engine::Log::Warning("[StatsManager] created after the save was loaded; its bite counts are not kept");
      // The load event has already passed, so its handler is called by hand. OnSaveInitialize is
      // left out, since it would set the loaded bite counts to 0.
      OnSaveDataLoaded();
    }
}

void StatsManager::OnDestroy() {
  Singleton<StatsManager>::OnDestroy();
  SaveManager::onInitialize.RemoveAll(this);
  SaveManager::onDataLoaded.RemoveAll(this);
  SaveManager::onBeforeFocusWrite.RemoveAll(this);
  GameBroadcasts::onRestartGame.RemoveAll(this);
  GameBroadcasts::onPlayerDeath.RemoveAll(this);
  // The list is withdrawn only while it is still this manager's, so one set by someone else stays.
  if (characterObject && characterObject->CollectionSetList() == collectionList)
    characterObject->SetCollectionSetList(nullptr);
  if (current == this) current = nullptr;
}

void StatsManager::OnSaveInitialize() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  if (collectionList) collectionList->OnSaveInitialize();
  if (!characterObject) return;
  // Each character's bite count starts at 0 here, before the load, so this must not run on a save
  // that is already loaded.
  for (Characters c : characterObject->CharactersList()) save->ForceSetSaveData(HumansAteKey(c), 0);
}

void StatsManager::OnSaveDataLoaded() {
  // The links are built once: a later load finds the map filled and only clears the counters and
  // sets up the collections again.
  if (extraInfoDict.empty() && characterObject) {
    ProgressionRecords& records = ProgressionRecords::Get();
    for (Characters c : characterObject->CharactersList()) {
      const CharacterVars* vars = characterObject->Vars(c);
      if (!vars) continue;
      CharacterLifetimeFlowDataObject* record = records.Lifetime(vars->extraInfo);
      // A record must name the character that points to it. Otherwise bites of one character would
      // drive the unlock of another. A character that is refused stays out of the map, and
      // ExtraInfo answers null for it.
      if (!record || record->_id != c) {
        engine::Log::Warning(std::string("[StatsManager] ") + CharacterName(c) +
                             " has no unlock and upgrade record \"" + vars->extraInfo + "\"" +
                             (record ? " of its own" : ""));
        continue;
      }
      extraInfoDict[c] = record;
      record->GetStatus();
    }
  }
  // Both bite arrays restart together, so the count and its written part agree at 0.
  humansAte.fill(0);
  humansAteWritten.fill(0);
  partyFavoursPickedup.fill(0);
  limboObstacles.fill(0);
  if (collectionList) collectionList->InitializeCollectionData();
}

CharacterLifetimeFlowDataObject* StatsManager::ExtraInfo(Characters c) const {
  auto it = extraInfoDict.find(c);
  return it == extraInfoDict.end() ? nullptr : it->second;
}

// --- statistic events ---

void StatsManager::IncrementStat(IntStats stat, int value) {
  // Without this return, STAT_NONE would match each mission whose int statistic is STAT_NONE and
  // give it progress. The three methods below guard against the same.
  if (stat == IntStats::STAT_NONE) return;
  for (auto& m : activeMissions)
    if (m->GetIntStat() == stat && !m->IsComplete()) {
      // Missions take progress as a float, so int statistics are converted on the way in.
      m->IncrementProgress(static_cast<float>(value));
      GenericStatsTriggered(*m);
    }
}

void StatsManager::IncrementStat(FloatStats stat, float value) {
  if (stat == FloatStats::STAT_NONE) return;
  for (auto& m : activeMissions)
    if (m->GetFloatStat() == stat && !m->IsComplete()) {
      m->IncrementProgress(value);
      GenericStatsTriggered(*m);
    }
}

void StatsManager::SetStatValue(IntStats stat, int value) {
  if (stat == IntStats::STAT_NONE) return;
  for (auto& m : activeMissions)
    if (m->GetIntStat() == stat && !m->IsComplete()) {
      m->SetStatValue(value);
      GenericStatsTriggered(*m);
    }
}

void StatsManager::SetStatValue(FloatStats stat, float value) {
  if (stat == FloatStats::STAT_NONE) return;
  for (auto& m : activeMissions)
    if (m->GetFloatStat() == stat && !m->IsComplete()) {
      m->SetStatValue(value);
      GenericStatsTriggered(*m);
    }
}

void StatsManager::AteHuman(Characters kind) {
  if (!IsValidCharacter(static_cast<int>(kind))) return;
  const CharacterVars* vars = characterObject ? characterObject->Vars(kind) : nullptr;
  if (!vars || !vars->enabled) return;
  // Invalid and disabled characters have returned by now and are not counted. The count rises
  // before the checks below, so a check that reads it includes this bite.
  ++humansAte[static_cast<int>(kind)];
  // A kind enters the list once, at its first change, however many more bites change its status.
  // GetCharacterAtIndex reads the list in that order.
  if (CharacterLifetimeFlowDataObject* record = ExtraInfo(kind))
    if (record->CheckUnlockStatus(true) &&
        std::find(statusChangedHumans.begin(), statusChangedHumans.end(), kind) == statusChangedHumans.end())
      statusChangedHumans.push_back(kind);
  InfectHumansTriggered();
}

void StatsManager::GrabbedPowerup(PickupType type) {
  int slot = PickupSlot(type);
  // A type outside the enum's slots is dropped here, as it would write past the array.
  if (slot < 0 || slot >= kPickupSlots) return;
  ++partyFavoursPickedup[slot];
  PartyFavoursTriggered();
}

void StatsManager::DoLimbo(LimboType type) {
  // Limbo types are used as slots directly, without the shift that pickups need.
  int slot = static_cast<int>(type);
  if (slot < 0 || slot >= kLimboSlots) return;
  ++limboObstacles[slot];
  LimbosTriggered();
}

void StatsManager::SurviveWavesTriggered() {
  for (auto& m : activeMissions)
    if (m->GetClassType() == CharacterMission_ClassTypes::SURVIVE_WAVES && !m->IsComplete()) {
      m->IncrementProgress(1);
      m->CheckIfComplete();
    }
  // Runs after the loop, so the missions are checked while the wave's counters still stand.
  ResetWaveLimitStats();
}

void StatsManager::RunCompletionChecks(int classType) {
  // No amount is passed to the missions, so the caller must have raised its counter before this.
  // Completed missions are skipped.
  for (auto& m : activeMissions)
    if (static_cast<int>(m->GetClassType()) == classType && !m->IsComplete()) m->CheckIfComplete();
}

void StatsManager::InfectHumansTriggered() {
  RunCompletionChecks(static_cast<int>(CharacterMission_ClassTypes::INFECT));
}
void StatsManager::PartyFavoursTriggered() {
  RunCompletionChecks(static_cast<int>(CharacterMission_ClassTypes::PARTY_FAVOURS));
}
void StatsManager::LimbosTriggered() {
  RunCompletionChecks(static_cast<int>(CharacterMission_ClassTypes::LIMBO));
}

void StatsManager::GenericStatsTriggered(CharacterMissionDataObject& mission) {
  // Asked again because the progress just given may have completed the mission.
  if (!mission.IsComplete()) mission.CheckIfComplete();
}

// --- flushes ---

void StatsManager::ResetWaveLimitStats() {
  Flush(false);
}
void StatsManager::ResetGameRunLimitStats() {
  Flush(true);
}

void StatsManager::Flush(bool perRun) {
  SaveManager* save = SaveManager::Instance();
  for (int i = 0; i < kCharacterCount; ++i) {
    int count = humansAte[i];
    if (count == 0) continue;
    Characters kind = static_cast<Characters>(i);
    // Only what a save-only write has not already added.
    int unwritten = count - humansAteWritten[i];
    if (save && unwritten > 0) save->IncrementIntSaveData(HumansAteKey(kind), unwritten);
    // The record is given the full count, including the part written earlier: 5 in that case, not
    // 2.
    if (CharacterLifetimeFlowDataObject* record = ExtraInfo(kind))
      record->SetCurrentProgressOnPostMatch(count);
  }
  for (auto& m : activeMissions) {
    if (perRun)
      m->ResetPerRunStats();
    else
      m->ResetPerWaveStats();
  }
  humansAte.fill(0);
  // The written part must go with the count. If 3 were left here, 2 new bites would come out as -1
  // and not be saved.
  humansAteWritten.fill(0);
  partyFavoursPickedup.fill(0);
  limboObstacles.fill(0);
  // A wave's flush changes the save's values without calling SaveData. On a restart the run's
  // flush follows it, and this call then covers the counts of both.
  if (perRun && save) save->SaveData();
}

void StatsManager::WriteRunProgress() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  bool wrote = false;
  for (int i = 0; i < kCharacterCount; ++i) {
    // After 5 bites with 3 written, this adds 2 and marks 5, so calling again at once adds
    // nothing. humansAte itself is kept, because the run may go on and its counters are still
    // read.
    int unwritten = humansAte[i] - humansAteWritten[i];
    if (unwritten <= 0) continue;
    save->IncrementIntSaveData(HumansAteKey(static_cast<Characters>(i)), unwritten);
    humansAteWritten[i] = humansAte[i];
    wrote = true;
  }
  for (auto& m : activeMissions) {
    m->WriteKeptProgress();
    // One active mission is enough to cause a save, even with no new bites.
    wrote = true;
  }
  if (wrote) save->SaveData();
}

void StatsManager::AddCharacterMissionsOnStartGame() {
  // Cleared before the early returns, so an invalid zombie or one without a record leaves no
  // missions of the previous one. The records must be linked by then, or ExtraInfo finds nothing.
  activeMissions.clear();
  SaveManager* save = SaveManager::Instance();
  int value = save ? save->GetIntSaveData("CurrentZombie", 0) : 0;
  if (!IsValidCharacter(value)) return;
  CharacterLifetimeFlowDataObject* record = ExtraInfo(static_cast<Characters>(value));
  if (!record) return;
  if (const std::vector<MissionData>* list = record->GetUpgradeConditions())
    for (const MissionData& d : *list)
      if (d.mission) activeMissions.push_back(d.mission);
}

// --- counters ---

int StatsManager::GetTotalNumberOfHumansEaten() const {
  int n = 0;
  for (int c : humansAte) n += c;
  return n;
}

int StatsManager::GetNumberOfHumansEaten(Characters kind) const {
  int i = static_cast<int>(kind);
  return IsValidCharacter(i) ? humansAte[i] : 0;
}

int StatsManager::GetTotalNumberOfPickUps() const {
  int n = 0;
  for (int c : partyFavoursPickedup) n += c;
  return n;
}

int StatsManager::GetNumberOfPickUps(PickupType type) const {
  int slot = PickupSlot(type);
  return slot >= 0 && slot < kPickupSlots ? partyFavoursPickedup[slot] : 0;
}

int StatsManager::GetTotalNumberOfLimbos() const {
  int n = 0;
  for (int c : limboObstacles) n += c;
  return n;
}

int StatsManager::GetNumberOfLimbos(LimboType type) const {
  int slot = static_cast<int>(type);
  return slot >= 0 && slot < kLimboSlots ? limboObstacles[slot] : 0;
}

void StatsManager::ResetNumberOfHumansEaten(Characters kind) {
  int i = static_cast<int>(kind);
  // Both go to 0 together, for otherwise the next bites would be taken as already written.
  if (IsValidCharacter(i)) humansAte[i] = humansAteWritten[i] = 0;
}

void StatsManager::ResetNumberOfPickUps(PickupType type) {
  int slot = PickupSlot(type);
  if (slot >= 0 && slot < kPickupSlots) partyFavoursPickedup[slot] = 0;
}

void StatsManager::ResetNumberOfLimbos(LimboType type) {
  int slot = static_cast<int>(type);
  if (slot >= 0 && slot < kLimboSlots) limboObstacles[slot] = 0;
}

Characters StatsManager::GetCharacterAtIndex(int index) const {
  // With two changed characters, indexes 0 and 1 answer those. Index 2 or a negative one falls
  // through to the saved current zombie, and to Civilian if that value is not a valid character.
  if (index >= 0 && index < GetStatusChangedCharacterCount()) return statusChangedHumans[index];
  SaveManager* save = SaveManager::Instance();
  int value = save ? save->GetIntSaveData("CurrentZombie", 0) : 0;
  return IsValidCharacter(value) ? static_cast<Characters>(value) : Characters::Civilian;
}

}  // namespace shamble
