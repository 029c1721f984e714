// The game services' answers to the progression's calls: the run's score to the leaderboard.
#pragma once
#include "progression/ports.h"

namespace shamble {

class GameSocialPort : public SocialPort {
 public:
  void ReportScore(int score) override;
};

}  // namespace shamble
