// Air strikes: the block chosen ahead of the head (distances, the brain rule, clamping at the edges),
// patterns chosen by wave, all-at-once and timed patterns, and sharing the bomb pool.
#include "field/airstrike/air_strike_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/presentation/audio.h"
#include "engine/services/random.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/airstrike/air_strike_manager_template.h"
#include "foundation/field/map_manager.h"
#include "tests/field/support/fake_effect_pools.h"
#include "tests/support/engine_test.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/line_port_doubles.h"

using namespace shamble;
using engine::GameObject;
using engine::Vector3;

namespace {

// One sixteenth is exact in binary floating point, so summed frame times carry no rounding error
// and events can be pinned to an exact frame number.
constexpr double kFrame = 1.0 / 16.0;

// Builds a pattern with a bomb in each of the 25 cells. A cooldown of 0 drops them all at once,
// and a wave bound of 0 leaves that side open.
AirStrikePattern Full(float cooldown = 0, int minWave = 0, int maxWave = 0) {
  AirStrikePattern p;
  p.missilePositions.assign(25, true);
  p.cooldown = cooldown;
  p.minWave = minWave;
  p.maxWave = maxWave;
  return p;
}

class AirStrikeTest : public engine::test_support::EngineTest {
 protected:
  test_support::ScopedFieldDoubles fieldDoubles;
  test_support::ScopedLineDoubles lineDoubles;
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed repeats the same random distances and pattern picks on each run, so a failure
    // can be reproduced.
    engine::Random::InitState(7);
    test_support::MakeEffectPools({"BombExplosion"}, 64);
    info.explosionLifetime = 0.5f;
    info.bombFallingSpeed = 10;
    info.bombStartingHeight = 5;
    // Forty bombs cover one full block of 25 but not two, so tests that drop repeatedly call
    // Restart in between.
    info.bombPoolSize = 40;
    info.bombFallingSFX = {engine::AudioClip::Create("fall", 3)};
    info.bombExplodingSFX = {engine::AudioClip::Create("boom", 3)};
    head = GameObject::Create("Head");
    head->transform().setPosition({10, 0, 20});
  }

  // Fill in info before calling this, since the bombs are created here from bombPoolSize. The
  // stubs capture this rather than values, so wave, dir, shield and the like can still be changed
  // afterwards and the next strike sees them. A test that wants other distances must replace those
  // stubs after this call, or they are overwritten.
  AirStrikeManager* Build() {
    auto* root = GameObject::Create("AirStrikes");
    BuildAirStrikeManager(*root, info);
    m = root->GetComponent<AirStrikeManager>();
    fieldDoubles.acts.fn.curWave = [this] { return wave; };
    fieldDoubles.acts.fn.airStrikeDistMin = [] { return 5; };
    fieldDoubles.acts.fn.airStrikeDistMax = [] { return 8; };
    fieldDoubles.player.fn.headZombie = [this] { return headPresent ? head : nullptr; };
    fieldDoubles.player.fn.GetVel = [this] { return dir; };
    fieldDoubles.player.fn.HasShield = [this] { return shield; };
    fieldDoubles.screens.fn.CanUseBrain = [this] { return canUseBrain; };
    fieldDoubles.progression.fn.BrainPowerups = [this] { return brains; };
    fieldDoubles.player.fn.TryShakeCam = [this] { ++shakes; };
    lineDoubles.haptics.fn.HapticImpact = [this](HapticsImpactFeedback s) {
      if (s == HapticsImpactFeedback::Light) ++buzzes;
    };
    lineDoubles.stats.fn.IncrementIntStat = [this](const char* stat, int n) {
      // The string_view compares the text; two const char* pointers would be compared by address.
      if (std::string_view(stat) == "STAT_NEAR_MISSES_AIRSTRIKE") nearMisses += n;
    };
    return m;
  }
  // Collects the bombs in use, recognised by their active objects, in pool order. Tests rely on
  // that order when they treat element 0 as the first bomb of a strike.
  std::vector<Bomb*> Placed() const {
    std::vector<Bomb*> out;
    for (auto& b : m->Bombs)
      if (b->gameObject()->activeSelf()) out.push_back(b.get());
    return out;
  }
  // The block's (min x, max x, min y, max y) over the placed bombs.
  std::array<int, 4> Extent() const {
    // The start values lie far outside the grid, so any placed bomb replaces them. With no bombs
    // they remain, and comparisons with real cells fail. Grid y is world z here.
    std::array<int, 4> e{1000, -1000, 1000, -1000};
    for (Bomb* b : Placed()) {
      const Vector3 p = b->transform().position();
      e[0] = std::min(e[0], static_cast<int>(p.x));
      e[1] = std::max(e[1], static_cast<int>(p.x));
      e[2] = std::min(e[2], static_cast<int>(p.z));
      e[3] = std::max(e[3], static_cast<int>(p.z));
    }
    return e;
  }
  // Repeats the strike to sample the random distance and returns the leftmost columns seen.
  // Restart empties the field each time; otherwise Extent would span the bombs of several strikes.
  std::set<int> StartColumnsOver(int drops) {
    std::set<int> columns;
    for (int i = 0; i < drops; ++i) {
      m->DropAirStrike();
      columns.insert(Extent()[0]);
      m->Restart();
    }
    return columns;
  }

  AirStrikeDataObject info;
  AirStrikeManager* m = nullptr;
  GameObject* head = nullptr;
  bool headPresent = true;
  Vector3 dir{1, 0, 0};
  int wave = 1;
  bool shield = false, canUseBrain = true;
  int brains = 0;
  int shakes = 0, buzzes = 0, nearMisses = 0;
};

TEST_F(AirStrikeTest, TheBlockLandsFiveToEightCellsAheadOfAHeadMovingRight) {
  info.patterns = {Full()};
  Build();
  std::set<int> columns;
  // Sixty drops give each of the four possible distances ample chance to appear, since the final
  // check wants the exact set.
  for (int i = 0; i < 60; ++i) {
    m->DropAirStrike();
    const auto e = Extent();
    EXPECT_EQ(e[1] - e[0], 4);
    EXPECT_EQ(e[2], 18);  // rows from y 22 down to 18
    EXPECT_EQ(e[3], 22);
    EXPECT_EQ(Placed().size(), 25u);
    columns.insert(e[0]);
    m->Restart();
  }
  // The block is centred d cells ahead and is 5 wide, so its left column is 10 + d - 2: d = 5
  // gives 13 and d = 8 gives 16.
  EXPECT_EQ(columns, (std::set<int>{13, 14, 15, 16}));
}

// Distances authored far beyond the grid land the block at the edge they point to (the sums used
// to overflow: the act's largest int plus one).
TEST_F(AirStrikeTest, WildDistancesLandTheBlockAtTheEdgeWithoutOverflow) {
  info.patterns = {Full()};
  Build();
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int minDist, maxDist, brains;
    Vector3 dir;
    int startX, topY;
  } cases[] = {
      {kMax, kMax, 0, {1, 0, 0}, MapManager::MapWidth - 5, 22},
      {kMax - 1, kMax, 1, {1, 0, 0}, MapManager::MapWidth - 5, 22},  // the brain rule: max + 1
      {kMin, kMin, 0, {1, 0, 0}, 0, 22},
      {kMax, kMax, 0, {0, 0, 1}, 8, MapManager::MapHeight - 5},
      {kMax, kMax, 0, {0, 0, -1}, 8, 0},  // rows below 0 are skipped
  };
  // The brain rule also needs the button to be unavailable. Rows with no brains in stock are
  // unaffected by this.
  canUseBrain = false;
  for (const Case& c : cases) {
    fieldDoubles.acts.fn.airStrikeDistMin = [&c] { return c.minDist; };
    fieldDoubles.acts.fn.airStrikeDistMax = [&c] { return c.maxDist; };
    brains = c.brains;
    dir = c.dir;
    m->DropAirStrike();
    const auto e = Extent();
    EXPECT_EQ(e[0], c.startX) << c.minDist << " " << c.maxDist;
    EXPECT_EQ(e[3], c.topY) << c.minDist << " " << c.maxDist;
    m->Restart();
  }
}

TEST_F(AirStrikeTest, TheBrainRuleDropsTheStrikeAtTheFarthestDistance) {
  info.patterns = {Full()};
  Build();
  // The first row meets all three conditions and gets d = 8 + 1 = 9, hence column 10 + 9 - 2 = 17.
  // Each later row breaks exactly one condition and falls back to the random 5 to 8.
  struct Case {
    int brains;
    bool canUse, shield;
    std::set<int> columns;
  } cases[] = {
      {1, false, false, {17}},  // brains in stock, button cooling down, no shield: always d = 9
      {0, false, false, {13, 14, 15, 16}},
      {1, true, false, {13, 14, 15, 16}},
      {1, false, true, {13, 14, 15, 16}},
  };
  for (const Case& c : cases) {
    brains = c.brains;
    canUseBrain = c.canUse;
    shield = c.shield;
    EXPECT_EQ(StartColumnsOver(60), c.columns) << c.brains << c.canUse << c.shield;
  }
}

TEST_F(AirStrikeTest, DirectionsPickTheAxisAndAStandingHeadBombsTowardsSmallerY) {
  info.patterns = {Full()};
  Build();
  // Has to follow Build, which installs a maximum of 8. With minimum and maximum both 5, the
  // random draw has a single outcome.
  fieldDoubles.acts.fn.airStrikeDistMax = [] { return 5; };  // d is always 5
  struct Case {
    Vector3 dir;
    int startX, startY;
  } cases[] = {
      {{1, 0, 0}, 13, 22}, {{-1, 0, 0}, 3, 22}, {{0, 0, 1}, 8, 27}, {{0, 0, -1}, 8, 17}, {{0, 0, 0}, 8, 17},
  };
  // Each direction is checked twice, on the bare calculation and through a real strike. Moving
  // towards larger y, for example, gives x = 10 - 2 = 8 and y = 20 + 5 + 2 = 27; rows are then
  // filled downwards, so the start row is the largest y.
  for (const Case& c : cases) {
    int x = 0, y = 0;
    AirStrikeManager::BlockOrigin(10, 20, c.dir, 5, x, y);
    EXPECT_EQ(x, c.startX);
    EXPECT_EQ(y, c.startY);
    dir = c.dir;
    m->DropAirStrike();
    EXPECT_EQ(Extent()[0], c.startX);
    EXPECT_EQ(Extent()[3], c.startY);
    m->Restart();
  }
}

TEST_F(AirStrikeTest, AtTheTopTheBlockIsClampedDownAndAtTheBottomItsLowRowsAreSkipped) {
  info.patterns = {Full()};
  Build();
  // Unclamped, the top row would be 34 + d + 2, at least 41. It is held at 31, and the five rows
  // run down to 27.
  head->transform().setPosition({20, 0, 34});
  dir = {0, 0, 1};
  for (int i = 0; i < 20; ++i) {
    m->DropAirStrike();
    EXPECT_EQ(Extent()[3], 31);  // startY clamped to MapHeight - 5
    EXPECT_EQ(Extent()[2], 27);
    m->Restart();
  }
  // Here the top row would be 1 - d + 2, between -2 and -5. It is raised to 0, and the four rows
  // below it fall outside the grid, leaving one row of five bombs.
  head->transform().setPosition({20, 0, 1});
  dir = {0, 0, -1};
  m->DropAirStrike();
  EXPECT_EQ(Placed().size(), 5u);  // only row y = 0 lies in the grid
  EXPECT_EQ(Extent()[2], 0);
  EXPECT_EQ(Extent()[3], 0);
}

TEST_F(AirStrikeTest, AllAtOnceEveryBombFallsNowOnlyTheFirstExplodesAloudAndEachShakesTheCamera) {
  AirStrikePattern p;
  // Only eight of the 25 cells are listed. Cells past the end of the list count as empty, so the
  // four true entries make four bombs.
  p.missilePositions = {true, false, true, false, true, false, false, true};
  info.patterns = {p};
  Build();
  m->DropAirStrike();
  auto placed = Placed();
  ASSERT_EQ(placed.size(), 4u);
  for (Bomb* b : placed) {
    EXPECT_TRUE(b->audioSource->isPlaying());
    EXPECT_EQ(b->audioSource->clip()->name(), "fall");
  }
  // The flag governs the explosion sound only: the loop above found the falling sound on all four.
  // It spares the player several identical booms in the same frame.
  EXPECT_TRUE(placed[0]->playSound);
  for (size_t i = 1; i < placed.size(); ++i) EXPECT_FALSE(placed[i]->playSound);
  engine::Engine::RunFrames(8, kFrame);  // 5 units at 10 u/s
  EXPECT_EQ(shakes, 4);
  EXPECT_EQ(buzzes, 4);
  int loud = 0;
  // The blasts last another 8 frames, so these bombs are still out of the pool and can be
  // inspected. Each comparison adds 1 or 0 to the count.
  for (Bomb* b : placed) {
    EXPECT_TRUE(b->bExploded);
    loud += b->audioSource->isPlaying() && b->audioSource->clip()->name() == "boom";
  }
  EXPECT_EQ(loud, 1);
  EXPECT_EQ(test_support::ShownIn("BombExplosion").size(), 4u);
}

TEST_F(AirStrikeTest, ATimedPatternPlacesOneBombPerCooldownAndSharesThePool) {
  AirStrikePattern p;
  // The empty second cell costs no waiting time: the next bomb comes at frame 4, one cooldown
  // after the first, not at frame 8.
  p.missilePositions = {true, false, true, true};
  p.cooldown = 0.25f;  // four frames of 1/16 s
  info.patterns = {p};
  info.bombPoolSize = 2;
  // A fall of 100 units at 10 a second takes 160 frames, far beyond the 13 run here, so no bomb
  // returns to the pool.
  info.bombStartingHeight = 100;  // nothing lands during the test
  Build();
  m->DropAirStrike();
  std::vector<size_t> counts{Placed().size()};
  for (int f = 1; f <= 9; ++f) {
    engine::Engine::Frame(kFrame);
    counts.push_back(Placed().size());
  }
  // Bombs at frames 0 and 4; at frame 8 the pool is used up, yet the wait still runs its course.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(m->RunningStrikes(), 1);
  // The third bomb was due at frame 8 and its wait ends at frame 12. Thirteen frames in total are
  // therefore enough for the strike to finish, even though it got no bomb.
  engine::Engine::RunFrames(4, kFrame);
  EXPECT_EQ(m->RunningStrikes(), 0);
  for (Bomb* b : Placed()) EXPECT_TRUE(b->playSound);  // timed patterns sound every bomb
}

TEST_F(AirStrikeTest, PatternsAreChosenByWave) {
  // Both bounds are inclusive: a minimum of 3 admits wave 3 and a maximum of 4 admits wave 4.
  EXPECT_TRUE(Full(0, 0, 0).AllowsWave(1));
  EXPECT_FALSE(Full(0, 3, 0).AllowsWave(2));
  EXPECT_TRUE(Full(0, 3, 0).AllowsWave(3));
  EXPECT_TRUE(Full(0, 3, 0).AllowsWave(30));
  EXPECT_TRUE(Full(0, 0, 4).AllowsWave(4));
  EXPECT_FALSE(Full(0, 0, 4).AllowsWave(5));
  info.patterns = {Full(0, 3, 0)};
  Build();
  wave = 2;
  engine::LogCapture log;
  m->DropAirStrike();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AirStrike: No patterns found for wave: 2"));
  EXPECT_TRUE(Placed().empty());
  // The manager becomes active even when no pattern fits. That doesn't block later strikes: the
  // next drop works without a Restart.
  EXPECT_TRUE(m->bActive);
  wave = 3;
  m->DropAirStrike();
  EXPECT_EQ(Placed().size(), 25u);
}

TEST_F(AirStrikeTest, OnlyPatternsOfTheWaveAreEverPlayed) {
  AirStrikePattern early = Full(0, 0, 2), late = Full(0, 3, 0);
  early.missilePositions.assign(5, true);  // one row: 5 bombs
  info.patterns = {early, late};
  Build();
  // Waves 2 and 3 sit on either side of the boundary between the patterns. The bomb count tells
  // which was played, and ten drops per wave give a wrong random pick the chance to show.
  for (int w : {1, 2, 3, 6}) {
    wave = w;
    for (int i = 0; i < 10; ++i) {
      m->DropAirStrike();
      EXPECT_EQ(Placed().size(), w <= 2 ? 5u : 25u) << w;
      m->Restart();
    }
  }
}

TEST_F(AirStrikeTest, WithoutAHeadNothingHappens) {
  info.patterns = {Full()};
  Build();
  headPresent = false;
  m->DropAirStrike();
  // Unlike a wave without patterns, a missing head ends the call before the manager is marked
  // active.
  EXPECT_FALSE(m->bActive);
  EXPECT_TRUE(Placed().empty());
}

TEST_F(AirStrikeTest, RestartStopsRunningStrikesAndRemovesEveryBomb) {
  info.patterns = {Full(0.1f)};
  Build();
  m->DropAirStrike();
  // Three frames are under 0.2 s, while 25 bombs at 0.1 s apart need over 2 s, so Restart
  // interrupts a strike that is still placing bombs.
  engine::Engine::RunFrames(3, kFrame);
  ASSERT_FALSE(Placed().empty());
  m->Restart();
  EXPECT_FALSE(m->bActive);
  EXPECT_TRUE(Placed().empty());
  EXPECT_EQ(m->RunningStrikes(), 0);
  // Had the timed strike survived Restart, it would place more bombs during these 0.6 s.
  engine::Engine::RunFrames(10, kFrame);
  EXPECT_TRUE(Placed().empty());
}

TEST_F(AirStrikeTest, EmptySoundListsAreQuiet) {
  info.bombFallingSFX.clear();
  info.bombExplodingSFX.clear();
  info.patterns = {Full()};
  Build();
  m->DropAirStrike();
  // Bombs land at frame 8 and are free again at frame 16, so 20 frames cover the whole cycle.
  // Having no clip to play must not cut the blast or its camera shake short.
  engine::Engine::RunFrames(20, kFrame);
  EXPECT_EQ(shakes, 25);
  EXPECT_TRUE(Placed().empty());
}

}  // namespace
