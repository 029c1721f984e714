// `--play`: the running game presses play on the main screen, and after the intro the player's line
// walks.
#include <gtest/gtest.h>

#include "app/run_controls.h"
#include "app/scenes.h"
#include "app/wiring.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/http.h"
#include "field/registry_ports.h"
#include "foundation/core/game_broadcasts.h"
#include "line/body/humanoid.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

TEST(PlayWiring, PlayRaisesTheHeadAndAfterTheIntroWalksTheLineDownBehindTheCamera) {
  engine::test_support::TempDataDir dir("shamble-play");
  test_support::BootPastTheTutorial();
  RunControls::Create(true);  // as --play does
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(PlayerZombieController::playerZombie(), nullptr);  // the splash still shows
  EXPECT_FALSE(fieldPorts().player->HasPlayerHead());
  engine::Engine::RunSeconds(3.0);
  PlayerZombieController* c = PlayerZombieController::playerZombie();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->name(), "PlayerControls");
  Humanoid* head = c->HeadBody();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->MyType, Characters::Civilian);      // a fresh save
  EXPECT_TRUE(fieldPorts().player->HasPlayerHead());  // the spawning sees the run
  EXPECT_GT(engine::Time::timeScale(), 0.0f);         // the main screen stepped aside
  // The intro counts down before the line walks.
  engine::Engine::RunSeconds(3.5);
  const engine::Vector3 from = head->transform().position();
  const engine::Vector3 camFrom = c->MyCameraContainer->transform().position();
  engine::Engine::RunSeconds(1.0);
  const engine::Vector3 to = head->transform().position();
  EXPECT_EQ(c->nextDir, MoveDir::Down);
  EXPECT_LT(to.z, from.z - 1.0f);
  EXPECT_FLOAT_EQ(to.x, from.x);
  // The camera rides on the head.
  EXPECT_NEAR(c->MyCameraContainer->transform().position().z - camFrom.z, to.z - from.z, 1e-3f);
  EXPECT_EQ(c->MyLine->GetHeadZombie(), head->zombie.get());
  // Left alone, the line walks off the bottom of the beach into its wall and the run ends there.
  int deaths = 0;
  GameBroadcasts::onPlayerDeath.Add([&deaths] { ++deaths; });
  engine::Engine::RunSeconds(15.0);
  EXPECT_EQ(deaths, 1);
  EXPECT_GT(head->transform().position().z, -1.5f) << "it died at the wall, one cell past the grid";
  test_support::ShutTheGame();
}

}  // namespace
}  // namespace shamble
