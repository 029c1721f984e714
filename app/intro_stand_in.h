// Stands in for the intro countdown until the run's screens exist: each time the intro panel shows,
// "CountdownComplete" follows after the intro's length of game time, so the line rises and walks.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace shamble {

class IntroStandIn : public engine::Component {
 public:
  // Game seconds from showing the intro to the end of its countdown.
  float introLength = 3.0f;

  // Shown: the countdown starts again (navigating to the intro once more restarts it).
  void OnEnable() override;

 private:
  engine::Sequence CountDown();
};

}  // namespace shamble
