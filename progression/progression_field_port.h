// The play field's calls into progression that are built: the unlock and wave queries of the
// statistics (StatsFieldPort) and the map layout's easy-layout thresholds from the score record. The rest
// keep the thin defaults until their parts exist.
#pragma once
#include "progression/stats/stats_ports.h"

namespace shamble {

class ProgressionFieldPort : public StatsFieldPort {
 public:
  // The scene's score keeper's record; nullptr without one, or when the record was malformed (the
  // map then keeps its own thresholds).
  const ScoreLayoutInfo* ScoreInfo() override;
};

}  // namespace shamble
