// The play field in the running game (the game scene lays the beach out) and `--dump-map`.
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "app/scenes.h"
#include "app/wiring.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/http.h"
#include "field/acts/acts_manager.h"
#include "field/humans/human_behaviour.h"
#include "field/humans/humans_manager.h"
#include "field/map/map_dump.h"
#include "field/map/obstacles_manager.h"
#include "field/pathing/astar_manager.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/map_manager.h"
#include "line/body/humanoid.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/ports.h"
#include "tests/app/game_boot.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// Start-up as the game runs it (a server answering without a date) until the game scene stands.
void StartUpToTheGameScene() {
  test_support::BootPastTheTutorial(5.0);
}

TEST(FieldWiring, TheGameSceneLaysTheBeachOutWithSpawnPointsAndFilledEffectPools) {
  engine::test_support::TempDataDir dir("shamble-field");
  StartUpToTheGameScene();
  ASSERT_NE(engine::SceneManager::GetSceneByName("Game"), nullptr);
  ASSERT_NE(engine::FindObjectOfType<ObstaclesManager>(), nullptr);
  int obstacles = 0;
  for (int x = 0; x < MapManager::MapWidth; ++x)
    for (int y = 0; y < MapManager::MapHeight; ++y)
      obstacles += MapManager::GetTile(x, y) == TileTypes::Obstacle;
  EXPECT_GT(obstacles, 50);
  ASSERT_NE(SpawnerManager::Instance(), nullptr);
  EXPECT_GT(SpawnerManager::Instance()->spawnPoints.size(), 50u);
  EXPECT_NE(SpawnerManager::Instance()->MainCam.get(), nullptr);
  EXPECT_GE(FXManager::GetInactiveInPoolCount("ZombieSpawn"), 1);
  // The human registry knows every pooled body; every body is idle and holds no grid cell.
  HumansManager* humans = HumansManager::Instance();
  ASSERT_NE(humans, nullptr);
  EXPECT_GE(humans->pools.size(), 30u);
  std::size_t bodies = 0;
  for (const HumanoidPool& p : humans->pools) bodies += p.pool->children().size();
  EXPECT_EQ(humans->allHumans.size(), bodies);
  EXPECT_GT(humans->allHumans.size(), 100u);
  // The layout placed the living background near the player's start: the two sunbather kinds and
  // two more of act 0, one body per pool, each holding its own cell; every other body is idle.
  const std::size_t background = humans->activeHumans.size();
  EXPECT_GE(background, 3u);
  EXPECT_LE(background, humans->pools.size());
  bool sunbather = false;
  for (HumanBehaviour* h : humans->activeHumans) {
    const Characters kind = h->GetComponent<Humanoid>()->MyType;
    sunbather |= kind == Characters::SunbatherMale || kind == Characters::SunbatherFemale;
  }
  EXPECT_TRUE(sunbather);
  std::size_t humanCells = 0;
  for (int x = 0; x < MapManager::MapWidth; ++x)
    for (int y = 0; y < MapManager::MapHeight; ++y)
      humanCells += MapManager::GetTile(x, y) == TileTypes::Human;
  EXPECT_LE(humanCells, background);
  // The line's abilities and enemy lines reach the field: nobody in reach far off the beach, and a
  // spawn point.
  EXPECT_EQ(linePorts().humans->TryGrabHuman({-500, 0, -500}, 1.0f), nullptr);
  std::vector<Human*> stunned{nullptr};
  linePorts().humans->TryStunHumans({-500, 0, -500}, 1.0f, 1.0f, stunned);
  EXPECT_TRUE(stunned.empty());
  engine::GameObject* point = nullptr;
  {
    test_support::ScopedFieldDoubles field(fieldPorts());
    field.player.fn.HasPlayerHead = [] { return true; };  // once a run is on, any point of the beach
    point = linePorts().spawning->GetRandomSpawnPoint(false);
  }
  WireGame();  // the doubles' scope put the thin defaults back
  ASSERT_NE(point, nullptr);
  EXPECT_NE(point->GetComponent<SpawnPoint>(), nullptr);
  test_support::ShutTheGame();
}

// The run's schedule in the game scene: the acts manager knows the registry's pools and its pickup
// pools (the coins in the lines manager's container), starts at the hub's player-start-moving
// broadcast and stops at its player-death broadcast.
TEST(FieldWiring, TheActsManagerSpawnsBetweenTheStartOfMovementAndTheDeath) {
  engine::test_support::TempDataDir dir("shamble-acts-wiring");
  StartUpToTheGameScene();
  ActsManager* acts = engine::FindObjectOfType<ActsManager>();
  ASSERT_NE(acts, nullptr);
  ZombieLinesMngr* lines = engine::FindObjectOfType<ZombieLinesMngr>();
  ASSERT_NE(lines, nullptr);
  HumansManager* humans = HumansManager::Instance();
  ASSERT_NE(humans, nullptr);
  EXPECT_EQ(acts->humanoidPools.size(), humans->pools.size());
  EXPECT_EQ(acts->coinsPool.get(), lines->CoinsContainer.get());
  for (engine::GameObject* pool : {acts->coinsPool.get(), acts->brainPool.get(), acts->magnetPool.get(),
                                   acts->boomboxPool.get(), acts->sandCastlesPool.get()}) {
    ASSERT_NE(pool, nullptr);
    EXPECT_GT(pool->childCount(), 0);
  }
  EXPECT_EQ(acts->coinsPool->GetChild(0)->tag(), "Pickup");
  EXPECT_EQ(acts->sandCastlesPool->GetChild(0)->tag(), "SandCastle");
  const std::size_t background = humans->activeHumans.size();
  EXPECT_GE(background, 3u) << "the layout placed the living background";
  EXPECT_FALSE(acts->curPossibleCivilianSpawns.empty());

  auto active = [](engine::GameObject* pool) {
    int n = 0;
    for (engine::GameObject* c : pool->children()) n += c->activeSelf();
    return n;
  };
  engine::Time::setTimeScale(1.0f);  // the main screen's freeze, lifted as the intro does
  GameManager* hub = engine::FindObjectOfType<GameManager>();
  ASSERT_NE(hub, nullptr);
  hub->onEventHappened("PlayerStartMoving");  // as the player's line reports it
  engine::Engine::RunSeconds(16.0);
  const int coins = active(acts->coinsPool.get());
  EXPECT_GE(coins, 4);
  EXPECT_GT(humans->activeHumans.size(), background) << "civilians and initial humans came";
  EXPECT_EQ(acts->GetCurAct(), 0) << "no player's head yet: the act clock stands";

  hub->onEventHappened("PlayerDeath");
  const std::size_t atDeath = humans->activeHumans.size();
  engine::Engine::RunSeconds(10.0);
  EXPECT_EQ(active(acts->coinsPool.get()), coins);
  EXPECT_LE(humans->activeHumans.size(), atDeath);
  test_support::ShutTheGame();
}

TEST(FieldWiring, DumpMapPrintsTheGridAndTheSpawnPoints) {
  engine::test_support::TempDataDir dir("shamble-dump");
  for (const char* mode : {"tutorial", "easy", "block"}) {
    std::ostringstream out;
    ASSERT_EQ(MapDump::Run(out, 7, MapDump::ParseLayout(mode)), 0);
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, std::string("layout ") + mode + ", seed 7");
    for (int row = 0; row < MapManager::MapHeight; ++row) {
      std::getline(in, line);
      ASSERT_EQ(line.size(), 50u) << mode << " row " << row;
      EXPECT_EQ(line.find_first_not_of("01"), std::string::npos);
    }
    std::getline(in, line);
    EXPECT_EQ(line.rfind("spawn points ", 0), 0u);
    std::getline(in, line);
    EXPECT_NE(line.find_first_of("HCPS"), std::string::npos) << line;
  }
  // The same seed gives the same beach; another seed another one.
  std::ostringstream a, b, c;
  MapDump::Run(a, 11, ObstaclesManager::LayoutMode::Block);
  MapDump::Run(b, 11, ObstaclesManager::LayoutMode::Block);
  MapDump::Run(c, 12, ObstaclesManager::LayoutMode::Block);
  EXPECT_EQ(a.str(), b.str());
  EXPECT_NE(a.str().substr(a.str().find('\n')), c.str().substr(c.str().find('\n')));
}

TEST(FieldWiring, LayoutOptionIsChecked) {
  Options o;
  std::string error;
  EXPECT_TRUE(ParseOptions({"--dump-map", "--layout", "block", "--seed", "4"}, o, error)) << error;
  EXPECT_TRUE(o.dumpMap);
  EXPECT_EQ(o.layout, "block");
  Options bad;
  EXPECT_FALSE(ParseOptions({"--dump-map", "--layout", "maze"}, bad, error));
  EXPECT_NE(error.find("tutorial, easy or block"), std::string::npos);
}

}  // namespace
}  // namespace shamble
