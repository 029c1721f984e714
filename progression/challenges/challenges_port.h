// The line's and the score keeper's challenge reports, answered by the challenge manager (before it
// exists, as the thin default: nothing counts, the active challenge is read from the save).
#pragma once
#include "line/default_ports.h"

namespace shamble {

class AchievementsChallengesPort : public DefaultChallengesPort {
 public:
  void SetChallengeValue(const char* challenge, int value) override;
  void IncrementChallengeValue(const char* challenge, int amount) override;
  bool IsActiveChallenge(const char* challenge) override;
};

}  // namespace shamble
