// The line's set-up and growth: speeds from the roster, humans behind the head, zombies at the tail,
// the length cap with its surplus, and the queue queries.
#include "line/line/zombie_line.h"

#include "engine/core/layer_mask.h"
#include "tests/line/line_test_support.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

// Tests here drive the player's line through the shared LineTest scene, whose tuning gives speed
// 5, top speed 8, one point per zombie and a cap of 10. Most start with StartPlayerLine for the
// head and then Bite, which adds humans through AddZombieToQueue, so expected sizes are the bites
// plus one.
class ZombieLineGrowth : public LineTest {};

TEST_F(ZombieLineGrowth, SetUpSpeedsFollowTheRosterOverridesAboveZero) {
  struct Case {
    bool override_;
    float initial, top;
    float wantSpeed, wantMax;
  };
  // An override value counts when the flag is on and the value is above zero. So {3, 6} is taken
  // as it stands, {0, -1} falls back to the tuning's 5 and 8, and {3, 6} with the flag off is
  // ignored.
  for (Case c : {Case{true, 3, 6, 3, 6}, Case{true, 0, -1, 5, 8}, Case{false, 3, 6, 5, 8}}) {
    SCOPED_TRACE(c.initial);
    CharacterVars& v = *roster.Vars(Characters::Grandma);
    v.overrideZombieVars = c.override_;
    v.initialSpeed = c.initial;
    v.maxSpeed = c.top;
    StartPlayerLine({10, 0, 10}, Characters::Grandma);
    EXPECT_EQ(line->GetCurSpeed(), c.wantSpeed);
    EXPECT_EQ(line->MaxSpeedCap(), c.wantMax);
    EXPECT_EQ(line->LatestSpeed(), c.wantSpeed);
    // Restart(false) empties the line, so the next case sets up its speeds from a fresh head.
    line->Restart(false);
  }
}

TEST_F(ZombieLineGrowth, InitializeIgnoresTheSpeedItIsGiven) {
  Humanoid* head = Body(Characters::Civilian, {10, 0, 10}, false);
  // The 42 has no effect: the speed comes from the tuning's initialSpeed, 5.
  line->Initialize(head->zombie.get(), 42.0f, false, false);
  EXPECT_EQ(line->GetCurSpeed(), 5.0f);
}

TEST_F(ZombieLineGrowth, ALimboDancerHeadGetsTheLongerDance) {
  // The attribute on the head's roster entry selects limboDancerDuration (5). The Civilian head
  // further down has no such attribute and gets limboDuration (3).
  roster.Vars(Characters::Shaun)->specialAttributes = {SpecialZombieTypes::LimboDancer};
  StartPlayerLine({10, 0, 10}, Characters::Shaun);
  EXPECT_EQ(line->LimboDuration(), 5);
  line->Restart(false);
  StartPlayerLine({10, 0, 10});
  EXPECT_EQ(line->LimboDuration(), 3);
}

TEST_F(ZombieLineGrowth, HumansJoinDirectlyBehindTheHead) {
  StartPlayerLine({10, 0, 10});
  std::vector<Humanoid*> bitten;
  for (int i = 0; i < 3; ++i) {
    bitten.push_back(Body(Characters::Civilian, {10, 0, 10}));
    line->AddZombieToQueue(bitten.back()->gameObject(), false);
  }
  ASSERT_EQ(line->GetQueueSize(), 4);
  // A human is inserted at index 1 and pushes earlier ones back, so the last bitten stands first
  // and bitten[0] ends at index 3.
  EXPECT_EQ(line->GetZombieAt(1), bitten[2]->zombie.get());
  EXPECT_EQ(line->GetZombieAt(2), bitten[1]->zombie.get());
  EXPECT_EQ(line->GetZombieAt(3), bitten[0]->zombie.get());
  // Insertion has to repair the links in both directions: target points to the zombie ahead,
  // follower to the one behind, and the index matches the place in the queue.
  for (int i = 1; i < 4; ++i) {
    Zombie* z = line->GetZombieAt(i);
    EXPECT_EQ(z->IndexInLine(), i);
    EXPECT_EQ(z->GetTarget(), line->GetZombieAt(i - 1));
    EXPECT_EQ(line->GetZombieAt(i - 1)->GetFollower(), z);
    EXPECT_EQ(z->gameObject()->parent(), line->gameObject());
    EXPECT_EQ(z->gameObject()->layer(), engine::LayerMask::NameToLayer("PlayerFollower"));
    EXPECT_FALSE(z->GetHumanoid()->bIsHuman);
  }
  EXPECT_EQ(line->CurActiveScore(), 4);  // one point each (the tuning's default)
  // The head was not eaten, so four zombies in the line give three on the controller's hook and
  // three in the stats.
  EXPECT_EQ(player->ateHumans, 3);
  EXPECT_EQ(statsAte, 3);
  EXPECT_EQ(player->addedZombies, 3);
}

TEST_F(ZombieLineGrowth, ZombiesJoinAtTheTail) {
  StartPlayerLine({10, 0, 10});
  Bite(2);
  Humanoid* enemy = Body(Characters::Civilian, {10, 0, 10}, false);
  line->AddZombieToQueue(enemy->gameObject(), true);
  EXPECT_EQ(line->GetZombieAt(3), enemy->zombie.get());
  EXPECT_EQ(enemy->zombie->IndexInLine(), 3);
  EXPECT_EQ(enemy->zombie->GetTarget(), line->GetZombieAt(2));
}

TEST_F(ZombieLineGrowth, AHumanAtTheCapPushesTheTailOutIntoTheSurplus) {
  StartPlayerLine({10, 0, 10});
  Bite(9);
  ASSERT_EQ(line->GetQueueSize(), 10);
  // With the head and nine bites the line is at the cap, so index 9 is the tail that must make
  // room.
  Zombie* tail = line->GetZombieAt(9);
  Humanoid* human = Body(Characters::Civilian, {10, 0, 10});
  line->AddZombieToQueue(human->gameObject(), false);
  EXPECT_EQ(line->GetQueueSize(), 10);
  EXPECT_EQ(line->GetZombieAt(1), human->zombie.get());
  EXPECT_FALSE(tail->gameObject()->activeSelf());
  EXPECT_EQ(tail->gameObject()->parent(), humanPool);
  // The tail's point moves to the surplus instead of being lost: 10 active plus 1 surplus makes 11
  // per tile.
  EXPECT_EQ(line->SurplusScore(), 1);
  EXPECT_EQ(line->CurActiveScore(), 10);
  EXPECT_EQ(line->PointsPerTile(), 11);
}

TEST_F(ZombieLineGrowth, AZombieAtTheCapIsDroppedButHasCounted) {
  StartPlayerLine({10, 0, 10});
  Bite(9);
  Humanoid* enemy = Body(Characters::Civilian, {10, 0, 10}, false);
  line->AddZombieToQueue(enemy->gameObject(), true);
  EXPECT_EQ(line->GetQueueSize(), 10);
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
  // Nine bites plus the dropped zombie make 10, so the hooks count it although the queue doesn't
  // grow.
  EXPECT_EQ(player->ateHumans, 10);
  EXPECT_EQ(statsAte, 10);
}

TEST_F(ZombieLineGrowth, CountsByKindAndAnEmptyLineTakesNobody) {
  Humanoid* stray = Body(Characters::Civilian, {1, 0, 1});
  line->AddZombieToQueue(stray->gameObject(), false);
  EXPECT_EQ(line->GetQueueSize(), 0);
  // Without a head the call leaves the stray unconverted.
  EXPECT_TRUE(stray->bIsHuman);
  StartPlayerLine({10, 0, 10});
  Bite(2, Characters::Shark);
  Bite(1);
  EXPECT_EQ(line->CountZombiesOfType(Characters::Shark), 2);
  // A kind listed twice is counted twice, 2 + 2. The next check adds two sharks to two civilians,
  // one of them the head.
  EXPECT_EQ(line->CountZombiesOfTypes({Characters::Shark, Characters::Shark}), 4);
  EXPECT_EQ(line->CountZombiesOfTypes({Characters::Shark, Characters::Civilian}), 4);
}

TEST_F(ZombieLineGrowth, PartyPointsOfAnOwnedCharacterSumItsLevels) {
  CharacterVars& v = *roster.Vars(Characters::Pirate);
  v.partyPointsBonus = {10, 20, 30};
  int level = 1;
  lineDoubles.roster.fn.GetZombieStatus = [](Characters) {
    return static_cast<int>(ZombieStatus::AVAILABLE);
  };
  // The level is captured by reference, so changing it below affects the next pirate bitten.
  lineDoubles.roster.fn.GetZombieLevel = [&](Characters) { return level; };
  StartPlayerLine({10, 0, 10});
  Bite(1, Characters::Pirate);
  // Level 1 sums the first two bonuses, 10 + 20. Level 3 gives 10 + 20 + 30 = 60, the whole table.
  EXPECT_EQ(line->GetZombieAt(1)->PartyPoints(), 30);
  level = 3;
  Bite(1, Characters::Pirate);
  EXPECT_EQ(line->GetZombieAt(1)->PartyPoints(), 60);
}

TEST_F(ZombieLineGrowth, RestartKeepsOnlyTheHeadAtTheStart) {
  Zombie* head = StartPlayerLine({10, 0, 10});
  Bite(4);
  // The head is moved away first, so that the position check shows Restart(true) putting it back
  // at the start.
  head->transform().setPosition({3, 0, 3});
  line->Restart(true);
  ASSERT_EQ(line->GetQueueSize(), 1);
  EXPECT_EQ(line->GetHeadZombie(), head);
  EXPECT_EQ(head->transform().position().x, player->StartingPos().x);
  EXPECT_EQ(line->CurActiveScore(), head->PartyPoints());
  EXPECT_EQ(line->gameObject()->childCount(), 1);
  line->Restart(false);
  EXPECT_EQ(line->GetQueueSize(), 0);
  EXPECT_EQ(line->gameObject()->childCount(), 0);
}

TEST_F(ZombieLineGrowth, ScoresAndTheShieldMultiplier) {
  StartPlayerLine({10, 0, 10});
  Bite(4);
  Zombie* z = line->GetZombieAt(2);
  line->RemoveZombieScore(z);
  EXPECT_EQ(line->CurActiveScore(), 4);
  EXPECT_EQ(line->SurplusScore(), 0);
  // Freezing leaves 5 in the surplus and 0 active, which keeps the points per tile at 5.
  line->FreezeBaseScore();
  EXPECT_EQ(line->SurplusScore(), 5);
  EXPECT_EQ(line->CurActiveScore(), 0);
  EXPECT_EQ(line->CalculatePartyPointsPerTile(), 5);
}

}  // namespace
}  // namespace shamble::line_test
