// The player's line and the play field as the running game wires them: what the acts, the line's
// contacts and the field's components reach in the assembled game scene.
#include <gtest/gtest.h>

#include "app/run_controls.h"
#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/presentation/particles.h"
#include "field/acts/acts_manager.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/airstrike/bomb.h"
#include "field/effects/particle_burst.h"
#include "field/pickups/limbo.h"
#include "field/ports.h"
#include "foundation/save/save_manager.h"
#include "line/body/zombie.h"
#include "line/control/ai_zombie_controller.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_line.h"
#include "screens/navigation/ui_screen_manager.h"
#include "tests/app/game_boot.h"
#include "tests/app/ui_taps.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using engine::Input;

class LineFieldWiring : public ::testing::Test {
 protected:
  void SetUp() override { test_support::BootPastTheTutorial(); }
  void TearDown() override { test_support::ShutTheGame(); }
  static ZombieLine* PlayerLine() {
    auto* mngr = engine::FindObjectOfType<ZombieLinesMngr>();
    ZombieController* c = mngr ? mngr->PlayerController() : nullptr;
    return c ? c->MyLine.get() : nullptr;
  }
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  static int FallingBombs(const AirStrikeManager& strikes) {
    int n = 0;
    for (const auto& ref : strikes.Bombs)
      if (Bomb* b = ref.get(); b && b->gameObject()->activeSelf()) ++n;
    return n;
  }
  engine::test_support::TempDataDir dir{"shamble-line-field"};
};

TEST_F(LineFieldWiring, AContinueStopsTheAirStrikesOfTheDeadRun) {
  RunControls* controls = RunControls::Create(true);
  engine::Engine::RunSeconds(4.5);  // the splash, then the play button and the wipe
  ASSERT_EQ(controls->state(), RunControls::State::Running);
  AirStrikeManager* strikes = engine::FindObjectOfType<AirStrikeManager>();
  ASSERT_NE(strikes, nullptr);
  ASSERT_TRUE(RunUntil([] { return UIScreenManager::IsInHUD(); }, 10.0));  // the acts are spawning
  strikes->DropAirStrike();
  EXPECT_TRUE(strikes->bActive);
  EXPECT_GT(FallingBombs(*strikes) + strikes->RunningStrikes(), 0);
  ASSERT_TRUE(RunUntil([controls] { return controls->state() == RunControls::State::Over; }, 20.0));
  ASSERT_TRUE(strikes->bActive);                       // the dead run's bombs are still being updated
  SaveManager::Instance()->SetSaveData("Coins", 300);  // the continue costs 100
  test_support::TapUi(test_support::kPayToContinue);
  ASSERT_EQ(controls->state(), RunControls::State::Running);
  // The continued line walks on with its first swipe, and the spawning starts again.
  Input::KeyTap("left");
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(strikes->bActive);
  EXPECT_EQ(strikes->RunningStrikes(), 0);
  EXPECT_EQ(FallingBombs(*strikes), 0);
}

TEST_F(LineFieldWiring, TheBackKeyDoesNothingDuringARunNorOnItsGameOverButQuitsFromTheMainScreen) {
  RunControls* controls = RunControls::Create(true);
  engine::Engine::RunSeconds(4.5);  // the splash, then the play button and the wipe
  ASSERT_TRUE(RunUntil([] { return UIScreenManager::IsInHUD(); }, 10.0));  // the intro is over
  Input::KeyTap("escape");
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(engine::Engine::exitRequested()) << "during the run";
  ASSERT_TRUE(RunUntil([controls] { return controls->state() == RunControls::State::Over; }, 20.0));
  EXPECT_TRUE(UIScreenManager::IsInGameOver());
  Input::KeyTap("escape");
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(engine::Engine::exitRequested()) << "on the game over";
}

TEST_F(LineFieldWiring, TheBackKeyQuitsFromTheMainScreen) {
  RunControls* controls = RunControls::Create(false);
  engine::Engine::RunSeconds(4.0);
  ASSERT_EQ(controls->state(), RunControls::State::MainScreen);
  Input::KeyTap("escape");
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(engine::Engine::exitRequested());
}

// The enemy lines' look-ahead sees the beach's limbo obstacles (and dances under them), while the
// shield's overlap test and the player's arrows, which search the obstacles' layer, do not.
TEST_F(LineFieldWiring, TheEnemyLookAheadSeesTheShippedLimboObstaclesOffTheObstaclesLayer) {
  engine::Engine::RunSeconds(4.0);
  // What an enemy line's look-ahead casts against: its obstacle mask and the limbo bars' layer.
  const int seen =
      engine::LayerMask::GetMask("AIZombie", "DeathZone", "BombExplosion", AIZombieController::kLimboLayer);
  const std::vector<Limbo*> limbos = engine::FindObjectsOfType<Limbo>();
  ASSERT_FALSE(limbos.empty());
  const int deathZone = engine::LayerMask::NameToLayer("DeathZone");
  for (Limbo* limbo : limbos) {
    engine::GameObject* bar = limbo->gameObject();
    SCOPED_TRACE(bar->name());
    EXPECT_EQ(bar->tag(), "Limbo");
    EXPECT_NE(bar->layer(), deathZone);
    EXPECT_TRUE((seen >> bar->layer()) & 1);
  }
}

// Each limbo obstacle of the beach bursts when a line's head dances under it; a head that walks
// upright, or a follower, starts nothing.
TEST_F(LineFieldWiring, ALimboObstacleBurstsWhenTheDancingHeadComesUnderIt) {
  RunControls* controls = RunControls::Create(true);
  engine::Engine::RunSeconds(4.5);  // the splash, then the play button and the wipe
  ASSERT_EQ(controls->state(), RunControls::State::Running);
  ASSERT_TRUE(RunUntil([] { return UIScreenManager::IsInHUD(); }, 10.0));
  const std::vector<Limbo*> limbos = engine::FindObjectsOfType<Limbo>();
  ASSERT_FALSE(limbos.empty());
  for (Limbo* limbo : limbos) {
    auto* burst = limbo->GetComponent<particleBurst>();
    ASSERT_NE(burst, nullptr) << limbo->gameObject()->name();
    ASSERT_NE(burst->_particleSystem.get(), nullptr);
    EXPECT_FALSE(burst->_particleSystem->isPlaying());
  }
  ZombieLine* line = PlayerLine();
  ASSERT_NE(line, nullptr);
  Zombie* head = line->GetHeadZombie();
  ASSERT_NE(head, nullptr);
  EXPECT_FALSE(fieldPorts().player->IsLimboingHead(head->gameObject()));
  line->Limbo();
  ASSERT_TRUE(head->IsLimboing());
  EXPECT_TRUE(fieldPorts().player->IsLimboingHead(head->gameObject()));
  EXPECT_FALSE(fieldPorts().player->IsLimboingHead(nullptr));
  // The bar comes to the dancing head: its trigger meets the head's body.
  Limbo* bar = limbos.front();
  bar->transform().setPosition(head->transform().position());
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(bar->GetComponent<particleBurst>()->_particleSystem->isPlaying());
}

}  // namespace
}  // namespace shamble
