/*
 * Runs one coin roll-out at a time as a chain: StartCoinReward activates the panel, OnEnable plays
 * the roll-in, its end event starts Counting, and Ending triggers the exit whose event calls
 * onEnded. Without a usable animator the same methods are called directly. The object's own active
 * flag marks the panel busy, and waiters_ collects the callbacks of requests made meanwhile.
 */
#include "screens/coins/header_coin_rollout.h"

#include <cmath>

#include "foundation/core/event_manager.h"

namespace shamble {

namespace {

const std::string kUpdateCurrency = "UpdateCurrency";
const std::string kPresentationDone = "OnPresentationDone";
const std::string kEndPresentation = "EndPresentation";
constexpr double kStepSeconds = 0.05;
constexpr double kEndSeconds = 0.1;

}  // namespace

engine::Animator* HeaderCoinRollout::RollAnimator() const {
  engine::Animator* anim = gameObject()->GetComponent<engine::Animator>();
  return anim && anim->controller() && anim->HasState(0, rollInState) ? anim : nullptr;
}

void HeaderCoinRollout::StartCoinReward(int amount, PresentationDone done) {
  if (presenting() && !gameObject()->activeInHierarchy()) {
    // The running roll-out is held by a hidden parent and may never end: this one is cut short.
    if (done) done(false);
    return;
  }
  // Added before the busy test, so that an ignored request still hears the running roll-out's end.
  waiters_.Add(std::move(done));
  if (presenting()) return;
  // Set before activation, because OnEnable reads the amount.
  rewardAmount = static_cast<float>(amount);
  currencyTriggered = false;
  gameObject()->SetActive(true);
}

void HeaderCoinRollout::ShowNumber(long long value) {
  if (engine::TextLabel* label = rewardAmountText.get()) label->setNumberN0(value, "");
}

void HeaderCoinRollout::OnEnable() {
  counting_ = false;
  ShowNumber(static_cast<long long>(rewardAmount));
  if (engine::Animator* anim = RollAnimator())
    anim->Play(rollInState, 0, 0.0f);
  else
    RolledInEvent("");
}

void HeaderCoinRollout::RolledInEvent(const std::string&) {
  // counting_ keeps a second roll-in event from starting a parallel count on the same amount.
  if (counting_ || !isActiveAndEnabled()) return;
  counting_ = true;
  StartSequence(Counting());
}

engine::Sequence HeaderCoinRollout::Counting() {
  for (;;) {
    co_await engine::WaitRealSeconds(kStepSeconds);
    if (!currencyTriggered) {
      currencyTriggered = true;
      EventManager::TriggerEvent(kUpdateCurrency);
    }
    // The label shows the part just taken off, not the rest. From 10 the steps take 5, 2, 1 and 1,
    // leaving 5, 3, 2 and 1; half of 1 floors to 0, so the fifth step writes 0 and ends the loop.
    // An amount of 0 or less ends on the first step.
    const float delta = std::floor(rewardAmount * 0.5f);
    rewardAmount -= delta;
    if (delta <= 0) {
      if (engine::TextLabel* label = rewardAmountText.get()) label->setText("0");
      break;
    }
    ShowNumber(static_cast<long long>(delta));
  }
  co_await Ending();
}

engine::Sequence HeaderCoinRollout::Ending() {
  co_await engine::WaitRealSeconds(kEndSeconds);
  engine::Animator* anim = RollAnimator();
  if (anim) anim->SetTrigger(kEndPresentation);
  EventManager::TriggerEvent(kPresentationDone);
  waiters_.Tell(true);
  // With an animator, onEnded comes from the event at the end of the exit state instead.
  if (!anim) onEnded();
}

void HeaderCoinRollout::onEnded() {
  // Requests ignored after the end was sent wait for the panel to go idle.
  waiters_.Tell(true);
  currencyTriggered = false;
  counting_ = false;
  // Comes after Tell(true), since deactivation runs OnDisable, which tells the remaining waiters
  // false.
  gameObject()->SetActive(false);
}

bool HeaderCoinRollout::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "RolledInEvent") {
    RolledInEvent(e.stringParameter);
    return true;
  }
  if (e.functionName == "onEnded") {
    onEnded();
    return true;
  }
  return false;
}

engine::AnimatorControllerPtr HeaderCoinRollout::MakeRollController(float rollInSeconds,
                                                                    float rollOutSeconds) {
  using engine::AnimationEvent;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "RewardPresentation";
  c->parameters.push_back({kEndPresentation, engine::AnimatorControllerParameterType::Trigger});
  engine::AnimatorLayerDesc layer;
  // A state name other than rollInState would make RollAnimator return nullptr, and an event name
  // not tested in OnAnimationEvent would leave the chain stuck.
  layer.states.push_back({"RollIn", rollInSeconds, false, {AnimationEvent(1.0f, "RolledInEvent")}});
  layer.states.push_back({"Shown", 1.0f, true});
  layer.states.push_back({"RollOut", rollOutSeconds, false, {AnimationEvent(1.0f, "onEnded")}});
  layer.defaultState = "RollIn";
  layer.transitions.push_back({"RollIn", "Shown", {}, true, 1.0f});
  layer.transitions.push_back(
      {"", "RollOut", {engine::AnimatorCondition(engine::AnimatorConditionMode::If, kEndPresentation)}});
  c->layers.push_back(std::move(layer));
  return c;
}

void HeaderCoinRollout::OnDisable() {
  counting_ = false;
  waiters_.Tell(false);
}

void HeaderCoinRollout::OnDestroy() {
  waiters_.Tell(false);
}

}  // namespace shamble
