// The foundation's calls into progression that are built: the statistics manager, purchases and
// collection bonuses (StatsFoundationPort), the score keeper's coin balance and coin doubler at
// start-up, the challenges (their manager made with the statistics', before the save loads; the
// current challenge's progress; the reward flow), and the start-up and save steps of the daily
// login and the zombie of the cycle (with the coin miner's watch). app/wiring.cpp installs it once.
#pragma once
#include "progression/stats/stats_ports.h"

namespace shamble {

class ProgressionFoundationPort : public StatsFoundationPort {
 public:
  // "Coins" (a negative saved value counts as 0) plus the run's coins not yet added.
  void LoadCoinAmount() override;
  void RefreshCoinDoubleInfo() override;
  void EnsureStatsManager() override;
  float GetCurrentAchievementPercent() override;
  void RefreshInformation() override;
  void DailyLoginInit() override;
  void ZombieCycleInit() override;
  void ZombieCycleOnSaveDataInitialize() override;
  // The cycle from the save, and the miner's watch from then on.
  void ZombieCycleOnSaveDataLoaded() override;
};

}  // namespace shamble
