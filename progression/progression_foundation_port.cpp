#include "progression/progression_foundation_port.h"

#include "progression/challenges/achievement_manager.h"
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
  AchievementManager::Instance();
}

float ProgressionFoundationPort::GetCurrentAchievementPercent() {
  return AchievementManager::GetCurrentAchievementPercent();
}

void ProgressionFoundationPort::RefreshInformation() {
  if (AchievementManager* m = AchievementManager::Current())
    m->RefreshInformation();
  else
    StatsFoundationPort::RefreshInformation();
}

}  // namespace shamble
