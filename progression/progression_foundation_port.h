// The foundation's calls into progression that are built: the statistics manager, purchases and
// collection bonuses (StatsFoundationPort) and the score keeper's coin balance and coin doubler at
// start-up, and the challenges (their manager made with the statistics', before the save loads; the
// current challenge's progress; the reward flow). The rest keep the thin defaults until their parts
// exist. app/wiring.cpp installs it once.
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
};

}  // namespace shamble
