// The desktop's controls: arrow keys and the mouse reach the swipe reader as swipes and taps; --play
// presses the main screen's play button once, through the hit test, and nothing else of the run's
// screens answers a click beside their buttons or a key.
#include "app/run_controls.h"

#include <gtest/gtest.h>

#include "app/scenes.h"
#include "app/world_painter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/services/http.h"
#include "field/acts/acts_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "line/body/zombie.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/input/swipe.h"
#include "line/line/zombie_line.h"
#include "screens/navigation/ui_screen_manager.h"
#include "tests/app/game_boot.h"
#include "tests/app/ui_taps.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using engine::Input;

class RunControlsInput : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* holder = engine::GameObject::Create("Player");
    swipe = holder->AddComponent<Swipe>();
    RunControls::Create(false);
    engine::Engine::RunFrames(2);
  }
  // Runs up to `frames` frames and returns the first swipe the reader saw (None without one); `taps`
  // counts the taps seen meanwhile.
  MoveDir FirstSwipe(int frames, int& taps) {
    taps = 0;
    for (int i = 0; i < frames; ++i) {
      engine::Engine::RunFrames(1);
      taps += swipe->Tap();
      if (MoveDir d = swipe->SwipedDir(); d != MoveDir::None) return d;
    }
    return MoveDir::None;
  }
  Swipe* swipe = nullptr;
};

TEST_F(RunControlsInput, EachArrowKeyIsOneSwipeOfItsDirectionAndNoTap) {
  const struct {
    const char* key;
    MoveDir dir;
  } cases[] = {
      {"left", MoveDir::Left}, {"right", MoveDir::Right}, {"up", MoveDir::Up}, {"down", MoveDir::Down}};
  for (const auto& c : cases) {
    swipe->SetCurDir(MoveDir::None);
    Input::KeyTap(c.key);
    int taps = 0;
    EXPECT_EQ(FirstSwipe(6, taps), c.dir) << c.key;
    EXPECT_EQ(taps, 0) << c.key;
    // The drag lifts its finger again: nothing more comes of it.
    EXPECT_EQ(FirstSwipe(6, taps), MoveDir::None) << c.key;
    EXPECT_EQ(taps, 0) << c.key;
    EXPECT_EQ(Input::touchCount(), 0) << c.key;
  }
}

TEST_F(RunControlsInput, AMouseDragIsASwipeAndAClickIsATap) {
  int taps = 0;
  Input::MouseDown({500, 900});
  engine::Engine::RunFrames(1);
  Input::MouseMove({500, 1200});
  EXPECT_EQ(FirstSwipe(3, taps), MoveDir::Up);
  Input::MouseUp({500, 1200});
  EXPECT_EQ(FirstSwipe(3, taps), MoveDir::None);
  EXPECT_EQ(taps, 0);
  Input::MouseDown({500, 900});
  engine::Engine::RunFrames(1);
  Input::MouseUp({500, 900});
  EXPECT_EQ(FirstSwipe(3, taps), MoveDir::None);
  EXPECT_EQ(taps, 1);
}

TEST_F(RunControlsInput, EscapeIsTheBackKeyAndAsksTheGameToQuit) {
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(engine::Engine::exitRequested());
  Input::KeyTap("escape");
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(engine::Engine::exitRequested());
}

// The running game, built the way the executable builds it.
class RunControlsGame : public ::testing::Test {
 protected:
  void SetUp() override { test_support::BootPastTheTutorial(); }
  void TearDown() override { test_support::ShutTheGame(); }
  static ZombieLine* PlayerLine() {
    auto* mngr = engine::FindObjectOfType<ZombieLinesMngr>();
    ZombieController* c = mngr ? mngr->PlayerController() : nullptr;
    return c ? c->MyLine.get() : nullptr;
  }
  static void Click(engine::Vector2 at = {540, 960}) {
    Input::MouseDown(at);
    engine::Engine::RunFrames(1);
    Input::MouseUp(at);
    engine::Engine::RunFrames(2);
  }
  // Runs frames until the condition holds (true) or `seconds` have passed (false).
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  engine::test_support::TempDataDir dir{"shamble-run-controls"};
};

TEST_F(RunControlsGame, PlayPressesTheMainScreensPlayButtonOnceStartUpReachesIt) {
  engine::LogCapture log;
  RunControls* controls = RunControls::Create(true);
  ASSERT_TRUE(RunUntil([] { return UIScreenManager::IsOnMainScreen(); }, 6.0));
  EXPECT_FALSE(controls->pressedPlay());
  // The splash ends about 4 s in; the press comes then, and the run after the wipe.
  ASSERT_TRUE(RunUntil([controls] { return controls->state() == RunControls::State::Running; }, 8.0));
  EXPECT_TRUE(controls->pressedPlay());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "--play: pressing the main screen's play button"));
  EXPECT_NE(PlayerLine()->GetHeadZombie(), nullptr);
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
  // It presses once: after the death the game-over screen waits for the player.
  ASSERT_TRUE(RunUntil([controls] { return controls->state() == RunControls::State::Over; }, 20.0));
  engine::Engine::RunSeconds(3.0);
  EXPECT_EQ(controls->state(), RunControls::State::Over);
}

TEST_F(RunControlsGame, ClicksBesideTheButtonsAndTheCKeyStartNothingAndContinueNothing) {
  RunControls* controls = RunControls::Create(false);
  engine::Engine::RunSeconds(4.0);
  EXPECT_EQ(controls->state(), RunControls::State::MainScreen);
  ASSERT_NE(PlayerLine(), nullptr);
  EXPECT_EQ(PlayerLine()->GetHeadZombie(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the main screen holds the game
  Click();
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(controls->state(), RunControls::State::MainScreen) << "only the play button plays";

  test_support::TapUi(test_support::kPlay, 30);
  EXPECT_EQ(controls->state(), RunControls::State::Running);
  ASSERT_TRUE(RunUntil([controls] { return controls->state() == RunControls::State::Over; }, 20.0));
  SaveManager::Instance()->SetSaveData("Coins", 300);
  Input::KeyTap("c");
  Click({540, 1700});
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(controls->state(), RunControls::State::Over);
  EXPECT_EQ(Currency::Read(*SaveManager::Instance(), Currency::kCoins), 300);
}

TEST_F(RunControlsGame, ThePaidContinueGoesOnInTheActItStoppedIn) {
  RunControls* controls = RunControls::Create(true);
  ASSERT_TRUE(RunUntil([controls] { return controls->state() == RunControls::State::Running; }, 8.0));
  ActsManager* acts = engine::FindObjectOfType<ActsManager>();
  ASSERT_NE(acts, nullptr);
  // Left alone the line walks into the bottom wall and the run is over.
  ASSERT_TRUE(RunUntil([controls] { return controls->state() == RunControls::State::Over; }, 20.0));
  const int act = acts->GetCurAct();
  SaveManager::Instance()->SetSaveData("Coins", 300);
  test_support::TapUi(test_support::kPayToContinue);
  EXPECT_EQ(controls->state(), RunControls::State::Running);
  EXPECT_TRUE(UIScreenManager::IsInHUD());
  EXPECT_EQ(UIScreenManager::Continues, 1);
  EXPECT_EQ(Currency::Read(*SaveManager::Instance(), Currency::kCoins), 200)
      << "the first continue costs 100";
  Zombie* head = PlayerLine()->GetHeadZombie();
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->gameObject()->activeInHierarchy());
  EXPECT_TRUE(PlayerLine()->HasShield());
  // The line stands until the first swipe (across its axis: it walked down), then walks on in the same
  // act.
  const engine::Vector3 at = head->transform().position();
  engine::Engine::RunSeconds(1.0);
  EXPECT_NEAR((head->transform().position() - at).magnitude(), 0.0f, 1e-3f);
  Input::KeyTap("left");
  engine::Engine::RunSeconds(1.0);
  EXPECT_LT(head->transform().position().x, at.x - 0.5f);
  EXPECT_EQ(acts->GetCurAct(), act);
}

TEST_F(RunControlsGame, WithoutThePlayersControllerPlayLogsOnceAndStaysOnTheMainScreen) {
  engine::Engine::RunSeconds(4.0);
  engine::GameObject* holder = engine::GameObject::Find(PlayerZombieController::kObjectName);
  ASSERT_NE(holder, nullptr);
  holder->SetActive(false);
  engine::LogCapture log;
  RunControls* controls = RunControls::Create(true);
  engine::Engine::RunFrames(5);
  EXPECT_TRUE(controls->pressedPlay());
  test_support::TapUi(test_support::kPlay);
  int told = 0;
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error && line.text.find("no player controller") != std::string::npos)
      ++told;
  EXPECT_EQ(told, 1) << "two presses, one line";
  EXPECT_EQ(controls->state(), RunControls::State::MainScreen);
  EXPECT_FALSE(UIScreenManager::transitionWipe->activeSelf()) << "no wipe either";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // With the controller back the play button starts the run.
  holder->SetActive(true);
  test_support::TapUi(test_support::kPlay, 30);
  EXPECT_TRUE(UIScreenManager::ActiveScreen() == UIScreenManager::intro.get());
}

TEST_F(RunControlsGame, ThePainterFindsTheFieldAndThePlayersLine) {
  RunControls* controls = RunControls::Create(true);
  ASSERT_TRUE(RunUntil([controls] { return controls->state() == RunControls::State::Running; }, 8.0));
  WorldPainter painter;
  painter.Collect();
  const WorldPainter::Counts& n = painter.counts();
  EXPECT_GT(n.sections, 4);
  EXPECT_GT(n.obstacles, 5);
  EXPECT_EQ(n.playerZombies, 1);
  EXPECT_EQ(n.enemyZombies, 0);
  EXPECT_EQ(n.bullets, 0);
  EXPECT_EQ(n.bombs + n.blasts, 0);
}

}  // namespace
}  // namespace shamble
