// The play field's calls into progression that are built: the map layout reads the score record's
// easy-layout thresholds. The rest keep the thin defaults until their parts exist.
#pragma once
#include "field/default_ports.h"

namespace shamble {

class ProgressionFieldPort : public DefaultFieldProgressionPort {
 public:
  // The scene's score keeper's record; nullptr without one, or when the record was malformed (the
  // map then keeps its own thresholds).
  const ScoreLayoutInfo* ScoreInfo() override;
};

}  // namespace shamble
