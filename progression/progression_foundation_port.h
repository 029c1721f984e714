// The foundation's calls into progression that are built: the statistics manager, purchases and
// collection bonuses (StatsFoundationPort) and the score keeper's coin balance and coin doubler at
// start-up. The rest keep the thin defaults until their parts exist. app/wiring.cpp installs it once.
#pragma once
#include "progression/stats/stats_ports.h"

namespace shamble {

class ProgressionFoundationPort : public StatsFoundationPort {
 public:
  // "Coins" (a negative saved value counts as 0) plus the run's coins not yet added.
  void LoadCoinAmount() override;
  void RefreshCoinDoubleInfo() override;
};

}  // namespace shamble
