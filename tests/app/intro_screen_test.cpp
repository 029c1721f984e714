// The intro's countdown on the real scenes: the real-time delay, the numbers, the countdown sound
// placed against its 6.25 s mark, "CountdownComplete" from the clip's end, and the first tutorial's
// hidden numbers with their game-time wait.
#include "screens/run/intro_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "screens/navigation/ui_screen_manager.h"
#include "tests/app/game_boot.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;

class IntroScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::BootPastTheTutorial(4.0);  // past the splash, on the main screen
    EventManager::StartListening("CountdownComplete", EventListener::Named(this, "completed", [this] {
                                   completedAt.push_back(engine::Time::realtimeSinceStartup());
                                 }));
    ASSERT_TRUE(S::IsOnMainScreen());
    intro = S::intro->GetComponent<IntroScreen>();
    ASSERT_NE(intro, nullptr);
  }
  void TearDown() override {
    EventManager::StopListening("CountdownComplete", EventListener::Named(this, "completed", [] {}));
    test_support::ShutTheGame();
  }

  // The play button's key; the wipe shows the intro once it covers the main screen.
  static void PlayThroughTheWipe() {
    GameManager::Instance()->onButtonPressed("Intro");
    for (int i = 0; i < 60 && S::ActiveScreen() != S::intro.get(); ++i) engine::Engine::RunFrames(1);
  }
  engine::GameObject* Number() { return engine::UiLookup::Find(S::intro.get(), "Number"); }
  std::string NumberText() {
    engine::GameObject* n = Number();
    return n && n->activeInHierarchy() ? n->GetComponent<engine::TextLabel>()->text() : "<hidden>";
  }
  // Runs frames until "CountdownComplete" or `seconds` of frames; the frames it took.
  int RunToComplete(double seconds) {
    int frames = 0;
    while (completedAt.empty() && frames < seconds * 60) {
      engine::Engine::RunFrames(1);
      ++frames;
    }
    return frames;
  }

  engine::test_support::TempDataDir dir{"shamble-intro"};
  std::vector<double> completedAt;
  IntroScreen* intro = nullptr;
};

TEST(IntroSoundTiming, TheSoundsMarkFallsOnTheCountdownsEnd) {
  const struct {
    float delay, countdown, position, wait;
  } cases[] = {
      {1.0f, 3.0f, 2.25f, 0.0f},  // starts at once, 2.25 s into the clip
      {1.0f, 6.0f, 0.0f, 0.75f},  // starts from the beginning after 0.75 s
      {1.0f, 5.25f, 0.0f, 0.0f},  // exactly the mark: from the start, at once
      {0.0f, 0.0f, 6.25f, 0.0f},
  };
  for (const auto& c : cases) {
    const IntroScreen::SoundStart s = IntroScreen::SoundTiming(c.delay, c.countdown);
    EXPECT_FLOAT_EQ(s.position, c.position) << c.delay << " + " << c.countdown;
    EXPECT_FLOAT_EQ(s.delay, c.wait) << c.delay << " + " << c.countdown;
  }
}

TEST_F(IntroScreenTest, TheNumbersFollowARealTimeDelayAndTheClipsEndCompletesTheCountdown) {
  PlayThroughTheWipe();
  ASSERT_EQ(S::ActiveScreen(), S::intro.get());
  engine::AudioSource* sound = intro->source.get();
  ASSERT_NE(sound, nullptr);
  // delay 1 + countdown 2 puts the sound 3.25 s into its clip at once, at pitch 0.8.
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_NEAR(sound->time(), 3.25f, 0.02f);
  EXPECT_FLOAT_EQ(sound->pitch(), 0.8f);
  EXPECT_EQ(NumberText(), "<hidden>");

  // The delay runs on real time: with the game's time stopped it still ends, but the countdown
  // animation (game time) then holds.
  engine::Time::setTimeScale(0.0f);
  engine::Engine::RunSeconds(1.1);
  EXPECT_EQ(intro->timer, 0.0f);
  EXPECT_EQ(NumberText(), "3");
  engine::Engine::RunSeconds(3.0);
  EXPECT_TRUE(completedAt.empty());
  EXPECT_EQ(NumberText(), "3");

  engine::Time::setTimeScale(1.0f);
  const int frames = RunToComplete(3.0);
  ASSERT_EQ(completedAt.size(), 1u);
  EXPECT_NEAR(frames / 60.0, intro->countdownLength, 0.05);
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(S::IsInHUD()) << "the line's first move shows the HUD";
  EXPECT_EQ(engine::UiLookup::Find(S::intro.get(), sound->gameObject()->name()), nullptr)
      << "the sound goes on past the intro";
}

TEST_F(IntroScreenTest, ALongerCountdownDelaysTheSoundFromItsStart) {
  intro->countdownLength = 6.0f;
  PlayThroughTheWipe();
  engine::AudioSource* sound = intro->source.get();
  EXPECT_TRUE(sound->isScheduled());
  EXPECT_NEAR(sound->delayLeft(), 0.75f, 1e-4f);
  EXPECT_EQ(sound->time(), 0.0f);
  engine::Engine::RunSeconds(0.8);
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(IntroScreenTest, DuringTheFirstTutorialTheNumbersStayHiddenAndTheWaitCountsGameTime) {
  test_support::ScopedFoundationDoubles tutorial({.screens = foundationPorts().screens});
  tutorial.screens.fn.OnFirstTutorial = [] { return true; };
  PlayThroughTheWipe();
  ASSERT_EQ(S::ActiveScreen(), S::intro.get());
  engine::Engine::RunSeconds(1.1);
  EXPECT_FALSE(intro->bShowNumbers);
  EXPECT_EQ(NumberText(), "<hidden>");
  // The hidden wait holds while the game's time is stopped.
  engine::Time::setTimeScale(0.0f);
  engine::Engine::RunSeconds(3.0);
  EXPECT_TRUE(completedAt.empty());
  engine::Time::setTimeScale(1.0f);
  const int frames = RunToComplete(3.0);
  ASSERT_EQ(completedAt.size(), 1u);
  EXPECT_NEAR(frames / 60.0, intro->countdownLength - 0.1, 0.1);
  EXPECT_EQ(NumberText(), "<hidden>");
}

TEST_F(IntroScreenTest, WithoutAnimatorOrSoundItLogsOnceAndStillEnds) {
  engine::Object::DestroyImmediate(S::intro->GetComponent<engine::Animator>());
  intro->source = nullptr;
  engine::LogCapture log;
  for (int run = 0; run < 2; ++run) {
    completedAt.clear();
    PlayThroughTheWipe();
    RunToComplete(1.0 + intro->countdownLength + 0.5);
    EXPECT_EQ(completedAt.size(), 1u) << run;
    S::GotToScreen(S::mainScreen.get(), false);
  }
  int told = 0;
  for (const auto& l : log.lines()) told += l.text.find("[IntroScreen]") != std::string::npos;
  EXPECT_EQ(told, 2) << "one line for the animation, one for the sound";
}

TEST_F(IntroScreenTest, AnAnimatorWithoutAClipLogsAndTheCountdownStillEnds) {
  auto empty = std::make_shared<engine::AnimatorController>();
  empty->name = "NoClip";
  S::intro->GetComponent<engine::Animator>()->setController(empty);
  engine::LogCapture log;
  PlayThroughTheWipe();
  RunToComplete(1.0 + intro->countdownLength + 0.5);
  EXPECT_EQ(completedAt.size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no countdown animation"));
}

}  // namespace
}  // namespace shamble
