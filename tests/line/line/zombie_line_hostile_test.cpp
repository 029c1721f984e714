// Hostile tuning and scenes for the zombie line: lengths and party points far past anything authored,
// bodies destroyed while the line walks.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/log.h"
#include "tests/line/line_test_support.h"

namespace shamble {
namespace {

using engine::Vector3;
using line_test::LineTest;

// Drives the player's and enemy lines through the calls a normal run makes, but with extreme
// numbers, bodies destroyed under the line, or nothing in the queue at all. Most cases follow one
// path: set the tuning, start a line, disturb it, run some steps so the line can notice, then read
// back the queue, the head and the points. The parameterized run at the end plays a whole game,
// with two deaths, under a list of odd tunings. Tuning is changed before the line is started, so
// the line is set up under the odd values.
class LineHostile : public LineTest {};

// The cap is only a limit: four zombies, the head and three bitten humans, must not cost storage
// for two billion places.
TEST_F(LineHostile, AHugeLengthCapSetsUpAndGrowsWithoutReservingIt) {
  auto j = DefaultTuning();
  j["maxCongaLineSize"] = INT_MAX;
  Tune(j);
  Zombie* head = StartPlayerLine({10, 0, 30});
  ASSERT_NE(head, nullptr);
  Bite(3);
  EXPECT_EQ(line->GetQueueSize(), 4);
}

// Four zombies worth INT_MAX each would overflow on the first addition, and signed overflow is
// undefined behaviour, so each total has to stop at INT_MAX.
TEST_F(LineHostile, PartyPointsFarPastTheIntRangeSaturateInsteadOfWrapping) {
  auto j = DefaultTuning();
  j["partyPointsWhenLocked"] = INT_MAX;
  Tune(j);
  StartPlayerLine({10, 0, 30});
  Bite(3);
  EXPECT_EQ(line->CurActiveScore(), INT_MAX);
  EXPECT_EQ(line->PointsPerTile(), INT_MAX);
  EXPECT_EQ(line->CalculatePartyPointsPerTile(), INT_MAX);
  line->EnableShield(nullptr);  // a multiplier of 1.5 on top
  EXPECT_EQ(line->CalculatePartyPointsPerTile(), INT_MAX);
  // Freezing moves the active score into the surplus and starts the active score again at 0, so
  // the saturated value must survive the move.
  line->FreezeBaseScore();
  EXPECT_EQ(line->SurplusScore(), INT_MAX);
  EXPECT_EQ(line->CurActiveScore(), 0);
}

// The Pirate has three bonus entries while the reported level is INT_MAX, so the level reaches far
// beyond the table and the first two entries alone already overflow a sum. Both have to be bounded
// for the result to be INT_MAX.
TEST_F(LineHostile, LevelBonusesFarPastTheIntRangeSaturate) {
  roster.Vars(Characters::Pirate)->partyPointsBonus = {INT_MAX, INT_MAX, 5};
  lineDoubles.roster.fn.GetZombieStatus = [](Characters) {
    return static_cast<int>(ZombieStatus::AVAILABLE);
  };
  lineDoubles.roster.fn.GetZombieLevel = [](Characters) { return INT_MAX; };
  StartPlayerLine({10, 0, 10});
  Bite(1, Characters::Pirate);
  EXPECT_EQ(line->GetZombieAt(1)->PartyPoints(), INT_MAX);
}

// Index 2 is the third zombie counting the head, so the gap opens in the middle of the line. After
// ten steps the four survivors must fill places 0 to 3 with no null left between them.
TEST_F(LineHostile, AFollowerDestroyedMidWalkLeavesTheLineWhole) {
  Zombie* head = WalkDown(5);
  Zombie* second = line->GetZombieAt(2);
  ASSERT_NE(second, nullptr);
  engine::Object::DestroyImmediate(second->gameObject());
  Steps(10);
  EXPECT_EQ(line->GetQueueSize(), 4);
  for (int i = 0; i < line->GetQueueSize(); ++i) EXPECT_NE(line->GetZombieAt(i), nullptr) << i;
  // The line still grows by the rules: a human behind the head, the cap kept.
  Bite(8);
  // Four zombies plus eight bites would make twelve; the cap of ten turns the surplus away.
  EXPECT_EQ(line->GetQueueSize(), 10);
  for (int i = 1; i < line->GetQueueSize(); ++i) {
    ASSERT_NE(line->GetZombieAt(i), nullptr) << i;
    EXPECT_FALSE(line->GetZombieAt(i)->IsFirstZombie()) << i;
  }
  EXPECT_EQ(line->GetHeadZombie(), head);
}

// No step runs between the destruction and the arrival, so the walking line gets no chance to drop
// its dead tail first. Adding the zombie has to cope by itself: three live zombies remain and the
// newcomer takes place 3 as a follower.
TEST_F(LineHostile, ATailDestroyedMidWalkIsNotTakenForAHeadByTheNextArrival) {
  WalkDown(4);
  engine::Object::DestroyImmediate(line->GetZombieAt(3)->gameObject());
  ZombieLine* enemy = EnemyLine(1, {30, 0, 10}, 2);
  Zombie* taken = enemy->GetZombieAt(1);
  enemy->KillZombie(taken, true);
  line->AddZombieToQueue(taken->gameObject(), false);
  ASSERT_EQ(line->GetQueueSize(), 4);
  EXPECT_EQ(line->GetZombieAt(3), taken);
  EXPECT_FALSE(taken->IsFirstZombie());
}

// Unlike an enemy line, the player's line does not pass to its second zombie. The followers are
// switched off and handed back to the human pool, and the game over is reported once even though
// several steps run without a head.
TEST_F(LineHostile, ThePlayersHeadDestroyedMidWalkEndsTheLineOnce) {
  WalkDown(4);
  Zombie* follower = line->GetZombieAt(1);
  engine::Object::DestroyImmediate(line->GetZombieAt(0)->gameObject());
  Steps(5);
  EXPECT_EQ(line->GetQueueSize(), 0);
  EXPECT_EQ(line->GetHeadZombie(), nullptr);
  EXPECT_FALSE(follower->gameObject()->activeSelf());
  EXPECT_EQ(follower->gameObject()->parent(), humanPool);
  EXPECT_EQ(player->gameOvers, 1);
}

// The thirty steps get the enemy line walking first, so the handover happens in motion. Three
// zombies minus the head leave two, led by the former second.
TEST_F(LineHostile, AnEnemyHeadDestroyedMidWalkHandsTheLineToItsSecond) {
  ZombieLine* enemy = EnemyLine(1, {30, 0, 10}, 3);
  Zombie* second = enemy->GetZombieAt(1);
  Enemy(1)->nextDir = MoveDir::Down;
  Steps(30);
  engine::Object::DestroyImmediate(enemy->GetZombieAt(0)->gameObject());
  Steps(5);
  ASSERT_EQ(enemy->GetQueueSize(), 2);
  EXPECT_EQ(enemy->GetHeadZombie(), second);
  EXPECT_TRUE(second->IsFirstZombie());
}

// Covers calls that usually expect a head, including negative counts and a null zombie.
// GetZombieAt answers null both for place 0 of an empty queue and for a negative place, and the
// zero death count shows that GameOver on an empty line starts no death.
TEST_F(LineHostile, AnEmptyLineTakesEveryCallWithoutChange) {
  ASSERT_EQ(line->GetQueueSize(), 0);
  line->GameOver(true);
  line->KillAllZombies(0);
  line->KillAllZombies(-3);
  line->KillZombie(nullptr, false);
  line->TryCleanseLine();
  line->DoRevive(false);
  line->DoRevive(true);
  line->FreezeBaseScore();
  line->StopMoving();
  MoveDir dir = MoveDir::Up;
  Vector3 at{};
  line->TryMove(dir, at, true);
  Steps(5);
  EXPECT_EQ(line->GetQueueSize(), 0);
  EXPECT_EQ(line->GetZombieAt(0), nullptr);
  EXPECT_EQ(line->GetZombieAt(-1), nullptr);
  EXPECT_EQ(tutorialDeaths, 0);
}

TEST_F(LineHostile, AHeadAloneDiesAndRevivesStandingAndShielded) {
  Zombie* head = WalkDown(1);
  line->GameOver(false);
  // 80 steps of 0.02 s are 1.6 s, beyond the presentation and the wait that follow a death.
  Steps(80);
  EXPECT_EQ(player->gameOvers, 1);
  EXPECT_FALSE(head->gameObject()->activeSelf());
  line->DoRevive(true);
  EXPECT_EQ(line->GetQueueSize(), 1);
  EXPECT_TRUE(head->gameObject()->activeSelf());
  // A revived line comes back shielded but standing; it walks again only once a direction is asked
  // for.
  EXPECT_TRUE(line->HasShield());
  EXPECT_FALSE(line->IsMoving());
  Steps(10);
  EXPECT_EQ(line->GetHeadZombie(), head);
}

// The body vanishes 0.06 s into the death, while the queue is being kept for a revive. The revive
// must skip it and join its neighbours, so the follower links are checked as well as the places.
TEST_F(LineHostile, AFollowerDestroyedDuringTheDeathIsLeftOutOfTheRevive) {
  Zombie* head = WalkDown(5);
  line->GameOver(false);
  Steps(3);
  engine::Object::DestroyImmediate(line->GetZombieAt(2)->gameObject());
  Steps(80);
  ASSERT_EQ(player->gameOvers, 1);
  line->DoRevive(true);
  ASSERT_EQ(line->GetQueueSize(), 4);
  EXPECT_EQ(line->GetHeadZombie(), head);
  for (int i = 1; i < 4; ++i) {
    Zombie* z = line->GetZombieAt(i);
    ASSERT_NE(z, nullptr) << i;
    EXPECT_FALSE(z->IsFirstZombie()) << i;
    EXPECT_EQ(line->GetZombieAt(i - 1)->GetFollower(), z) << i;
  }
}

// The changes are laid over the default tuning, and the name becomes part of the test's name, so
// it must be unique and use only characters GoogleTest accepts there.
struct TuningCase {
  const char* name;
  nlohmann::ordered_json changes;
};

class HostileTuning : public LineHostile, public ::testing::WithParamInterface<TuningCase> {};

// Whatever the tuning says, a run is played through without a crash: set up, bites past the cap,
// turns, taps, a death with its presentation, a revive and a second death.
TEST_P(HostileTuning, ARunPlaysThroughWithoutACrash) {
  auto j = DefaultTuning();
  // Replaces whole top-level entries; a key the case does not mention keeps its default.
  for (auto it = GetParam().changes.begin(); it != GetParam().changes.end(); ++it) j[it.key()] = it.value();
  Tune(j);
  Zombie* head = StartPlayerLine({10, 0, 30});
  ASSERT_NE(head, nullptr);
  // Humans standing where the head is (a cap below 2 loses the head to the first of them).
  for (int i = 0; i < 12 && line->GetHeadZombie(); ++i)
    line->AddZombieToQueue(
        Body(Characters::Civilian, line->GetHeadZombie()->transform().position())->gameObject(), false);
  // Neighbouring directions are at right angles, so none of these requests is a reversal, which
  // the line would ignore.
  const MoveDir turns[] = {MoveDir::Down, MoveDir::Left, MoveDir::Up, MoveDir::Right, MoveDir::Down};
  for (MoveDir d : turns) {
    player->nextDir = d;
    player->tap = true;
    Steps(20);
  }
  // A cap of 0 or -7 still allows a lone head, hence the floor of 1. The cap is read back from the
  // loaded tuning and not from the JSON, so a value of the wrong kind is judged by what loading
  // made of it.
  const int cap = std::max(1, tuning.MaxCongaLineSize());
  EXPECT_LE(line->GetQueueSize(), std::max(cap, 1));
  line->GameOver(false);
  Steps(300);
  line->DoRevive(true);
  Steps(10);
  line->GameOver(false);
  Steps(300);
  line->DoRevive(false);
  Steps(5);
  EXPECT_EQ(line->GetQueueSize(), 0);
}

// The huge speeds are still finite floats, but doubling one overflows to infinity. The lowest int
// is written as a subtraction because 2147483648 does not fit an int literal. WrongKinds puts a
// string, a fraction, a nested object, a null and a bool where plain numbers belong.
INSTANTIATE_TEST_SUITE_P(
    Tunings, HostileTuning,
    ::testing::Values(TuningCase{"SpeedZero", {{"initialSpeed", 0.0}, {"maxSpeed", 0.0}}},
                      TuningCase{"SpeedNegative", {{"initialSpeed", -4.0}, {"maxSpeed", -1.0}}},
                      TuningCase{"SpeedHuge", {{"initialSpeed", 3.0e38}, {"maxSpeed", 3.4e38}}},
                      TuningCase{"CapZero", {{"maxCongaLineSize", 0}}},
                      TuningCase{"CapNegative", {{"maxCongaLineSize", -7}}},
                      TuningCase{"CapTwo", {{"maxCongaLineSize", 2}}},
                      TuningCase{"LimboHuge", {{"limboDuration", 2147483647}, {"limboCooldown", 3.0e38}}},
                      TuningCase{"LimboNegative", {{"limboDuration", -5}, {"limboCooldown", -9.0}}},
                      TuningCase{"DeathTimesNegative",
                                 {{"lineDeathPresentationTime", -3.0},
                                  {"lineDeathWaitAfterPresentation", -1.0},
                                  {"lineDeathTombstoneDelay", -2.0}}},
                      TuningCase{"PointsExtreme", {{"partyPointsWhenLocked", -2147483647 - 1}}},
                      TuningCase{"WrongKinds",
                                 {{"initialSpeed", "fast"},
                                  {"maxCongaLineSize", 3.5},
                                  {"limboDuration", {{"deep", {{"er", {1, 2, 3}}}}}},
                                  {"limboCooldown", nullptr},
                                  {"partyPointsWhenLocked", true}}}),
    [](const ::testing::TestParamInfo<TuningCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shamble
