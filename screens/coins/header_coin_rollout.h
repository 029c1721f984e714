// The header's coin roll-out: outside a run a coin reward rolls in beside the coin total, counts down
// in halving steps on real time while the total rolls up ("UpdateCurrency" on the first step), sends
// "OnPresentationDone" and rolls out. Lives on "Header/CoinsContainer/RewardPresentation", inactive
// while idle. The caller has already credited the coins; the roll-out only shows them.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/ui/label.h"
#include "screens/coins/presentation_waiters.h"

namespace shamble {

class HeaderCoinRollout : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // Authored: the amount label, the roll-in state the animator plays on activation. Without an
  // animator (or without that state) the panel counts at once and goes idle after its end.
  engine::Ref<engine::TextLabel> rewardAmountText;
  std::string rollInState = "RollIn";
  // The part of the reward not yet counted down (authored for a panel enabled without a request).
  float rewardAmount = 0;
  // "UpdateCurrency" has been sent for this roll-out.
  bool currencyTriggered = false;

  // Starts a roll-out of `amount` coins, told to `done` when it ends. While a roll-out is presenting
  // the request is ignored: it sends nothing of its own, and `done` is told when the running one
  // ends (or is cut short).
  void StartCoinReward(int amount, PresentationDone done = {});
  // Animation event at the end of the roll-in: the counting starts (the argument is not read).
  void RolledInEvent(const std::string& ignored);
  // Animation event at the end of the exit animation: the panel goes idle.
  void onEnded();
  // From StartCoinReward to onEnded.
  bool presenting() const { return gameObject()->activeSelf(); }

  bool OnAnimationEvent(const engine::AnimationEvent& e) override;

  // The panel's animator controller: "RollIn" (calls RolledInEvent at its end), "Shown", and
  // "RollOut" on the trigger "EndPresentation" (calls onEnded at its end), of the given lengths.
  static engine::AnimatorControllerPtr MakeRollController(float rollInSeconds, float rollOutSeconds);

 protected:
  // Activated: the label shows the amount and the roll-in plays (real time).
  void OnEnable() override;
  // Switched off before its end: whoever waits is told it was cut short.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Sequence Counting();
  engine::Sequence Ending();
  void ShowNumber(long long value);
  engine::Animator* RollAnimator() const;

  PresentationWaiters waiters_;
  bool counting_ = false;
};

}  // namespace shamble
