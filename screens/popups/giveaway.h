// The giveaway: after some runs a free gift of coins or brains for a rewarded video. The post-match
// screen rolls the dice, the idle collection screen opens a pending one; the popup ("Special
// Giveaway") offers the gift, pays it when the video pays, reports "Giveaway" and closes. A pending
// giveaway is kept in the save, so that a restart does not lose it.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/ui/label.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class Giveaway : public engine::Component {
 public:
  static constexpr float GiveawayChance = 0.25f;
  // The save key that keeps a rolled giveaway until it is shown.
  static constexpr const char* kPendingKey = "GiveawayPending";

  // One gift's look: its amount label, its description and its button.
  struct RewardObjects {
    engine::Ref<engine::TextLabel> rewardAmount;
    engine::Ref<engine::GameObject> description;
    engine::Ref<engine::GameObject> button;
    // "+1,500", and the three shown.
    void SetAmount(int amount);
    void Hide();
  };

  // --- authored ---
  RewardObjects coinsReward, brainsReward;
  engine::Ref<engine::Animator> animator;  // trigger "Out"

  // "Watched", "Reward", "Amount", in that order.
  std::vector<std::pair<std::string, std::string>> analyticsData;

  // A giveaway is pending (in memory or in the save).
  static bool ShowGiveawayFlag();
  // The post-match roll: a pending giveaway stays; else pending after the tutorial at a chance of
  // one in four (or always when forced).
  static void RollDice(bool force);
  // The idle collection screen: a pending giveaway opens (and is no longer pending).
  static void ShowGiveaway();
  // Forgets the in-memory flag (a new process; every engine reset does it).
  static void ResetStatics() { flag_ = false; }

  // The popup's buttons.
  void FreeCoins();
  void FreeBrains();
  void No();

  // The offered gift.
  bool offersCoins() const { return coins_; }
  int amount() const { return amount_; }
  bool closing() const { return closing_; }

  // The popup starts: one gift chosen, its amount shown.
  void Start() override;

 private:
  static void SetPending(bool on);
  void Offer();
  void Paid(int amount, bool coins);
  void Close();
  engine::Sequence OutAndClose();
  void SetData(const char* key, std::string value);

  static inline bool flag_ = false;
  bool offered_ = false;
  bool coins_ = true;
  int amount_ = 0;
  bool closing_ = false;
};

}  // namespace shamble
