// Grants a reward of a reward kind to the saved balance (a challenge's coins).
#pragma once
#include <cstdint>

namespace shamble {

// The kinds of a granted reward.
enum class Rewards : int { COINS = 0 };

class RewardsParser {
 public:
  // COINS: "Coins" += amount (saturating), a save is asked for, "UpdateCurrency". Any other kind
  // does nothing; a negative amount is refused (logged).
  static void onRewardReceived(Rewards type, std::int64_t amount);
};

}  // namespace shamble
