/*
 * Checks the static grid of 50 by 36 cells that records what stands where. World coordinates are
 * rounded to cells, and a cell has a kind and, if a body claimed it, an occupant. ChangeTile
 * writes the kind outright, while ChangeTileHumanoid is a claim that succeeds only on a cell free
 * of obstacles and other bodies. Bodies release cells with an Empty claim or all at once with
 * ClearTileFromHumanoid, and Restart empties the grid. PrintMap dumps the kinds as digits to a
 * file in the data folder.
 */
#include "foundation/field/map_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/paths.h"
#include "tests/support/temp_data_dir.h"

using namespace shamble;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The grid is reached through static calls and belongs to no object made here, so it is emptied
// before every test to keep one test's cells out of the next.
class MapManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    MapManager::Restart();
  }
  void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(MapManagerTest, CellRoundingSendsHalvesToTheEvenNeighbour) {
  // A half goes to the even side: 2.5 gives 2 but 3.5 gives 4. At the far edges this matters,
  // because 49.5 gives 50 and 35.5 gives 36, both one past the last valid cell.
  struct Case {
    float world;
    int cell;
  } cases[] = {{0.5f, 0},  {1.5f, 2},  {2.5f, 2},    {3.5f, 4},   {-0.5f, 0},  {-1.5f, -2},
               {0.49f, 0}, {0.51f, 1}, {2.4999f, 2}, {48.5f, 48}, {49.5f, 50}, {35.5f, 36}};
  for (auto c : cases) EXPECT_EQ(MapManager::CellCoord(c.world), c.cell) << c.world;
}

// Far-off coordinates (a wild authored position, a body flung away) and NaN give a cell far outside
// the grid; converting them to int directly would be undefined.
TEST_F(MapManagerTest, FarOffAndNotANumberCoordinatesGiveCellsOutsideTheGrid) {
  const float far[] = {1.0e30f,
                       -1.0e30f,
                       3.0e9f,
                       -3.0e9f,
                       std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  for (float w : far) {
    const int cell = MapManager::CellCoord(w);
    EXPECT_TRUE(MapManager::IsOutOfBounds(cell, 0)) << w;
    // Staying below half the int range means that adding or subtracting two such cells cannot
    // overflow.
    EXPECT_LT(std::abs(cell), std::numeric_limits<int>::max() / 2) << w << ": room for cell arithmetic";
  }
  // A large but convertible coordinate keeps its exact cell; only the extreme ones are replaced.
  EXPECT_EQ(MapManager::CellCoord(999999.0f), 999999);
}

TEST_F(MapManagerTest, Bounds) {
  EXPECT_EQ(MapManager::MapWidth, 50);
  EXPECT_EQ(MapManager::MapHeight, 36);
  EXPECT_FALSE(MapManager::IsOutOfBounds(0, 0));
  // The largest valid cell is one less than the size on each axis.
  EXPECT_FALSE(MapManager::IsOutOfBounds(49, 35));
  EXPECT_TRUE(MapManager::IsOutOfBounds(50, 0));
  EXPECT_TRUE(MapManager::IsOutOfBounds(0, 36));
  EXPECT_TRUE(MapManager::IsOutOfBounds(-1, 0));
  EXPECT_TRUE(MapManager::IsOutOfBounds(0, -1));
}

TEST_F(MapManagerTest, WalkabilityByCellKind) {
  // One cell of each kind in row 1; x = 5 is left empty for the last case.
  MapManager::ChangeTile(TileTypes::Human, 1, 1);
  MapManager::ChangeTile(TileTypes::Zombie, 2, 1);
  MapManager::ChangeTile(TileTypes::Obstacle, 3, 1);
  MapManager::ChangeTile(TileTypes::Pickup, 4, 1);
  // Each flag bars only its own kind: avoidZombies closes x = 2 and avoidHumans closes x = 1. An
  // obstacle is closed even with both flags off, while pickups and empty cells are open even with
  // both on.
  struct Case {
    int x;
    bool avoidZombies, avoidHumans, valid;
  } cases[] = {
      {1, true, false, true},   {1, false, true, false}, {2, true, false, false}, {2, false, true, true},
      {3, false, false, false}, {3, true, true, false},  {4, true, true, true},   {5, true, true, true},
  };
  for (auto c : cases)
    EXPECT_EQ(MapManager::IsTileValid(c.x, 1, c.avoidZombies, c.avoidHumans), c.valid)
        << "x " << c.x << " avoidZombies " << c.avoidZombies << " avoidHumans " << c.avoidHumans;
}

TEST_F(MapManagerTest, ClaimRuleKeepsBodiesOffEachOtherAndOffObstacles) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  MapManager::ChangeTileHumanoid(TileTypes::Human, a, 5, 5);
  EXPECT_EQ(MapManager::GetTile(5, 5), TileTypes::Human);
  EXPECT_EQ(MapManager::GetOccupant(5, 5), a);

  MapManager::ChangeTileHumanoid(TileTypes::Zombie, b, 5, 5);  // held by a
  EXPECT_EQ(MapManager::GetTile(5, 5), TileTypes::Human);
  EXPECT_EQ(MapManager::GetOccupant(5, 5), a);
  MapManager::ChangeTileHumanoid(TileTypes::Empty, b, 5, 5);  // b cannot free a's cell either
  EXPECT_EQ(MapManager::GetOccupant(5, 5), a);

  // The holder may change the kind in place, without releasing the cell first. Writing Empty then
  // drops the kind and the occupant together, which is what lets b in below.
  MapManager::ChangeTileHumanoid(TileTypes::Zombie, a, 5, 5);  // its own cell
  EXPECT_EQ(MapManager::GetTile(5, 5), TileTypes::Zombie);
  MapManager::ChangeTileHumanoid(TileTypes::Empty, a, 5, 5);  // released
  EXPECT_EQ(MapManager::GetTile(5, 5), TileTypes::Empty);
  EXPECT_EQ(MapManager::GetOccupant(5, 5), nullptr);
  MapManager::ChangeTileHumanoid(TileTypes::Zombie, b, 5, 5);
  EXPECT_EQ(MapManager::GetOccupant(5, 5), b);

  // This obstacle has no occupant, so the claim rule must look at the kind as well. Otherwise a
  // could erase it with Empty or stand on it.
  MapManager::ChangeTile(TileTypes::Obstacle, 6, 6);
  MapManager::ChangeTileHumanoid(TileTypes::Empty, a, 6, 6);
  MapManager::ChangeTileHumanoid(TileTypes::Human, a, 6, 6);
  EXPECT_EQ(MapManager::GetTile(6, 6), TileTypes::Obstacle);
  EXPECT_EQ(MapManager::GetOccupant(6, 6), nullptr);
}

TEST_F(MapManagerTest, DestroyedOccupantCountsAsNone) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  MapManager::ChangeTileHumanoid(TileTypes::Human, a, 7, 7);
  // The cell is not released first. What a left behind must not block b, or every body destroyed
  // without cleanup would close a cell until the next restart.
  engine::Object::DestroyImmediate(a);
  EXPECT_EQ(MapManager::GetOccupant(7, 7), nullptr);
  MapManager::ChangeTileHumanoid(TileTypes::Zombie, b, 7, 7);
  EXPECT_EQ(MapManager::GetOccupant(7, 7), b);
  EXPECT_EQ(MapManager::GetTile(7, 7), TileTypes::Zombie);
}

TEST_F(MapManagerTest, ClearFreesOnlyTheBodysCells) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // One body holds the two opposite corners, so a sweep that stopped short of the last row or
  // column would be caught.
  MapManager::ChangeTileHumanoid(TileTypes::Human, a, 0, 0);
  MapManager::ChangeTileHumanoid(TileTypes::Human, a, 49, 35);
  MapManager::ChangeTileHumanoid(TileTypes::Zombie, b, 1, 0);
  MapManager::ChangeTile(TileTypes::Zombie, 2, 0);  // the player's start cell: no occupant
  // Cells are matched by occupant, not by kind: b's zombie cell and the unoccupied one at (2, 0)
  // both stay.
  MapManager::ClearTileFromHumanoid(a);
  EXPECT_EQ(MapManager::GetTile(0, 0), TileTypes::Empty);
  EXPECT_EQ(MapManager::GetTile(49, 35), TileTypes::Empty);
  EXPECT_EQ(MapManager::GetOccupant(49, 35), nullptr);
  EXPECT_EQ(MapManager::GetTile(1, 0), TileTypes::Zombie);
  EXPECT_EQ(MapManager::GetOccupant(1, 0), b);
  EXPECT_EQ(MapManager::GetTile(2, 0), TileTypes::Zombie);
}

// Cells outside the grid are never written; the typed writes and the walk test log an error, the claim
// stays silent.
TEST_F(MapManagerTest, OutOfGridCellsAreIgnored) {
  GameObject* a = GameObject::Create("a");
  // A snapshot of the whole grid, so that a stray write landing in some valid cell would also be
  // noticed.
  const std::string before = MapManager::MapText();
  LogCapture cap;
  // The first four step just past one edge each; the last is far out on both axes.
  for (auto [x, y] : {std::pair{50, 0}, {0, 36}, {-1, 0}, {0, -1}, {1000, 1000}}) {
    MapManager::ChangeTile(TileTypes::Obstacle, x, y);
    EXPECT_FALSE(MapManager::IsTileValid(x, y, false, false));
    MapManager::ChangeTileHumanoid(TileTypes::Human, a, x, y);
    EXPECT_EQ(MapManager::GetTile(x, y), TileTypes::Empty);
    EXPECT_EQ(MapManager::GetOccupant(x, y), nullptr);
  }
  // Five cells times the two calls that log, ChangeTile and IsTileValid. The claim and both reads
  // add nothing.
  EXPECT_EQ(cap.Count(LogLevel::Error), 10);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "MapManager.ChangeTile: cell (50, 0) is outside the grid"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "MapManager.IsTileValid: cell (-1, 0) is outside the grid"));
  EXPECT_EQ(MapManager::MapText(), before);
}

TEST_F(MapManagerTest, RestartEmptiesEverything) {
  GameObject* a = GameObject::Create("a");
  MapManager::ChangeTile(TileTypes::Obstacle, 3, 3);
  MapManager::ChangeTileHumanoid(TileTypes::Human, a, 4, 4);
  // Removes obstacles too, which no body's claim or release can do.
  MapManager::Restart();
  EXPECT_EQ(MapManager::GetTile(3, 3), TileTypes::Empty);
  EXPECT_EQ(MapManager::GetTile(4, 4), TileTypes::Empty);
  EXPECT_EQ(MapManager::GetOccupant(4, 4), nullptr);
}

TEST_F(MapManagerTest, PrintMapWritesTheDigitGridLargestYFirst) {
  // Must exist before PrintMap runs, because the dump goes to the data folder current at that
  // moment.
  engine::test_support::TempDataDir dir("shamble_map_test");
  // Two opposite corners with different digits, 1 for the obstacle and 3 for the zombie, so a
  // flipped or transposed dump cannot match.
  MapManager::ChangeTile(TileTypes::Obstacle, 0, 35);  // top-left of the dump
  MapManager::ChangeTile(TileTypes::Zombie, 49, 0);    // bottom-right
  LogCapture cap;
  MapManager::PrintMap();
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "PATH: " + dir.string()));
  std::string text;
  ASSERT_TRUE(engine::Paths::ReadFile(dir.string() + "/mapthingy.json", text));
  std::string expected;
  // Rows run from y = 35 down to 0 and x runs left to right; every row ends in a newline, the last
  // one included.
  for (int y = 35; y >= 0; --y) {
    std::string row(50, '0');
    if (y == 35) row[0] = '1';
    if (y == 0) row[49] = '3';
    expected += row + "\n";
  }
  EXPECT_EQ(text, expected);

  MapManager::Restart();
  MapManager::PrintMap();  // replaces the earlier file
  ASSERT_TRUE(engine::Paths::ReadFile(dir.string() + "/mapthingy.json", text));
  std::string empty;
  for (int y = 0; y < 36; ++y) empty += std::string(50, '0') + "\n";
  EXPECT_EQ(text, empty);
}

}  // namespace

namespace {

TEST_F(MapManagerTest, PrintMapIntoAMissingFolderReportsTheFailure) {
  engine::test_support::TempDataDir dir("shamble_map_test");
  // A data folder that cannot exist: its path is taken by a file.
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(dir.string() + "/taken", "x"));
  engine::Paths::SetDataDir(dir.string() + "/taken");
  LogCapture cap;
  // The failure reaches the caller as false and the log as an error, so neither has to be inferred
  // from the absent file.
  EXPECT_FALSE(MapManager::PrintMap());
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "could not write"));
}

}  // namespace
