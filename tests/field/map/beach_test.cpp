// The authored beach (assets/beach.json) in every layout mode over many seeds: it loads cleanly and
// gives a fair beach, every open cell reachable and every spawn point on open sand.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/random.h"
#include "field/map/beach_builder.h"
#include "field/map/obstacles_manager.h"
#include "field/map/tile_area.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/util/math_helpers.h"
#include "tests/support/engine_test.h"

using namespace shamble;

namespace {

// The parameter is the layout mode, so the test body runs once for each mode listed at the
// instantiation below.
class AuthoredBeachTest : public engine::test_support::EngineTest,
                          public ::testing::WithParamInterface<ObstaclesManager::LayoutMode> {};

// Open cells below the last row (which walkers never enter) that 4-neighbour steps cannot reach
// from the first open one.
int UnreachableOpenCells() {
  // H is one less than the map height, which leaves the last row out of both the count and the
  // search. Cells are indexed as y * W + x.
  constexpr int W = MapManager::MapWidth, H = MapManager::MapHeight - 1;
  std::vector<bool> seen(W * H);
  int open = 0, startX = -1, startY = -1;
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H; ++y)
      if (MapManager::GetTile(x, y) != TileTypes::Obstacle) {
        ++open;
        // The scan goes column by column, so the search starts from the lowest open cell of the
        // leftmost column that has one; -1 marks that none was found yet.
        if (startX < 0) startX = x, startY = y;
      }
  std::deque<std::pair<int, int>> q{{startX, startY}};
  seen[startY * W + startX] = true;
  int reached = 0;
  while (!q.empty()) {
    auto [x, y] = q.front();
    q.pop_front();
    ++reached;
    // The two arrays are read in pairs: left, right, down, up. Diagonals are left out, so two open
    // areas that meet only at a corner count as separate.
    const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
    for (int n = 0; n < 4; ++n) {
      if (nx[n] < 0 || ny[n] < 0 || nx[n] >= W || ny[n] >= H || seen[ny[n] * W + nx[n]]) continue;
      if (MapManager::GetTile(nx[n], ny[n]) == TileTypes::Obstacle) continue;
      // Marked when queued, not when taken out. Otherwise a cell with two reached neighbours could
      // be queued twice, and reached would count it twice.
      seen[ny[n] * W + nx[n]] = true;
      q.push_back({nx[n], ny[n]});
    }
  }
  // With 100 open cells, 3 of them walled in away from the start, 97 are reached and the result is
  // 3.
  return open - reached;
}

TEST_P(AuthoredBeachTest, EveryLayoutIsCleanConnectedAndWellStocked) {
  // Starts before the build, so the first assertion covers loading as well. The text streamed
  // after an assertion is evaluated only on failure, when there is a line to show.
  engine::LogCapture log;
  ObstaclesManager* m = BeachBuilder::Build(engine::GameObject::Create("Field"));
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << log.lines().front().text;
  std::map<int, int> fewestOfKind;
  // One manager is laid out forty times in a row, so the test also covers laying a new map over an
  // old one.
  for (int seed = 1; seed <= 40; ++seed) {
    // Two separate generators are in use. Seeding both makes a layout repeatable from the seed
    // printed in a failure.
    engine::Random::InitState(seed);
    MathHelpers::Seed(static_cast<std::uint32_t>(seed));
    m->forcedLayout = GetParam();
    m->SetUpMap();
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << "seed " << seed;
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0) << "seed " << seed << ": " << log.lines().back().text;
    EXPECT_EQ(UnreachableOpenCells(), 0) << "seed " << seed << "\n" << MapManager::MapText();
    std::map<int, int> kinds;
    const auto& points = SpawnerManager::Instance()->spawnPoints;
    for (auto& p : points) {
      engine::Vector3 v = p->transform().position();
      int x = MapManager::CellCoord(v.x), y = MapManager::CellCoord(v.z);
      ASSERT_FALSE(MapManager::IsOutOfBounds(x, y));
      EXPECT_LT(y, MapManager::MapHeight - 1) << "a point in the last row cannot be walked to";
      EXPECT_EQ(MapManager::GetTile(x, y), TileTypes::Empty) << "point on an obstacle at " << x << "," << y;
      // The flags are bits and one point may carry several: flags of 6 count under both 2 and 4.
      for (int bit : {1, 2, 4, 8}) kinds[bit] += (p->m_Flags & bit) != 0;
    }
    // The first seed sets the value. Starting from the map's default of 0, the minimum would stay
    // 0. Counts of 34, 31 and 40 leave 31.
    for (int bit : {1, 2, 4, 8})
      fewestOfKind[bit] = seed == 1 ? kinds[bit] : std::min(fewestOfKind[bit], kinds[bit]);
  }
  // These bounds hold for the poorest of the forty maps, not for the average.
  EXPECT_GE(fewestOfKind[SpawnPoint::Human], 30);
  EXPECT_GE(fewestOfKind[SpawnPoint::Coin], 30);
  EXPECT_GE(fewestOfKind[SpawnPoint::Powerup], 10);
  EXPECT_GE(fewestOfKind[SpawnPoint::SandCastle], 4);
}

INSTANTIATE_TEST_SUITE_P(Modes, AuthoredBeachTest,
                         ::testing::Values(ObstaclesManager::LayoutMode::Tutorial,
                                           ObstaclesManager::LayoutMode::Easy,
                                           ObstaclesManager::LayoutMode::Block));

class BeachRecordTest : public engine::test_support::EngineTest {};

TEST_F(BeachRecordTest, AHugeSectionCountIsCutWithAnErrorInsteadOfBuildingForMinutes) {
  const auto* authored = engine::Resources::Json("beach");
  ASSERT_NE(authored, nullptr);
  // Two counts that fit an int, the second being the largest one, and one of 2^40, which does not.
  for (std::int64_t count : {std::int64_t{100000}, std::int64_t{2147483647}, std::int64_t{1} << 40}) {
    SCOPED_TRACE(count);
    // A copy, so the authored record stays unchanged for the next count and for other tests.
    BeachBuilder::Json record = *authored;
    record["areas"]["tutorial"]["sections"][0] = {{"design", "tutorial_open"}, {"count", count}};
    engine::LogCapture log;
    ObstaclesManager* m = BeachBuilder::Build(engine::GameObject::Create("Field"), &record);
    ASSERT_TRUE(m->tutorialTileArea);
    // Held at one section per grid cell (or refused outright past the int range), and said.
    EXPECT_LE(m->tutorialTileArea->tileSections.size(), static_cast<std::size_t>(MapManager::CellCount));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sections"));
  }
}

}  // namespace
