/*
 * Turns calls on the line, field and foundation ports into calls on StatsManager and the character
 * records. Events go through StatsManager::Current, so one that arrives while no manager is live
 * is dropped; EnsureStatsManager is the call that creates the manager and has to come first.
 * Statistic names are parsed into enum values here, and queries that find no record or list answer
 * with a default.
 */
#include "progression/stats/stats_ports.h"

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "line/body/humanoid.h"
#include "line/line/line_pickup.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/characters/progression_records.h"
#include "progression/stats/stats_manager.h"

namespace shamble {

namespace {

// The flag is shared by all names: once one unknown name has been logged, a different unknown name
// stays silent too.
void UnknownStatistic(const char* stat) {
  static bool logged = false;
  if (logged) return;
  logged = true;
  engine::Log::Warning(std::string("[StatsManager] no statistic is named \"") + (stat ? stat : "") +
                       "\"; its events change nothing");
}

}  // namespace

void ProgressionStatsPort::StatsAteHuman(Humanoid& body) {
  if (StatsManager* stats = StatsManager::Current()) stats->AteHuman(body.MyType);
}

void ProgressionStatsPort::IncrementFloatStat(const char* stat, float amount) {
  StatsManager* stats = StatsManager::Current();
  if (!stats || !stat) return;
  if (auto s = ParseFloatStat(stat))
    stats->IncrementStat(*s, amount);
  else
    UnknownStatistic(stat);
}

void ProgressionStatsPort::IncrementIntStat(const char* stat, int amount) {
  StatsManager* stats = StatsManager::Current();
  if (!stats || !stat) return;
  if (auto s = ParseIntStat(stat))
    stats->IncrementStat(*s, amount);
  else
    UnknownStatistic(stat);
}

void ProgressionStatsPort::SetStatValue(const char* stat, int value) {
  StatsManager* stats = StatsManager::Current();
  if (!stats || !stat) return;
  // Names are looked up among the integer statistics only.
  if (auto s = ParseIntStat(stat))
    stats->SetStatValue(*s, value);
  else
    UnknownStatistic(stat);
}

void ProgressionStatsPort::StatsDoLimbo(LimboType type) {
  if (StatsManager* stats = StatsManager::Current()) stats->DoLimbo(type);
}

void ProgressionStatsPort::StatsGrabbedPowerup(LinePickup* pickup) {
  if (!pickup) return;
  if (StatsManager* stats = StatsManager::Current()) stats->GrabbedPowerup(pickup->MyType);
}

int StatsFieldPort::HumansLeftToUnlock(Characters kind) {
  StatsManager* stats = StatsManager::Current();
  CharacterLifetimeFlowDataObject* record = stats ? stats->ExtraInfo(kind) : nullptr;
  if (!record) return DefaultFieldProgressionPort::HumansLeftToUnlock(kind);
  // The bites needed, minus the record's progress, minus the bites counted since the last flush:
  // with 50 needed, 30 recorded and 5 counted, 50 + (-30 - 5) = 15. The cast makes the negation
  // and the subtraction run in 64 bits before SaturatingAdd takes the result.
  return SaturatingAdd(record->countForUnlock, -static_cast<long long>(record->UnlockProgress()) -
                                                   stats->GetNumberOfHumansEaten(kind));
}

void StatsFieldPort::SurviveWavesTriggered() {
  if (StatsManager* stats = StatsManager::Current()) stats->SurviveWavesTriggered();
}

void StatsFoundationPort::EnsureStatsManager() {
  StatsManager::Instance();
}

void StatsFoundationPort::OnCharacterPurchased(Characters c) {
  StatsManager* stats = StatsManager::Current();
  CharacterLifetimeFlowDataObject* record = stats ? stats->ExtraInfo(c) : nullptr;
  // There is no record without a live manager or before the save is loaded. The purchase is then
  // logged and dropped, not kept for later.
  if (!record) {
    engine::Log::Error(std::string("[StatsManager] a purchase of ") + CharacterName(c) +
                       " has no unlock and upgrade record to apply to");
    return;
  }
  record->OnCharacterPurchased();
}

int StatsFoundationPort::GetCollectionUnlockBonus(Characters c) {
  CollectionListDataObject* list = ProgressionRecords::Get().Collections();
  // Without a list the answers are neutral: 0 here adds nothing, and the 1 of the multiplier below
  // leaves a product unchanged.
  return list ? list->GetCollectionUnlockBonus(c) : 0;
}

int StatsFoundationPort::GetCollectionUpgradeBonusMultiplier(Characters c) {
  CollectionListDataObject* list = ProgressionRecords::Get().Collections();
  return list ? list->GetCollectionUpgradeBonusMultiplier(c) : 1;
}

}  // namespace shamble
