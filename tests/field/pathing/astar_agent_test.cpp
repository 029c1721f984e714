/*
 * Checks grid path search at three levels. Plan runs one search straight toward a given cell with
 * a fixed budget, Recalc goes through the agent's own replanning rules, and the AStarManagerTest
 * cases let engine frames drive the agents through AStarManager. The grid is static state inside
 * MapManager, so SetUp restarts it before a test places tiles, and loops that need a fresh grid
 * restart it again themselves. Routes on random grids are compared with Bfs, an independent search
 * over the same kind of moves.
 */
#include "field/pathing/astar_agent.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "field/pathing/astar_manager.h"
#include "field/pathing/astar_search.h"
#include "foundation/field/map_manager.h"
#include "tests/support/engine_test.h"

using namespace shamble;
using engine::GameObject;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Tests that go through Recalc or the manager place the target with SetTarget first, because those
// read the goal from the target object. Tests that use Plan leave the target where it was created,
// since Plan writes goalX and goalY itself.
class AStarTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MapManager::Restart();
    targetObj = GameObject::Create("Target");
  }
  // The grid's y is the world's z, and one cell is one world unit, so cell (10, 30) becomes
  // position (10, 0, 30). The agent sits on a body of its own, which lets a test move or destroy
  // one agent without touching another.
  AStarAgent* MakeAgent(int x, int y) {
    auto* body = GameObject::Create("Body");
    body->transform().setPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
    auto* a = body->AddComponent<AStarAgent>();
    a->target = targetObj;
    return a;
  }
  void SetTarget(int x, int y) {
    targetObj->transform().setPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
  }
  // Reduces the path to coordinate pairs, so that a whole route can be compared in one expectation
  // and the order of the waypoints counts too.
  static Cells PathOf(const AStarAgent& a) {
    Cells c;
    for (const AStarNode& n : a.Path) c.push_back({n.X, n.Y});
    return c;
  }
  // Plans from the agent's cell toward the target with a budget; returns why the search stopped.
  static AStarStatus Plan(AStarAgent& a, int x, int y, int budget) {
    // Goes past Recalc on purpose: Recalc adjusts MaxChecks by its own rule, while here the budget
    // must be exactly the one given. MaxChecks and the goal keep these values after the call.
    a.goalX = x;
    a.goalY = y;
    a.MaxChecks = budget;
    a.ClearPath();
    return a.GeneratePath();
  }
  static void Wall(int x, int y) { MapManager::ChangeTile(TileTypes::Obstacle, x, y); }

  GameObject* targetObj = nullptr;
};

TEST_F(AStarTest, SimpleRoutes) {
  AStarAgent* a = MakeAgent(10, 10);
  EXPECT_EQ(Plan(*a, 10, 10, 25), AStarStatus::Found);
  EXPECT_TRUE(a->IsPathEmpty()) << "standing on the goal: the start is the goal and is never in the path";
  EXPECT_EQ(Plan(*a, 12, 10, 25), AStarStatus::Found);
  EXPECT_EQ(PathOf(*a), (Cells{{11, 10}, {12, 10}}));
  // With false the front waypoint is only read. With true it is dropped first and the new front is
  // returned, so the path 11, 12 answers 12; the next call drops 12 as well and falls back to the
  // agent's own cell.
  EXPECT_EQ(a->GetNextPos(false), (engine::Vector3{11, 0, 10}));
  EXPECT_EQ(a->GetNextPos(true), (engine::Vector3{12, 0, 10}));
  EXPECT_EQ(a->GetNextPos(true), (engine::Vector3{10, 0, 10}))
      << "an empty path gives the agent's own position";
}

TEST_F(AStarTest, BudgetEndsAPartialPathAfterMaxChecksPlusOneExpansions) {
  AStarAgent* a = MakeAgent(2, 10);
  // Straight toward the goal, one step per expansion: 26 expansions reach 26 cells out.
  EXPECT_EQ(Plan(*a, 45, 10, 25), AStarStatus::BudgetReached);
  ASSERT_EQ(a->Path.size(), 26u);
  EXPECT_EQ(a->Path.back().X, 28);
  EXPECT_EQ(Plan(*a, 45, 10, 30), AStarStatus::BudgetReached);
  EXPECT_EQ(a->Path.size(), 31u);
  // The node that ends the budget is the goal itself: a complete route.
  EXPECT_EQ(Plan(*a, 28, 10, 25), AStarStatus::Found);
  EXPECT_EQ(a->Path.size(), 26u);
  EXPECT_EQ(Plan(*a, 29, 10, 25), AStarStatus::BudgetReached);
  EXPECT_EQ(a->Path.back().X, 28);
}

TEST_F(AStarTest, NeverStepsIntoTheLastRow) {
  AStarAgent* a = MakeAgent(10, 30);
  // The goal lies in row 35, the last one, which the search does not enter from below. The path
  // therefore stays partial even with a generous budget, yet it must not be empty.
  Plan(*a, 10, 35, 200);
  ASSERT_FALSE(a->IsPathEmpty());
  for (const AStarNode& n : a->Path) EXPECT_LT(n.Y, 35);
  // Starting in the last row it may still walk along it.
  AStarAgent* top = MakeAgent(5, 35);
  Plan(*top, 8, 35, 25);
  EXPECT_EQ(PathOf(*top), (Cells{{6, 35}, {7, 35}, {8, 35}}));
}

TEST_F(AStarTest, WalledOffGoalInASmallAreaGivesNoPath) {
  // A 3 x 3 room around (20, 20): the open list runs dry before the budget.
  for (int i = 18; i <= 22; ++i) {
    Wall(i, 18);
    Wall(i, 22);
    Wall(18, i);
    Wall(22, i);
  }
  AStarAgent* a = MakeAgent(20, 20);
  EXPECT_EQ(Plan(*a, 30, 20, 25), AStarStatus::NoPath);
  EXPECT_TRUE(a->IsPathEmpty());
}

TEST_F(AStarTest, WalkabilityFollowsTheAvoidFlags) {
  // `straight` tells whether the tile at (11, 10) may be walked on. It lies directly between start
  // and goal: if walkable the path has 2 waypoints, otherwise the shortest detour through a
  // neighbouring row has 4.
  struct Case {
    TileTypes type;
    bool avoidZombies, avoidHumans, straight;
  } cases[] = {
      {TileTypes::Human, false, true, false},     {TileTypes::Human, true, false, true},
      {TileTypes::Zombie, true, false, false},    {TileTypes::Zombie, false, true, true},
      {TileTypes::Pickup, true, true, true},      {TileTypes::Empty, true, true, true},
      {TileTypes::Obstacle, false, false, false},
  };
  for (const Case& c : cases) {
    MapManager::Restart();
    MapManager::ChangeTile(c.type, 11, 10);
    AStarAgent* a = MakeAgent(10, 10);
    a->AvoidZombies(c.avoidZombies);
    a->AvoidHumans(c.avoidHumans);
    Plan(*a, 12, 10, 25);
    ASSERT_FALSE(a->IsPathEmpty());
    EXPECT_EQ(a->Path.size() == 2, c.straight)
        << static_cast<int>(c.type) << " " << c.avoidZombies << c.avoidHumans;
    // Removes the agent within the round, so that the next one starts with a fresh grid and an
    // agent whose flags are untouched.
    engine::Object::DestroyImmediate(a->gameObject());
  }
}

TEST_F(AStarTest, StartOutsideTheGridGivesAnEmptyPathWithoutTouchingTheGrid) {
  engine::LogCapture log;
  // One start beyond each edge: valid columns run from 0 to 49 and valid rows from 0 to 35, so 50
  // and 36 are the first values too large. The goal (10, 10) is inside, which leaves the start as
  // the reason for NoPath.
  for (auto [x, y] : Cells{{-1, 10}, {50, 3}, {10, -1}, {10, 36}}) {
    AStarAgent* a = MakeAgent(x, y);
    EXPECT_EQ(Plan(*a, 10, 10, 25), AStarStatus::NoPath) << x << "," << y;
    EXPECT_TRUE(a->IsPathEmpty()) << x << "," << y;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AStarTest, RecalcWidensTheBudgetForAnUnchangedGoal) {
  SetTarget(40, 10);
  AStarAgent* a = MakeAgent(10, 10);
  // The goal is set to the target's cell in advance, so that the very first Recalc already sees an
  // unchanged goal and widens the budget from 25 to 26.
  a->goalX = 40;
  a->goalY = 10;
  std::vector<int> budgets;
  for (int i = 0; i < 7; ++i) {
    a->Recalc(true);
    budgets.push_back(a->MaxChecks);
  }
  // Each forced search toward the same goal adds one, up to a ceiling of 30. Moving the target by
  // a single cell brings the budget back to 25.
  EXPECT_EQ(budgets, (std::vector<int>{26, 27, 28, 29, 30, 30, 30}));
  SetTarget(41, 10);
  a->Recalc(true);
  EXPECT_EQ(a->MaxChecks, 25);
  EXPECT_EQ(a->goalX, 41);
}

TEST_F(AStarTest, RecalcSearchesOnlyWhenThePathRunsOutOrWhenForced) {
  SetTarget(13, 10);
  AStarAgent* a = MakeAgent(10, 10);
  Plan(*a, 13, 10, 25);
  ASSERT_EQ(a->Path.size(), 3u);
  // Without force: the reached waypoint is dropped and the rest is kept.
  SetTarget(10, 20);
  a->Recalc(false);
  EXPECT_EQ(PathOf(*a), (Cells{{12, 10}, {13, 10}})) << "the old path is walked even toward a new goal";
  a->Recalc(true);
  ASSERT_FALSE(a->IsPathEmpty());
  EXPECT_EQ(a->Path.front().X, 10);
  EXPECT_EQ(a->Path.back().Y, 20);
}

// Shortest distances by breadth-first search under the same moves (no step up into the last row).
int Bfs(int sx, int sy, int gx, int gy) {
  constexpr int W = MapManager::MapWidth, H = MapManager::MapHeight;
  // Serves as the visited mark too: -1 means not reached yet, and a cell is written once, when it
  // is queued.
  std::vector<int> d(W * H, -1);
  std::deque<std::pair<int, int>> q{{sx, sy}};
  d[sy * W + sx] = 0;
  while (!q.empty()) {
    auto [x, y] = q.front();
    q.pop_front();
    if (x == gx && y == gy) return d[y * W + x];
    const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
    // The last entry stops at y = H - 3, so a step up ends at row H - 2 = 34 at most and row 35 is
    // not entered. These flags must be tested before the distance lookup, because a neighbour
    // beyond the edge would index outside `d`.
    const bool ok[4] = {x > 0, x<W - 1, y> 0, y < H - 2};
    for (int n = 0; n < 4; ++n) {
      if (!ok[n] || d[ny[n] * W + nx[n]] >= 0 || !MapManager::IsTileValid(nx[n], ny[n], false, false))
        continue;
      d[ny[n] * W + nx[n]] = d[y * W + x] + 1;
      q.push_back({nx[n], ny[n]});
    }
  }
  return -1;
}

TEST_F(AStarTest, CompleteRoutesAreShortestAndWalkableOnRandomGrids) {
  // The fixed seed makes a failing round come back on the next run, and the round number in the
  // messages says which one it was.
  std::mt19937 rng(7);
  AStarAgent* a = MakeAgent(0, 0);
  for (int round = 0; round < 200; ++round) {
    MapManager::Restart();
    for (int k = 0; k < 500; ++k) Wall(rng() % 50, rng() % 36);
    // Rows are drawn from 0 to 34, which keeps both start and goal out of the last row and its
    // special rule.
    int sx = rng() % 50, sy = rng() % 35, gx = rng() % 50, gy = rng() % 35;
    // Only the start is cleared of a wall. The goal may lie under one, and Bfs then gives -1
    // unless start and goal are the same cell, so unreachable goals are covered as well.
    MapManager::ChangeTile(TileTypes::Empty, sx, sy);
    a->gameObject()->transform().setPosition({static_cast<float>(sx), 0, static_cast<float>(sy)});
    // 5000 is well above the 1800 cells of the grid, so the budget is not meant to end a search
    // here: the answer should be Found or NoPath.
    const AStarStatus status = Plan(*a, gx, gy, 5000);
    const int best = Bfs(sx, sy, gx, gy);
    if (best < 0) {
      EXPECT_EQ(status, AStarStatus::NoPath) << "round " << round;
      EXPECT_TRUE(a->IsPathEmpty());
      continue;
    }
    EXPECT_EQ(status, AStarStatus::Found) << "round " << round;
    ASSERT_EQ(static_cast<int>(a->Path.size()), best) << "round " << round;
    // Follows the route from the start: each waypoint must be one of the four neighbours of the
    // one before it. When start and goal coincide, `best` is 0 and the loop has nothing to visit.
    int px = sx, py = sy;
    for (const AStarNode& n : a->Path) {
      EXPECT_EQ(std::abs(n.X - px) + std::abs(n.Y - py), 1);
      EXPECT_TRUE(MapManager::IsTileValid(n.X, n.Y, false, false));
      px = n.X;
      py = n.Y;
    }
    if (best > 0) {
      EXPECT_EQ(std::make_pair(px, py), std::make_pair(gx, gy));
    }
  }
}

class AStarManagerTest : public AStarTest {};

TEST_F(AStarManagerTest, AgentsJoinOnTheirFirstFrameAndLeaveWhenDestroyed) {
  SetTarget(15, 10);
  AStarAgent* a = MakeAgent(10, 10);
  AStarAgent* b = MakeAgent(20, 10);
  AStarAgent* ui = MakeAgent(5, 5);
  // An agent in UI mode must not join the manager's list, and destroying it later must leave that
  // list alone.
  ui->bUIMode = true;
  engine::Engine::RunFrames(1);
  AStarManager* m = AStarManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->agents(), (std::vector<AStarAgent*>{a, b}));
  EXPECT_TRUE(a->IsStarted());
  engine::Object::Destroy(a->gameObject());
  engine::Engine::RunFrames(2);  // the manager's loop must not reach the destroyed agent
  EXPECT_EQ(m->agents(), (std::vector<AStarAgent*>{b}));
  engine::Object::Destroy(ui->gameObject());
  engine::Engine::RunFrames(1);
  EXPECT_EQ(m->agents().size(), 1u);
}

TEST_F(AStarManagerTest, FirstPlanIsMadeEvenForAStoppedAgentAndRestartStopsEveryAgent) {
  SetTarget(14, 10);
  AStarAgent* a = MakeAgent(10, 10);
  // Stopped before its first frame, the agent still receives its first plan: from x = 10 to 14,
  // four waypoints.
  a->Stop();
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(a->IsStarted());
  EXPECT_EQ(a->Path.size(), 4u);
  AStarAgent* b = MakeAgent(20, 20);
  engine::Engine::RunFrames(1);
  // Shows that b was running beforehand, so the flag checked below must come from the manager's
  // Restart.
  EXPECT_FALSE(b->bStopped);
  AStarManager::Instance()->Restart();
  EXPECT_TRUE(a->bStopped && b->bStopped);
  EXPECT_TRUE(a->IsPathEmpty() && b->IsPathEmpty());
}

TEST_F(AStarManagerTest, UpdateReplansWhenStandingOnTheNextWaypointAndSkipsDisabledAgents) {
  SetTarget(12, 10);
  AStarAgent* a = MakeAgent(10, 10);
  engine::Engine::RunFrames(1);
  ASSERT_EQ(PathOf(*a), (Cells{{11, 10}, {12, 10}}));
  // The walker moves the body onto its waypoint; the next frame plans afresh from there.
  a->gameObject()->transform().setPosition({11, 0, 10});
  SetTarget(11, 14);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(a->goalY, 14);
  EXPECT_EQ(a->Path.back().Y, 14);
  a->setEnabled(false);
  SetTarget(30, 30);
  // The path is emptied by hand while the target has moved away, so a plan made for the disabled
  // agent would show up as a non-empty path.
  a->ClearPath();
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(a->IsPathEmpty()) << "a disabled agent is skipped";
}

TEST_F(AStarManagerTest, TargetOutsideTheGridIsNotPlannedByTheManager) {
  // Column 60 is beyond the last column, 49. The manager leaves the agent unstarted, whereas
  // Recalc searches anyway and its budget of 25 gives 26 waypoints, ending inside the grid.
  SetTarget(60, 10);
  AStarAgent* a = MakeAgent(10, 10);
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(a->IsStarted());
  // The owner's own Recalc still searches toward it: a partial path.
  a->Recalc(true);
  EXPECT_EQ(a->Path.size(), 26u);
}

}  // namespace
