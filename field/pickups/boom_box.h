// The boombox power-up's pickup: a hook for the behaviour a boombox object may have of its own when
// its power-up starts and ends (none yet).
#pragma once
#include "field/pickups/pickup.h"

namespace shamble {

class BoomBox : public Pickup {
 public:
  // When the boombox power-up starts; nothing yet.
  void Grabbed() override {}
  // When the boombox power-up ends; nothing yet.
  void Stop() override {}
};

}  // namespace shamble
