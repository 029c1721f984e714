/*
 * Builds small beaches from records held in the test, lays them out by forced mode and seed, and
 * reads the outcome back from the map grid, the spawn point list and the areas' active sections.
 * The fixture parses kBeach and builds one manager; Layout then seeds the generators and runs
 * SetUpMap, after which the results can be read. Grid and spawn points are reached through shared
 * access points, not through a manager, so they show the latest layout. Later tests build further
 * managers from edited copies of the record, and there the log capture has to exist before the
 * build whose messages it counts.
 */
#include "field/map/obstacles_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/random.h"
#include "field/map/beach_builder.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/field/map_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/math_helpers.h"
#include "tests/support/engine_test.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/temp_data_dir.h"

using namespace shamble;
using engine::GameObject;
using Json = nlohmann::ordered_json;

namespace {

// A small beach: a 5 x 3 rectangle, one fixed area, three block kinds (2 x 1, 1 x 1 never placed,
// 1 x 2) and single sections with one obstacle and one spawn point each.
const char* kBeach = R"({
  "randomizable": {"topLeftX": 4.5, "topLeftZ": 27.5, "width": 5, "height": 3, "bannedColumn": 1},
  "tiles": {"maxAmountBlockTilesInMap": 3, "blockTiles": [
    {"name": "Wide", "width": 2, "height": 1, "maxAmountInMap": 3},
    {"name": "Never", "width": 1, "height": 1, "maxAmountInMap": 1},
    {"name": "Tall", "width": 1, "height": 2, "maxAmountInMap": 3}]},
  "legend": {"X": {"obstacle": "Rock"}, "h": {"spawn": ["Human"]}, "c": {"spawn": ["Coin", "Powerup"]}},
  "designs": {
    "single": ["........", ".h......", "........", "...X....", "........", "........", "........", "........"],
    "wide": ["................", ".c..............", "........XX......", "................",
             "................", "................", "................", "................"],
    "tall": ["........", ".c......", "........", "........", "........", "........", "........", "........",
             "........", "........", "...X....", "...X....", "........", "........", "........", "........"],
    "tut": ["........", "....h...", "........", "........", "........", "........", "........", "........"],
    "edge": ["........", "..c.....", "........", "........", "........", "........", "........", "........"]
  },
  "areas": {
    "tutorial": {"places": [[4.5, 27.5], [12.5, 27.5], [20.5, 19.5]], "sections": ["tut", "tut", "tut"]},
    "normal": [{"placeGrid": {"x0": 4.5, "z0": 3.5, "dx": 8, "dz": 0, "columns": 2, "rows": 1},
                "sections": [{"design": "edge", "count": 2}]}],
    "blocks": [{"sections": [{"design": "wide", "count": 2}]}, {"sections": ["single"]},
               {"sections": [{"design": "tall", "count": 2}]}],
    "single": {"sections": [{"design": "single", "count": 15}]}
  }
})";

// The record is a member because Build is given its address; as a local of SetUp it would be gone
// before the test body ran. SetUp builds the beach but does not lay it out, so a test picks the
// mode first.
class ObstaclesManagerTest : public engine::test_support::EngineTest {
 protected:
  test_support::ScopedFieldDoubles fieldDoubles;
  void SetUp() override {
    EngineTest::SetUp();
    record = Json::parse(kBeach);
    manager = BeachBuilder::Build(GameObject::Create("Field"), &record);
  }
  void TearDown() override { EngineTest::TearDown(); }
  void Layout(ObstaclesManager::LayoutMode mode, int seed) {
    // Block places and section choices are random, and both generators are seeded, so the same
    // mode and seed give the same map again.
    engine::Random::InitState(seed);
    MathHelpers::Seed(static_cast<std::uint32_t>(seed));
    manager->forcedLayout = mode;
    manager->SetUpMap();
  }
  // Sections that a layout does not use stay in tileSections with their object switched off, so
  // the active ones are what was placed. The order of tileSections is kept, which the tutorial
  // test relies on.
  static std::vector<MapTile*> Active(TileArea* area) {
    std::vector<MapTile*> out;
    for (auto& t : area->tileSections)
      if (t->gameObject()->activeSelf()) out.push_back(t.get());
    return out;
  }
  // The section cell of a place.
  std::pair<int, int> CellOf(const engine::Vector3& p) const {
    // Sections are 8 units apart, and rows count downwards from the top left, so z is subtracted
    // the other way round. With the top left at (4.5, 27.5), a section at (20.5, 19.5) is column
    // 2, row 1. Rounding absorbs small float errors.
    engine::Vector3 tl = manager->topLeftRandomizableSection->transform().position();
    return {static_cast<int>(std::lround((p.x - tl.x) / 8)), static_cast<int>(std::lround((tl.z - p.z) / 8))};
  }

  Json record;
  ObstaclesManager* manager = nullptr;
};

// An odd size rounds the position and steps back half the size: 5.0 with size 3 covers 4 to 6. An
// even size takes the floor and steps back half the size less one: 6.5 with size 4 starts at 5.
// Exact halves round to the even number, so 2.5 gives 2 and 3.5 gives 4.
TEST(ObstacleFootprint, OddSizesCentreOnTheRoundedCellEvenSizesStartFromTheFloor) {
  // The last three cases show the centre held to one million either way before the size is
  // applied: -1.6e10 with size 4 gives -1000000 - 1, and 3.0e38 with size 3 gives 1000000 - 1.
  struct Case {
    float world;
    int size, first;
  } cases[] = {{5.0f, 3, 4},
               {3.5f, 2, 3},
               {2.5f, 1, 2},
               {3.5f, 1, 4},
               {7.0f, 1, 7},
               {6.5f, 4, 5},
               {6.0f, 2, 6},
               // Far off the grid (a place step of 2e9): a cell far outside it, never an int overflow.
               {2.0e9f, 2, 1000000},
               {-1.6e10f, 4, -1000001},
               {3.0e38f, 3, 999999}};
  for (auto c : cases)
    EXPECT_EQ(Obstacle::FirstCell(c.world, c.size), c.first) << c.world << " size " << c.size;
}

TEST_F(ObstaclesManagerTest, ObstacleMarksItsFootprintAndSkipsCellsOutsideTheGrid) {
  // Gives the test a fresh grid, so the cells checked below hold what this one obstacle writes.
  MapManager::Restart();
  auto* o = GameObject::Create("Rock")->AddComponent<Obstacle>();
  o->Width = 2;
  o->transform().setPosition({3.5f, 0.5f, 7.0f});
  // Restart is the call that writes the footprint into the grid; setting the size or position
  // alone does not. Here x 3.5 with width 2 covers cells 3 and 4, and the cells on either side
  // must stay empty.
  o->Restart();
  EXPECT_EQ(MapManager::GetTile(3, 7), TileTypes::Obstacle);
  EXPECT_EQ(MapManager::GetTile(4, 7), TileTypes::Obstacle);
  EXPECT_EQ(MapManager::GetTile(2, 7), TileTypes::Empty);
  EXPECT_EQ(MapManager::GetTile(5, 7), TileTypes::Empty);
  engine::LogCapture log;
  o->Width = 3;
  o->Height = 3;
  // A 3 x 3 obstacle on the corner: x covers -1 to 1 and y covers 34 to 36, while the grid ends at
  // x 0 and y 35. Cell (1, 34) is inside and still has to be marked.
  o->transform().setPosition({0.0f, 0.5f, 35.0f});
  o->Restart();
  EXPECT_EQ(MapManager::GetTile(1, 34), TileTypes::Obstacle);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "no write outside the grid is attempted";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "outside the grid"));
}

TEST_F(ObstaclesManagerTest, TutorialPlacesOnlyItsSectionsInOrderAtTheirPlaces) {
  Layout(ObstaclesManager::LayoutMode::Tutorial, 1);
  auto tut = Active(manager->tutorialTileArea.get());
  ASSERT_EQ(tut.size(), 3u);
  EXPECT_EQ(tut[0], manager->tutorialTileArea->tileSections[0].get());
  // The third place in the record is [20.5, 19.5], its x and z; the height of 0.5 is not in the
  // record but comes from the build.
  EXPECT_EQ(tut[2]->transform().position(), (engine::Vector3{20.5f, 0.5f, 19.5f}));
  EXPECT_TRUE(Active(manager->singleTileArea.get()).empty());
  EXPECT_TRUE(Active(manager->normalTileAreas[0].get()).empty());
  // The "tut" design has one spawn mark, so three sections give three points. More would mean that
  // an unused area had registered its own.
  EXPECT_EQ(SpawnerManager::Instance()->spawnPoints.size(), 3u);
  EXPECT_TRUE(manager->gameObject()->FindChild("Decor")->activeSelf());
}

TEST_F(ObstaclesManagerTest, EasyMapHasNoBlocksAndASingleSectionInEveryCell) {
  Layout(ObstaclesManager::LayoutMode::Easy, 2);
  for (auto& area : manager->blockTileAreas) EXPECT_TRUE(Active(area.get()).empty());
  auto singles = Active(manager->singleTileArea.get());
  ASSERT_EQ(singles.size(), 15u);
  std::set<std::pair<int, int>> cells;
  // The set drops repeats, so fifteen sections on fifteen different cells prove that the 5 x 3
  // rectangle is filled with none doubled.
  for (MapTile* t : singles) cells.insert(CellOf(t->transform().position()));
  EXPECT_EQ(cells.size(), 15u);
  EXPECT_TRUE(Active(manager->tutorialTileArea.get()).empty());
  // 15 singles and 2 fixed sections register their points once each.
  EXPECT_EQ(SpawnerManager::Instance()->spawnPoints.size(), 17u);
  // Counted over the whole grid. Each "single" section holds one X and the "edge" design none, so
  // 15 means that no block and no tutorial section left a mark.
  int obstacles = 0;
  for (int x = 0; x < MapManager::MapWidth; ++x)
    for (int y = 0; y < MapManager::MapHeight; ++y)
      obstacles += MapManager::GetTile(x, y) == TileTypes::Obstacle;
  EXPECT_EQ(obstacles, 15);
}

TEST_F(ObstaclesManagerTest, BlockLayoutsKeepTheirRules) {
  // Counts by start column, summed over all seeds. They are read after the loop to show that the
  // kinds really were placed.
  std::map<int, int> wideStarts, tallStarts;
  for (int seed = 1; seed <= 300; ++seed) {
    Layout(ObstaclesManager::LayoutMode::Block, seed);
    // Blocks and single sections both add to this map. A correct layout leaves each of the fifteen
    // cells at exactly 1: two Wide and one Tall block cover 6 cells and nine singles fill the
    // rest.
    std::map<std::pair<int, int>, int> cover;                                 // section cell -> times covered
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> blocks;  // origin, size
    int total = 0;
    for (std::size_t k = 0; k < manager->tileData.blockTiles.size(); ++k) {
      const auto& kind = manager->tileData.blockTiles[k];
      TileArea* area = manager->blockTileAreas[k].get();
      // A kind is placed at most one time fewer than its maxAmountInMap: 3 allows two blocks,
      // which is also how many sections its area has, and 1 allows none.
      ASSERT_LE(static_cast<int>(area->positions.size()), kind.maxAmountInMap - 1) << kind.name;
      total += static_cast<int>(area->positions.size());
      for (const engine::Vector3& p : area->positions) {
        auto c = CellOf(p);
        if (kind.width > 1) {
          // The rule concerns the column where a wide block starts, not those it covers: with
          // column 1 banned, a Wide block may start in column 0 and reach into column 1.
          EXPECT_NE(c.first, manager->bannedColumn) << "seed " << seed;
        }
        (kind.width > 1 ? wideStarts : tallStarts)[c.first]++;
        blocks.push_back({c, {kind.width, kind.height}});
        for (int i = 0; i < kind.width; ++i)
          for (int j = 0; j < kind.height; ++j) cover[{c.first + i, c.second + j}]++;
      }
    }
    EXPECT_LE(total, manager->tileData.maxAmountBlockTilesInMap);
    // Singles are added after the blocks, so a single placed under a block shows up as a cell
    // covered twice.
    for (MapTile* t : Active(manager->singleTileArea.get())) cover[CellOf(t->transform().position())]++;
    ASSERT_EQ(cover.size(), 15u) << "seed " << seed;
    for (auto& [cell, n] : cover)
      EXPECT_EQ(n, 1) << "seed " << seed << " cell " << cell.first << "," << cell.second;
    // No two blocks touch, not even at a corner.
    for (std::size_t a = 0; a < blocks.size(); ++a)
      for (std::size_t b = a + 1; b < blocks.size(); ++b) {
        auto [oa, sa] = blocks[a];
        auto [ob, sb] = blocks[b];
        // Strictly less, so a free column must lie between them: a block at column 0 with width 2
        // needs the other to start at 3 or later, as 2 would touch it.
        bool apartX = oa.first + sa.first < ob.first || ob.first + sb.first < oa.first;
        bool apartY = oa.second + sa.second < ob.second || ob.second + sb.second < oa.second;
        // A gap along one axis is enough. Blocks that meet only at a corner have a gap on neither
        // axis and fail.
        EXPECT_TRUE(apartX || apartY) << "seed " << seed;
      }
  }
  // The rules above would also hold for maps without a single block, so this and the next check
  // make sure that blocks were there to test.
  EXPECT_FALSE(wideStarts.empty());
  EXPECT_GT(tallStarts[manager->bannedColumn], 0) << "a one-wide block may start in the banned column";
  EXPECT_TRUE(Active(manager->blockTileAreas[1].get()).empty()) << "maxAmountInMap 1 never places one";
}

TEST_F(ObstaclesManagerTest, LayoutChoiceFollowsTutorialMatchesAndHighScore) {
  engine::test_support::TempDataDir dir("field-layout");
  // The numbers are two match counts and a score. Below 2 matches the map is Easy whatever the
  // score, from 6 on it is Block, and in between a high score of 1500 or more gives Block.
  manager->scoreInfo = {"FirstMatch", 2, 6, 1500};
  // Asked before the tutorial double is given an answer. Once it says the step is passed, matches
  // and score decide instead.
  EXPECT_EQ(manager->ChosenLayout(), ObstaclesManager::LayoutMode::Tutorial);
  std::string asked;
  fieldDoubles.screens.fn.PassedTutorial = [&](const std::string& step) {
    asked = step;
    return true;
  };
  // The cases sit on both sides of each limit: 1 and 2 matches, scores of 1499 and 1500 with 3
  // matches, and 6 matches with no score at all.
  struct Case {
    int matches, highScore;
    ObstaclesManager::LayoutMode mode;
  } cases[] = {{0, 0, ObstaclesManager::LayoutMode::Easy},    {1, 5000, ObstaclesManager::LayoutMode::Easy},
               {3, 1499, ObstaclesManager::LayoutMode::Easy}, {3, 1500, ObstaclesManager::LayoutMode::Block},
               {6, 0, ObstaclesManager::LayoutMode::Block},   {2, 2000, ObstaclesManager::LayoutMode::Block}};
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  for (const Case& c : cases) {
    save->ForceSetSaveData("MatchesPlayed", c.matches);
    save->ForceSetSaveData("HighScore", c.highScore);
    EXPECT_EQ(manager->ChosenLayout(), c.mode) << c.matches << " matches, high score " << c.highScore;
  }
  // The step asked for has to be the name held in scoreInfo, not one fixed in the code.
  EXPECT_EQ(asked, "FirstMatch");
}

TEST_F(ObstaclesManagerTest, RandomAreaWithTooFewSectionsLogsAndReusesOne) {
  TileArea* area = manager->normalTileAreas[0].get();
  area->tilePositions.clear();
  // Three places are set by hand for an area whose record gives it two "edge" sections, so the
  // third place finds none left.
  area->positions = {{4.5f, 0.5f, 3.5f}, {12.5f, 0.5f, 3.5f}, {20.5f, 0.5f, 3.5f}};
  engine::LogCapture log;
  // Emptied first, so the count below holds just the points that this one Restart registers.
  SpawnerManager::Instance()->Clear();
  area->Restart();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("not enough sections for this place"));
  // Three places but two active sections: the reused one is moved or kept, not copied.
  EXPECT_EQ(Active(area).size(), 2u);
  EXPECT_EQ(SpawnerManager::Instance()->spawnPoints.size(), 2u)
      << "a reused section registers its points once";
}

TEST_F(ObstaclesManagerTest, MissingOrBrokenRecordsLayOutNothingWithoutCrashing) {
  engine::LogCapture log;
  // Several faults at once: a design row of 4 cells, a section naming a design that is not there,
  // a block 5 wide for a rectangle 2 wide, and a block area without sections. The 2 x 2 rectangle
  // is where the 4 places in the message below come from.
  Json broken = Json::parse(R"({"randomizable": {"width": 2, "height": 2}, "tiles": {"blockTiles": [
      {"name": "Huge", "width": 5, "height": 1, "maxAmountInMap": 3}]},
      "designs": {"bad": ["...."]}, "areas": {"single": {"sections": ["bad", "missing"]}, "blocks": [{}]}})");
  ObstaclesManager* m = BeachBuilder::Build(GameObject::Create("Broken"), &broken);
  for (int seed = 1; seed <= 5; ++seed) {
    engine::Random::InitState(seed);
    m->forcedLayout = ObstaclesManager::LayoutMode::Block;
    // Laying out the broken record has to come back normally for each seed; the loop has no check
    // of its own, and the log is read afterwards.
    m->SetUpMap();
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "multiple of 8"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no section design \"missing\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sections for its 4 places"));
  // Even without a record Build returns a manager, and SetUpMap can be called on it.
  ObstaclesManager* none = BeachBuilder::Build(GameObject::Create("None"), nullptr);
  none->forcedLayout = ObstaclesManager::LayoutMode::Easy;
  none->SetUpMap();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "beach record is missing"));
}

TEST_F(ObstaclesManagerTest, LaysOutOnItsFirstFrameAndAgainOnRestart) {
  int backgrounds = 0;
  // The layout asks for the living background once per run, so this double serves as a counter of
  // layouts.
  fieldDoubles.acts.fn.CreateLivingBackground = [&] { ++backgrounds; };
  // Set before the first frame, because that frame runs the layout and would otherwise choose the
  // mode by itself.
  manager->forcedLayout = ObstaclesManager::LayoutMode::Easy;
  engine::Engine::RunFrames(1);
  EXPECT_EQ(backgrounds, 1);
  GameBroadcasts::onRestartGame.Invoke();
  EXPECT_EQ(backgrounds, 2);
  // Still 17 after two layouts, 15 singles and 2 fixed sections, so a restart replaces the spawn
  // points instead of adding to them.
  EXPECT_EQ(SpawnerManager::Instance()->spawnPoints.size(), 17u);
  // A disabled manager no longer answers the restart broadcast, so the count has to stay at 2.
  manager->setEnabled(false);
  GameBroadcasts::onRestartGame.Invoke();
  EXPECT_EQ(backgrounds, 2);
}

}  // namespace

namespace {

// Counts far beyond anything the grid can use are capped with an error instead of building (or
// scanning) without end; bad coordinates are refused.
TEST_F(ObstaclesManagerTest, HugeCountsAndFarCoordinatesInTheRecordAreCappedAndLogged) {
  engine::LogCapture log;
  Json huge = Json::parse(kBeach);
  huge["randomizable"]["width"] = 100000;
  // Larger than a signed 32-bit int can hold, so the value has to be checked before it is
  // narrowed.
  huge["randomizable"]["height"] = 4000000000u;
  // With the rows below this asks for 100 x 100 = 10000 places, while the grid has 50 x 36 = 1800
  // cells, and 1800 are kept.
  huge["areas"]["normal"][0]["placeGrid"]["columns"] = 100;
  huge["areas"]["normal"][0]["placeGrid"]["rows"] = 100;
  huge["areas"]["single"]["sections"] = Json::parse(R"([{"design": "single", "count": 5000}])");
  // The first place lies far out of reach, the second has text for its z and the third is good, so
  // exactly one remains.
  huge["areas"]["tutorial"]["places"] = Json::parse(R"([[1e300, 3], [4.5, "x"], [4.5, 27.5]])");
  ObstaclesManager* m = BeachBuilder::Build(GameObject::Create("Huge"), &huge);
  constexpr int kCells = MapManager::MapWidth * MapManager::MapHeight;
  EXPECT_EQ(m->randomizableWidth, 7) << "seven 8-cell columns cover the 50-cell grid";
  // 36 cells divided by 8 is 4.5, rounded up so that the last partial row of sections is covered
  // too.
  EXPECT_EQ(m->randomizableHeight, 5);
  EXPECT_EQ(m->normalTileAreas[0]->tilePositions.size(), static_cast<std::size_t>(kCells));
  EXPECT_EQ(m->singleTileArea->tileSections.size(), static_cast<std::size_t>(kCells));
  EXPECT_EQ(m->tutorialTileArea->tilePositions.size(), 1u) << "only the place within reach is kept";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"width\": 100000 is more than 7; 7 used"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"count\": 5000 is more than 1800; 1800 used"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "more than 1800 places"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not [x, z]"));

  // Starts again from the plain record, so the defaults checked below are not mixed up with the
  // capped values above.
  Json negative = Json::parse(kBeach);
  negative["randomizable"]["width"] = -4;
  negative["areas"]["single"]["sections"] = Json::parse(R"([{"design": "single", "count": -3}])");
  ObstaclesManager* n = BeachBuilder::Build(GameObject::Create("Negative"), &negative);
  // A negative value is not cut to the nearest allowed one but dropped: the width falls back to 0,
  // the count of sections to 1.
  EXPECT_EQ(n->randomizableWidth, 0) << "a negative count keeps the default";
  EXPECT_EQ(n->singleTileArea->tileSections.size(), 1u) << "a negative count keeps the default of one";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a count cannot be negative"));
}

// A block kind allowed more copies than the grid has cells is capped (logged); its attempts that find
// no place are spent and the layout goes on, without scanning the full rectangle again.
TEST_F(ObstaclesManagerTest, BlockKindWithAHugeCountIsCappedAndSpendsTheAttemptsThatFindNoPlace) {
  engine::LogCapture log;
  Json many = Json::parse(kBeach);
  // The total is also set to the largest int, so it cannot be what ends the placing; the cap on
  // each kind and the lack of room have to.
  many["tiles"]["maxAmountBlockTilesInMap"] = 2147483647;
  // The cap is 1801, one more than the 1800 cells, which fits the rule that a kind is placed at
  // most one time fewer than its maximum.
  for (auto& b : many["tiles"]["blockTiles"]) b["maxAmountInMap"] = 2147483647;
  ObstaclesManager* m = BeachBuilder::Build(GameObject::Create("Many"), &many);
  for (int seed = 1; seed <= 3; ++seed) {
    engine::Random::InitState(seed);
    MathHelpers::Seed(static_cast<std::uint32_t>(seed));
    m->forcedLayout = ObstaclesManager::LayoutMode::Block;
    m->SetUpMap();
    std::size_t blocks = 0;
    for (auto& area : m->blockTileAreas) blocks += area->positions.size();
    // The bounds are loose on purpose: at least one block finds room, and there cannot be more
    // blocks than the 15 cells of the rectangle.
    EXPECT_GE(blocks, 1u);
    EXPECT_LE(blocks, 15u);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is more than 1801; 1801 used"));
}

// A design larger than the 50 x 36 grid or a place step far off it refuses the whole record with one
// error naming the field: the beach stays empty, as for a missing record (before, a design of 4,000 rows
// built for minutes, and a step of 2e9 overflowed the cell arithmetic).
TEST_F(ObstaclesManagerTest, ADesignLargerThanTheGridOrAFarStepRefusesTheRecord) {
  // Each edit spoils one field of a fresh copy, so the expected message can come only from that
  // field. The sizes 4000 and 56 are multiples of 8, so the rule on section size lets them pass
  // and the grid's own limits have to refuse them.
  const struct {
    const char* what;
    std::function<void(Json&)> edit;
    const char* error;
  } cases[] = {
      {"tall design",
       [](Json& j) {
         Json rows = Json::array();
         for (int i = 0; i < 4000; ++i) rows.push_back("........");
         j["designs"]["single"] = rows;
       },
       "beach.json: field \"designs.single\": 4000 rows, more than the grid's 36; the file is refused"},
      {"wide design", [](Json& j) { j["designs"]["single"] = Json::array({std::string(56, '.')}); },
       "field \"designs.single\": a row of 56 cells, more than the grid's 50"},
      {"place step", [](Json& j) { j["areas"]["normal"][0]["placeGrid"]["dx"] = 2e9; },
       "field \"areas.normal[0].placeGrid.dx\": 2000000000.0 is past its bound -100..100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    Json crafted = Json::parse(kBeach);
    c.edit(crafted);
    ObstaclesManager* m = BeachBuilder::Build(GameObject::Create("Crafted"), &crafted);
    // The refusal covers the whole record: the normal areas are gone even where the edit touched
    // only the "single" design.
    EXPECT_TRUE(m->normalTileAreas.empty());
    EXPECT_EQ(m->singleTileArea.get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << "names the file and the field";
  }
  // A section built on its own refuses the oversized design too.
  engine::LogCapture log;
  // BuildSection takes the record directly, without going through Build, so it needs its own
  // check. Forty rows are a multiple of 8 but more than the grid's 36, and the call returns null
  // instead of a section.
  Json crafted = Json::parse(kBeach);
  Json rows = Json::array();
  for (int i = 0; i < 40; ++i) rows.push_back("........");
  crafted["designs"]["tall"] = rows;
  EXPECT_EQ(BeachBuilder::BuildSection(crafted, "tall", GameObject::Create("Holder")), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field \"designs.tall\": 40 rows"));
}

}  // namespace
