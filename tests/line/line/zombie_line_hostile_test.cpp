// Hostile tuning and scenes for the zombie line: lengths and party points far past anything authored,
// bodies destroyed while the line walks.
#include <climits>

#include "engine/core/log.h"
#include "tests/line/line_test_support.h"

namespace shamble {
namespace {

using line_test::LineTest;

class LineHostile : public LineTest {};

TEST_F(LineHostile, AHugeLengthCapSetsUpAndGrowsWithoutReservingIt) {
  auto j = DefaultTuning();
  j["maxCongaLineSize"] = INT_MAX;
  Tune(j);
  Zombie* head = StartPlayerLine({10, 0, 30});
  ASSERT_NE(head, nullptr);
  Bite(3);
  EXPECT_EQ(line->GetQueueSize(), 4);
}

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
  line->FreezeBaseScore();
  EXPECT_EQ(line->SurplusScore(), INT_MAX);
  EXPECT_EQ(line->CurActiveScore(), 0);
}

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
  EXPECT_EQ(line->GetQueueSize(), 10);
  for (int i = 1; i < line->GetQueueSize(); ++i) {
    ASSERT_NE(line->GetZombieAt(i), nullptr) << i;
    EXPECT_FALSE(line->GetZombieAt(i)->IsFirstZombie()) << i;
  }
  EXPECT_EQ(line->GetHeadZombie(), head);
}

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

}  // namespace
}  // namespace shamble
