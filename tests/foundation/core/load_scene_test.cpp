/*
 * Checks the splash that loads the next scene in the background and the component that keeps a
 * named scene active. RunSplash registers a splash with a given timer, steps the engine in small
 * frames and reports the real time at which "Game" became active. The tests compare that time with
 * the timer and the load time, then look at what the splash's end leaves behind: a stopped clock
 * and one request for the daily login check. The fixture counts those requests through a listener
 * on the event bus.
 */
#include "foundation/core/load_scene.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/http.h"
#include "foundation/core/disable_game.h"
#include "foundation/core/event_manager.h"
#include "tests/support/foundation_port_doubles.h"

namespace shamble {
namespace {

class LoadSceneTest : public ::testing::Test {
 protected:
  test_support::ScopedFoundationDoubles foundationDoubles;
  void SetUp() override {
    engine::Engine::Reset();
    // The game scene needs a DisableGame of its own, because ending the splash freezes the game,
    // which the tests read from the time scale.
    engine::SceneManager::Register("Game", [](engine::Scene&) {
      engine::GameObject::Create("MainScreen")->AddComponent<DisableGame>();
    });
    EventManager::StartListening("CheckForDailyLogin",
                                 EventListener::Named(this, "count", [this] { ++checks; }));
  }
  void TearDown() override { engine::Engine::Reset(); }
  // Builds a splash with the given timer and returns the real time at which it ended (-1: never).
  double RunSplash(bool automatic, float startTime, float endTime, double loadSeconds, double limit = 8.0) {
    // Sets how long the load takes at least, which lets a case make either the timer or the load
    // the slower one.
    engine::SceneManager::SetMinimumLoadTime("Game", loadSeconds);
    // The builder runs later, when the scene is loaded, so it copies the timer values. It stores
    // the component in the fixture for the test to look at afterwards.
    engine::SceneManager::Register("Splash", [=](engine::Scene&) {
      auto* s = engine::GameObject::Create("Splash")->AddComponent<LoadScene>();
      s->startCounting_auto = automatic;
      s->startTime = startTime;
      s->endTime = endTime;
      s->sceneName = "Game";
      splash = s;
    });
    engine::SceneManager::LoadScene("Splash");
    // The limit bounds the wait, so a splash that never ends gives -1 instead of looping forever.
    while (engine::Time::realtimeSinceStartup() < limit) {
      // Steps of 0.01 s keep the measured end well within the 0.05 s tolerance of the timing
      // tests.
      engine::Engine::Frame(0.01);
      if (engine::SceneManager::GetActiveScene() && engine::SceneManager::GetActiveScene()->name() == "Game")
        return engine::Time::realtimeSinceStartup();
    }
    return -1;
  }
  // Turns false once the splash is destroyed, so the test can ask about it after its scene is
  // gone.
  engine::Ref<LoadScene> splash;
  int checks = 0;
};

struct TimingCase {
  bool automatic;
  float startTime, endTime;
  double load;
  double endsAt;
};

// Joins the fixture to the parameter interface so that the parameterised test can call RunSplash.
class SplashTiming : public LoadSceneTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SplashTiming, EndsWhenBothTheTimerAndTheLoadAreDone) {
  const TimingCase c = GetParam();
  double ended = RunSplash(c.automatic, c.startTime, c.endTime, c.load);
  EXPECT_NEAR(ended, c.endsAt, 0.05);
}

// The splash ends at the later of timer and load. Without automatic counting the timer begins at
// startTime and runs for endTime, so 1 + 2 gives 3.0 s although the load took only 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplashTiming,
    ::testing::Values(TimingCase{true, 0, 2, 0.5, 2.0},  // a quick load waits for the timer
                      TimingCase{true, 0, 2, 3.0, 3.0},  // a slow load lengthens the splash
                      TimingCase{false, 1, 2, 0.5, 3.0}  // the timer starts at 1 s
                      ));

TEST_F(LoadSceneTest, EndRunsOnceFreezesTheGameAndStartsThePopupChain) {
  engine::Time::setTimeScale(1.0f);
  EXPECT_GT(RunSplash(true, 0, 0.5, 0.1), 0);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(checks, 1);
  // A further second of frames shows that the end is not repeated once the game scene is active.
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(checks, 1) << "the splash's end runs once";
  EXPECT_FALSE(splash) << "the splash scene is gone";
}

TEST_F(LoadSceneTest, ACompleteChallengeSkipsTheDailyLoginCheck) {
  // 1.0 stands for a fully completed challenge, and the splash still ends normally; only the check
  // is left out.
  foundationDoubles.progression.fn.GetCurrentAchievementPercent = [] { return 1.0f; };
  EXPECT_GT(RunSplash(true, 0, 0.2, 0.1), 0);
  EXPECT_EQ(checks, 0);
}

TEST_F(LoadSceneTest, ThePausedTimeScaleDoesNotSlowTheSplash) {
  engine::Time::setTimeScale(0.0f);
  // The game clock stands still here, so ending after 1 s shows that the splash counts real time.
  EXPECT_NEAR(RunSplash(true, 0, 1.0, 0.1), 1.0, 0.05);
}

TEST_F(LoadSceneTest, AnEmptySceneNameNeverEndsTheSplash) {
  // The component keeps its default fields, so there is no scene to load and the splash stays
  // active however long it runs.
  engine::SceneManager::Register(
      "Splash", [](engine::Scene&) { engine::GameObject::Create("Splash")->AddComponent<LoadScene>(); });
  engine::SceneManager::LoadScene("Splash");
  engine::Engine::RunSeconds(3.0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Splash");
  EXPECT_EQ(checks, 0);
}

TEST(SceneActivaterTest, KeepsTheNamedSceneActive) {
  engine::Engine::Reset();
  engine::SceneManager::Register("A", [](engine::Scene&) {
    // The activater lives in A and names B, which is registered but not loaded at first; until B
    // is loaded, the active scene is left alone.
    engine::GameObject::Create("act")->AddComponent<SceneActivater>()->sceneToActivateName = "B";
  });
  engine::SceneManager::Register("B", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("A");
  engine::Engine::Frame(0.02);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "A") << "B is not loaded yet";
  engine::SceneManager::LoadScene("B");
  engine::Engine::Frame(0.02);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "B");
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("A"));
  engine::Engine::Frame(0.02);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "B");
  engine::Engine::Reset();
}

}  // namespace
}  // namespace shamble
