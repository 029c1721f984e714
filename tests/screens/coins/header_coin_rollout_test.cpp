/*
 * Runs the header's reward panel through its countdown and checks the label's texts, the two
 * events and the callbacks. Each test runs twice, with and without an animator on the panel,
 * because the roll-out has to work either way. StartCoinReward wakes the hidden panel, the label
 * counts down to zero, and the panel hides itself at the end, which is the sign the frame loop
 * here waits for. The listeners record into the running fixture's list through a file-wide
 * pointer.
 */
#include "screens/coins/header_coin_rollout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

struct Heard {
  std::string name;
  double at;
};
std::vector<Heard>* heard = nullptr;
void OnUpdateCurrency() {
  heard->push_back({"UpdateCurrency", engine::Time::realtimeSinceStartup()});
}
void OnPresentationDone() {
  heard->push_back({"OnPresentationDone", engine::Time::realtimeSinceStartup()});
}

// The parameter tells whether the panel gets an animator; what differs between the two runs is the
// time before the first step.
class HeaderCoinRolloutTest : public engine::test_support::EngineTest,
                              public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    heard = &events;
    EventManager::StartListening("UpdateCurrency", &OnUpdateCurrency);
    EventManager::StartListening("OnPresentationDone", &OnPresentationDone);
    auto* canvas = engine::GameObject::Create("UICanvas");
    canvas->AddComponent<engine::Canvas>();
    panel = engine::GameObject::Create("RewardPresentation", canvas);
    panel->AddComponent<engine::RectTransform>();
    auto* text = engine::GameObject::Create("Amount", panel);
    text->AddComponent<engine::RectTransform>();
    label = text->AddComponent<engine::TextLabel>();
    if (GetParam()) {
      auto* anim = panel->AddComponent<engine::Animator>();
      // Unscaled time keeps the panel's animation going when the time scale is 0, as the paused
      // test needs.
      anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
      // The 0.25 s comes back as rollIn in the paused test, so the two must be changed together.
      anim->setController(HeaderCoinRollout::MakeRollController(0.25f, 0.25f));
    }
    rollout = panel->AddComponent<HeaderCoinRollout>();
    rollout->rewardAmountText = label;
    panel->SetActive(false);
  }
  void TearDown() override {
    heard = nullptr;
    EngineTest::TearDown();
  }
  // Frames until the panel is idle again (at most `seconds`), with each change of the label.
  std::vector<std::string> RunToIdle(double seconds = 5) {
    // Starts with the text that StartCoinReward has already set, before a frame has run.
    std::vector<std::string> shown{label->text()};
    for (double t = 0; t < seconds && panel->activeSelf(); t += 1.0 / 60) {
      engine::Engine::Frame(1.0 / 60);
      // Records changes and not frames. A step lasts 0.05 s, about three frames, so no value slips
      // by between two looks.
      if (label->text() != shown.back()) shown.push_back(label->text());
    }
    return shown;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const Heard& h : events) n += h.name == name;
    return n;
  }

  std::vector<Heard> events;
  engine::GameObject* panel = nullptr;
  engine::TextLabel* label = nullptr;
  HeaderCoinRollout* rollout = nullptr;
};

TEST_P(HeaderCoinRolloutTest, AHundredCountsDownInHalvingStepsAndAnnouncesOnceThenEnds) {
  rollout->StartCoinReward(100);
  EXPECT_TRUE(rollout->presenting());
  const std::vector<std::string> shown = RunToIdle();
  // Halves are rounded to the even neighbour: 12.5 gives 12, 1.5 gives 2 and 0.5 gives 0. Cutting
  // off would turn 3 into 1 and lose the 2; rounding up would give 13 and never get from 1 to 0.
  EXPECT_EQ(shown, (std::vector<std::string>{"100", "50", "25", "12", "6", "3", "2", "1", "0"}));
  EXPECT_EQ(Count("UpdateCurrency"), 1);
  ASSERT_EQ(Count("OnPresentationDone"), 1);
  EXPECT_EQ(events.front().name, "UpdateCurrency");
  EXPECT_FALSE(panel->activeSelf());
}

TEST_P(HeaderCoinRolloutTest, ASecondRequestMeanwhileSendsNothingAndIsToldWithTheFirst) {
  std::vector<bool> first, second;
  double firstAt = 0, secondAt = 0;
  rollout->StartCoinReward(100, [&](bool f) {
    first.push_back(f);
    firstAt = engine::Time::realtimeSinceStartup();
  });
  // Ten frames are about 0.17 s, while the first countdown needs at least half a second, so it is
  // still running.
  engine::Engine::RunFrames(10);
  rollout->StartCoinReward(40, [&](bool f) {
    second.push_back(f);
    secondAt = engine::Time::realtimeSinceStartup();
  });
  const std::vector<std::string> shown = RunToIdle();
  EXPECT_EQ(shown.back(), "0");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "40"), 0) << "the second is not presented";
  EXPECT_EQ(Count("UpdateCurrency"), 1);
  EXPECT_EQ(Count("OnPresentationDone"), 1);
  EXPECT_EQ(first, std::vector<bool>{true});
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(firstAt, secondAt);
  EXPECT_DOUBLE_EQ(firstAt, events.back().at) << "told when the running one sends its end";
}

TEST_P(HeaderCoinRolloutTest, ZeroOrOneShowsZeroOnTheFirstStepAndEndsATenthLater) {
  for (int amount : {0, 1}) {
    // Both amounts share one fixture, so the first round's events must go before the second is
    // counted.
    events.clear();
    const double start = engine::Time::realtimeSinceStartup();
    rollout->StartCoinReward(amount);
    const std::vector<std::string> shown = RunToIdle();
    const std::vector<std::string> expected =
        amount == 0 ? std::vector<std::string>{"0"} : std::vector<std::string>{"1", "0"};
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(events.size(), 2u) << amount;
    EXPECT_EQ(events[0].name, "UpdateCurrency");
    EXPECT_EQ(events[1].name, "OnPresentationDone");
    // The tolerance of 0.02 s is a little more than one frame.
    EXPECT_NEAR(events[1].at - events[0].at, 0.1, 0.02);
    // With an animator the roll-in comes before the first step, so 0.05 s from the start holds
    // just without one.
    if (!GetParam()) {
      EXPECT_NEAR(events[0].at - start, 0.05, 0.02);
    }
  }
}

TEST_P(HeaderCoinRolloutTest, RunsAtFullSpeedWhileTheGameIsPaused) {
  engine::Time::setTimeScale(0);
  const double start = engine::Time::realtimeSinceStartup();
  rollout->StartCoinReward(100);
  RunToIdle();
  ASSERT_EQ(Count("OnPresentationDone"), 1);
  // From 100 to 0 the label changes eight times, so the whole takes 0.4 + 0.1 = 0.5 s, or 0.75 s
  // with the roll-in.
  const double rollIn = GetParam() ? 0.25 : 0;
  // Eight steps of 0.05 s and the end's 0.1 s.
  EXPECT_NEAR(events.back().at - start, rollIn + 8 * 0.05 + 0.1, 0.1);
}

TEST_P(HeaderCoinRolloutTest, ARollOutCutShortTellsItsStarterAndTheNextStartsAfresh) {
  std::vector<bool> told;
  rollout->StartCoinReward(100, [&](bool f) { told.push_back(f); });
  engine::Engine::RunFrames(5);
  panel->SetActive(false);
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_EQ(Count("OnPresentationDone"), 0);
  // Five frames are about 0.08 s: past the first step without an animator, still rolling in with
  // one. The count so far therefore depends on the parameter, and the check below is made relative
  // to it.
  const int announced = Count("UpdateCurrency");
  rollout->StartCoinReward(8, [&](bool f) { told.push_back(f); });
  EXPECT_EQ(RunToIdle(), (std::vector<std::string>{"8", "4", "2", "1", "0"}));
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_EQ(Count("UpdateCurrency"), announced + 1) << "the fresh one announces once more";
}

TEST_P(HeaderCoinRolloutTest, ARequestWhileTheRunningOneIsHiddenIsCutShortAtOnce) {
  rollout->StartCoinReward(100);
  // Hides the parent and not the panel itself, so the running roll-out is out of sight through no
  // change to its own object.
  panel->parent()->SetActive(false);
  std::vector<bool> told;
  rollout->StartCoinReward(5, [&](bool f) { told.push_back(f); });
  // No frame runs after the request, so the false comes from within StartCoinReward and the caller
  // is not left waiting.
  EXPECT_EQ(told, std::vector<bool>{false});
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAnimator, HeaderCoinRolloutTest, ::testing::Bool());

}  // namespace
}  // namespace shamble
