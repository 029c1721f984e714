// Countdowns and the small display widgets: the seconds label follows whole seconds on game time, the
// warning flash, the loading dots, the fill bar's least width and the signed counter.
#include "screens/widgets/countdown.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_message.h"
#include "screens/widgets/counter.h"
#include "screens/widgets/ellipsis.h"
#include "screens/widgets/flash_on_countdown.h"
#include "screens/widgets/progress_bar.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using Widgets = engine::test_support::EngineTest;

// Sits on the same object as the countdown and records each length announced through the
// "CountdownSetTimer" message.
class SetTimerListener : public engine::Component, public engine::MessageReceiver {
 public:
  std::vector<float> told;
  // The test calls SetTimer before any frame has run, so the handler has to be registered by then.
  void Awake() override {
    OnMessage("CountdownSetTimer", [this](float s) { told.push_back(s); });
  }
};

TEST_F(Widgets, ACountdownShowsWholeSecondsOnGameTimeAndFreezesWhileThePauseHolds) {
  auto* obj = engine::GameObject::Create("Timer");
  auto* label = obj->AddComponent<engine::TextLabel>();
  auto* listener = obj->AddComponent<SetTimerListener>();
  auto* countdown = obj->AddComponent<Countdown>();
  countdown->timerLabel = label;
  // The label drops the fraction, so 3.5 shows as "3", and it does so at once, without a frame.
  countdown->SetTimer(3.5f);
  EXPECT_EQ(label->text(), "3");
  EXPECT_EQ(listener->told, std::vector<float>{3.5f});
  // The label changes at 3.0, 2.0 and 1.0 seconds left.
  std::vector<std::pair<std::string, float>> changes;
  std::string last = label->text();
  while (countdown->Timer() > 0.0f) {
    engine::Engine::Frame(0.01);
    // The assignment inside the call both remembers the new text for the next comparison and
    // stores it, next to the time left when it appeared.
    if (label->text() != last) changes.emplace_back(last = label->text(), countdown->Timer());
  }
  // Three changes, not four: "0" already appears just under one second, so running out changes
  // nothing more.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].first, "2");
  // With frames of 0.01 s a change can be seen up to one frame after the whole second, hence
  // 0.011.
  EXPECT_NEAR(changes[0].second, 3.0f, 0.011f);
  EXPECT_EQ(changes[1].first, "1");
  EXPECT_NEAR(changes[1].second, 2.0f, 0.011f);
  EXPECT_EQ(changes[2].first, "0");
  EXPECT_NEAR(changes[2].second, 1.0f, 0.011f);

  countdown->SetTimer(2.0f);
  // Five seconds of frames pass with game time standing still, so the timer must not move.
  engine::Time::setTimeScale(0.0f);
  engine::Engine::RunSeconds(5.0);
  EXPECT_FLOAT_EQ(countdown->Timer(), 2.0f);
  engine::Time::setTimeScale(1.0f);
  // The time scale is back at 1, so now only the countdown's own pause can hold the timer.
  countdown->setPaused(true);
  engine::Engine::RunSeconds(1.0);
  EXPECT_FLOAT_EQ(countdown->Timer(), 2.0f);
  EXPECT_FLOAT_EQ(countdown->Normalized(), 1.0f);
  countdown->setPaused(false);
  // SetCurrentTime takes the time already spent, not the time left: 2.0 - 1.5 leaves 0.5 s, and
  // 0.5 / 2.0 is 0.25.
  countdown->SetCurrentTime(1.5f);
  EXPECT_FLOAT_EQ(countdown->Normalized(), 0.25f);
  // More time spent than the whole length leaves zero, not a negative rest.
  countdown->SetCurrentTime(9.0f);
  EXPECT_EQ(countdown->Timer(), 0.0f);
  // Lengths no label can show count as the longest it can, or as none.
  countdown->SetTimer(std::numeric_limits<float>::infinity());
  EXPECT_EQ(label->text(), "1000000000");
  // NaN fails every ordered comparison and converting it to an integer is undefined, so it needs
  // its own answer, which is no time at all.
  countdown->SetTimer(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(countdown->Timer(), 0.0f);
  EXPECT_EQ(label->text(), "0");
  countdown->SetTimer(-5.0f);
  EXPECT_EQ(countdown->Timer(), 0.0f);
}

TEST_F(Widgets, ACountdownThatHidesItsLabelShowsItExactlyWhileTimeIsLeft) {
  auto* obj = engine::GameObject::Create("Timer");
  auto* countdown = obj->AddComponent<Countdown>();
  auto* label = engine::GameObject::Create("Label", obj)->AddComponent<engine::TextLabel>();
  countdown->timerLabel = label;
  countdown->disableWhenInactive = true;
  // No time has been set yet, so the first frame is enough to hide the label.
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(label->enabled());
  countdown->SetTimer(0.5f);
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(label->enabled());
  engine::Engine::RunSeconds(0.6);
  EXPECT_FALSE(label->enabled());
  // Zero left of zero length would be 0 / 0, a NaN that equals nothing; the result must be a plain
  // 0.
  EXPECT_EQ(Countdown().Normalized(), 0.0f);  // no length set
}

TEST_F(Widgets, TheFlashBlinksInTheSecondHalfOfEachBlinkBelowTheThreshold) {
  auto* obj = engine::GameObject::Create("Badge");
  auto* image = obj->AddComponent<engine::Image>();
  // The colour is set before the first frame because the flash takes its base colour from the
  // graphic, as the check after that frame shows.
  image->setColor({0, 0, 1, 1});
  auto* countdown = obj->AddComponent<Countdown>();
  auto* flash = obj->AddComponent<FlashOnCountdown>();
  flash->graphic = image;
  flash->countdown = countdown;
  flash->threshold = 2.0f;
  flash->frequency = 1.0f;
  countdown->SetTimer(3.0f);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(flash->baseColour, engine::Color(0, 0, 1, 1));
  struct Case {
    float left;
    bool flashing;
  };
  // With blinks of 1 s, the flash shows while the fraction of the time left is in its upper half:
  // 1.7 and 0.6 flash, 1.3 does not. 2.9 has a high fraction too, but lies above the threshold of
  // 2.
  for (Case c :
       {Case{2.9f, false}, Case{2.2f, false}, Case{1.7f, true}, Case{1.3f, false}, Case{0.6f, true}}) {
    // The time left is turned into time spent, and the pause keeps the following frame from moving
    // it.
    countdown->SetCurrentTime(3.0f - c.left);
    countdown->setPaused(true);
    engine::Engine::RunFrames(1);
    EXPECT_EQ(image->color() == flash->flashColour, c.flashing) << c.left;
  }
  // The time left still stands at 0.6, which flashed in the last case, so only the zero length can
  // bring the base colour back.
  flash->frequency = 0.0f;  // a blink of no length never flashes
  engine::Engine::RunFrames(1);
  EXPECT_EQ(image->color(), flash->baseColour);
}

TEST_F(Widgets, TheEllipsisCyclesItsDotsOnRealTime) {
  auto* obj = engine::GameObject::Create("Loading");
  auto* label = obj->AddComponent<engine::TextLabel>();
  auto* dots = obj->AddComponent<Ellipsis>();
  dots->label = label;
  // With game time stopped, only real time can move the dots.
  engine::Time::setTimeScale(0.0f);
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    // Each half-second frame moves on by one of four texts, so the fifth frame is back at the
    // empty one.
    engine::Engine::Frame(0.5);
    seen.push_back(label->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", "", "."}));
}

TEST_F(Widgets, TheFillIsTheBarsWidthTimesTheProgressButNeverThinnerThanAuthoredWhileItShows) {
  auto* bar = engine::GameObject::Create("Bar");
  auto* rect = bar->AddComponent<engine::RectTransform>();
  rect->sizeDelta = engine::Vector2{400, 40};
  auto* fill = engine::GameObject::Create("Fill", bar)->AddComponent<engine::RectTransform>();
  fill->sizeDelta = engine::Vector2{30, 0};
  auto* progress = bar->AddComponent<ProgressBar>();
  progress->filling = fill;
  struct Case {
    float p, width;
  };
  // Set before the bar's first frame too: the authored width is read first.
  for (Case c : {Case{0.001f, 30}, Case{0.5f, 200}, Case{1.0f, 400}, Case{0.0f, 0}, Case{0.05f, 30}}) {
    // The bar is 400 wide and the fill is authored at 30. 0.5 gives 200, while 0.001 and 0.05
    // would give 0.4 and 20 and are held at 30. Only zero progress gives width 0, and the 0.05
    // after it shows that this 0 did not replace the authored minimum.
    progress->SetProgress(c.p);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x(), c.width) << c.p;
    EXPECT_FLOAT_EQ(fill->sizeDelta.y(), 0.0f);
  }
  engine::Engine::RunFrames(1);
  EXPECT_FLOAT_EQ(progress->minWidth, 30.0f);
}

TEST_F(Widgets, TheCounterShowsTheSignedChangeInItsColourAndPlaysItIn) {
  auto* obj = engine::GameObject::Create("Counter");
  auto* label = obj->AddComponent<engine::TextLabel>();
  auto* animator = obj->AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const char* t : {"Count Up", "Count Down", "Go"})
    controller->parameters.push_back({t, engine::AnimatorControllerParameterType::Trigger});
  controller->parameters.push_back({"Positive", engine::AnimatorControllerParameterType::Bool});
  // The layer has one state and no transitions, so nothing uses up a trigger before the test reads
  // it back.
  controller->layers.push_back({});
  controller->layers[0].states.push_back({"Idle", 1.0f});
  animator->setController(controller);
  auto* counter = obj->AddComponent<Counter>();
  counter->label = label;
  counter->animator = animator;
  struct Case {
    int delta;
    bool brakets, replace;
    const char* text;
    const char* trigger;
  };
  // Without brakets, replace chooses between "Go" and the pair "Count Up" and "Count Down"; with
  // brakets no trigger is set, whatever replace says. Zero counts as a gain: it gets a plus sign
  // and "Count Up".
  const Case cases[] = {{5, false, false, "+5", "Go"},
                        {0, false, true, "+0", "Count Up"},
                        {-3, false, true, "-3", "Count Down"},
                        {7, true, false, "(+7)", nullptr},
                        {-2, true, true, "(-2)", nullptr}};
  for (const Case& c : cases) {
    // A trigger set by an earlier case would otherwise still be set and be taken for this one's.
    for (const char* t : {"Count Up", "Count Down", "Go"}) animator->ResetTrigger(t);
    counter->brakets = c.brakets;
    counter->replace = c.replace;
    counter->Init(c.delta);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->color(), (c.delta < 0 ? counter->negativeColour : counter->positiveColour));
    // Exactly the named trigger may be set, and none for nullptr; the null test comes first
    // because a std::string cannot be built from a null pointer.
    for (const char* t : {"Count Up", "Count Down", "Go"})
      EXPECT_EQ(animator->GetBool(t), c.trigger && std::string(c.trigger) == t) << c.text << " " << t;
    if (!c.brakets) {
      EXPECT_EQ(animator->GetBool("Positive"), c.delta >= 0);
    }
  }
}

}  // namespace
}  // namespace shamble
