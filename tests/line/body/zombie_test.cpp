// The zombie link: the trail walk, the head's trail, the push back and the set-up of followers.
#include "line/body/zombie.h"

#include "tests/line/line_test_support.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

class ZombieTrailWalk : public LineTest {
 protected:
  // A player's line of `followers` + 1 zombies whose head trail is replaced by `entries`.
  Zombie* LineWithTrail(int followers, const std::vector<Vector3>& entries) {
    Zombie* head = StartPlayerLine({10, 0, 10});
    Bite(followers);
    head->OldPositions.Clear();
    for (const Vector3& e : entries) head->OldPositions.PushBack(e);
    return head;
  }
  static std::vector<Vector3> Straight(int n, float spacing) {
    std::vector<Vector3> v;
    for (int i = 0; i < n; ++i) v.push_back({10, 0, 10 + spacing * static_cast<float>(i)});
    return v;
  }
};

TEST_F(ZombieTrailWalk, FollowersStandOnTheFirstEntryAtOrPastTheirDistance) {
  LineWithTrail(2, Straight(40, 0.125f));
  Zombie* first = line->GetZombieAt(1);
  Zombie* second = line->GetZombieAt(2);
  first->ZombieUpdate();
  second->ZombieUpdate();
  EXPECT_EQ(first->IndexInPosList(), 9);    // 1.125 >= 1.1
  EXPECT_EQ(second->IndexInPosList(), 18);  // 2.25 >= 2.2
  EXPECT_FLOAT_EQ(second->AccumulatedBreadcrumDist(), 2.25f);
  EXPECT_EQ(second->transform().position().z, 10 + 0.125f * 18);
  // Each follower faces along the trail toward the head (-z here).
  EXPECT_FLOAT_EQ(first->GetVel().z, -1.0f);
}

TEST_F(ZombieTrailWalk, DiagonalSegmentsCountTheirManhattanLength) {
  std::vector<Vector3> trail;
  for (int i = 0; i < 20; ++i) trail.push_back({10 + 0.1f * i, 0, 10 + 0.1f * i});
  LineWithTrail(1, trail);
  Zombie* first = line->GetZombieAt(1);
  float acc = 0;
  EXPECT_EQ(first->GetPosInLine(acc), 6);  // 6 x 0.2 = 1.2 >= 1.1, 5 x 0.2 = 1.0 is short
}

TEST_F(ZombieTrailWalk, ASingleEntryTrailSendsEveryWalkOffIt) {
  LineWithTrail(2, {{10, 0, 10}});
  float acc = 0;
  EXPECT_EQ(line->GetZombieAt(1)->GetPosInLine(acc), 1);
}

TEST_F(ZombieTrailWalk, RunningOffTheTrailKillsTheFollowerAndEmptiesTheTrail) {
  Zombie* head = LineWithTrail(3, Straight(5, 0.125f));
  Zombie* first = line->GetZombieAt(1);
  first->ZombieUpdate();
  EXPECT_TRUE(head->OldPositions.empty());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(line->GetQueueSize(), 1);  // no free controller: the rear died with it
}

TEST_F(ZombieTrailWalk, BitingRightAfterTheTrailWasLostDoesNotReadPastIt) {
  Zombie* head = LineWithTrail(1, Straight(5, 0.125f));
  line->GetZombieAt(1)->ZombieUpdate();  // runs off: the head is alone with an empty trail
  head->AddOldPos(head->transform().position());
  Bite(2);  // joins behind the head and re-indexes: the trail cannot hold them yet
  ASSERT_EQ(line->GetQueueSize(), 3);
  EXPECT_FALSE(line->GetZombieAt(1)->gameObject()->activeSelf());
  EXPECT_FALSE(line->GetZombieAt(2)->gameObject()->activeSelf());
}

TEST_F(ZombieTrailWalk, InitializeOldPointsExtendsTheTrailBehindAHeadFacingDown) {
  Zombie* head = StartPlayerLine({10, 0, 10});
  ASSERT_EQ(head->OldPositions.size(), Zombie::MaxSavedPositions);
  EXPECT_EQ(head->OldPositions[0].z, 10.0f);
  float z = 10.0f;
  for (int i = 1; i < 4; ++i) {
    z = z + 5.0f * 0.02f;  // the fake entries continue one movement step apart, in single precision
    EXPECT_EQ(head->OldPositions[i].z, z);
  }
  EXPECT_EQ(head->OldPositions[1].x, 10.0f);
}

TEST_F(ZombieTrailWalk, PushBackStepsAtLeastAFewTenthsButAtMostThreeEntries) {
  struct Case {
    float segment;
    int entry;
  };
  for (Case c : {Case{0.3f, 2}, Case{0.1f, 3}, Case{0.6f, 1}}) {
    SCOPED_TRACE(c.segment);
    Zombie* head = LineWithTrail(1, Straight(30, c.segment));
    const Vector3 expected = head->OldPositions[c.entry];
    head->PushBackToLatestPos();
    EXPECT_EQ(head->transform().position().z, expected.z);
    EXPECT_EQ(head->OldPositions.size(), 30 - c.entry);
    line->Restart(false);
  }
}

TEST_F(ZombieTrailWalk, PushBackOnAShortTrailStaysOnIt) {
  Zombie* head = LineWithTrail(2, Straight(3, 0.1f));
  head->PushBackToLatestPos();
  EXPECT_EQ(head->OldPositions.size(), 1);
  EXPECT_EQ(line->GetZombieAt(2)->transform().position().z, head->OldPositions[0].z);
}

TEST_F(ZombieTrailWalk, ReInitialisingThePlayersHeadKeepsItsTrail) {
  Zombie* head = StartPlayerLine({10, 0, 10});
  head->OldPositions.PopFront(1990);
  head->transform().setPosition({12, 0, 10});
  head->Initialize(line, nullptr, 0, 0);
  EXPECT_EQ(head->OldPositions[0].x, 12.0f);
  EXPECT_EQ(head->OldPositions[1].x, 10.0f);
  EXPECT_EQ(head->OldPositions.size(), Zombie::MaxSavedPositions);
}

}  // namespace
}  // namespace shamble::line_test
