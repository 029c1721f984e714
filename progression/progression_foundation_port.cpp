/*
 * Forwards the foundation's start-up, save and challenge calls to the progression classes and
 * holds no state itself. Where an override makes two calls, the second one ties another part's
 * setup to the same moment.
 */
#include "progression/progression_foundation_port.h"

#include "progression/challenges/achievement_manager.h"
#include "progression/cycle/zombie_cycle_manager.h"
#include "progression/daily/daily_login_manager.h"
#include "progression/miner/miner_watch.h"
#include "progression/miner/mining_data_object.h"
#include "progression/score/score_manager.h"

namespace shamble {

void ProgressionFoundationPort::LoadCoinAmount() {
  ScoreManager::LoadCoinAmount();
}

void ProgressionFoundationPort::RefreshCoinDoubleInfo() {
  ScoreManager::RefreshCoinDoubleInfo();
}

void ProgressionFoundationPort::EnsureStatsManager() {
  StatsFoundationPort::EnsureStatsManager();
  // The returned manager is ignored: the call is here to have it exist before the save loads.
  AchievementManager::Instance();
}

float ProgressionFoundationPort::GetCurrentAchievementPercent() {
  return AchievementManager::GetCurrentAchievementPercent();
}

void ProgressionFoundationPort::RefreshInformation() {
  // Current() may be null, and then the statistics port's own refresh answers instead.
  if (AchievementManager* m = AchievementManager::Current())
    m->RefreshInformation();
  else
    StatsFoundationPort::RefreshInformation();
}

void ProgressionFoundationPort::DailyLoginInit() {
  DailyLoginManager::Init();
}

void ProgressionFoundationPort::ZombieCycleInit() {
  ZombieCycle_Manager::Init();
}

void ProgressionFoundationPort::ZombieCycleOnSaveDataInitialize() {
  ZombieCycle_Manager::onSaveDataInitialize();
  // The miner's keys join the save in the same step as the cycle's.
  MiningDataObject::RegisterKeys();
}

void ProgressionFoundationPort::ZombieCycleOnSaveDataLoaded() {
  ZombieCycle_Manager::onSaveDataLoaded();
  MinerWatch::Instance();
}

}  // namespace shamble
