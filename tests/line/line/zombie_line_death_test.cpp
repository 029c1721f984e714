// A line losing zombies: splits onto free controllers, the rear dying with a follower, an enemy
// head taken, the player's death (once, and to its end), revive, and a head destroyed between runs.
#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "line/line/zombie_line.h"
#include "tests/line/line_test_support.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

class LineDeath : public LineTest {
 protected:
  Zombie* head = nullptr;
  void WalkingLine(int n) { head = WalkDown(n); }
};

TEST_F(LineDeath, AHitFollowerSplitsTheRearOntoAFreeController) {
  WalkingLine(6);
  Zombie* hit = line->GetZombieAt(3);
  Zombie* rear = line->GetZombieAt(4);
  Zombie* tail = line->GetZombieAt(5);
  line->KillZombie(hit, false);
  EXPECT_EQ(line->GetQueueSize(), 3);
  EXPECT_FALSE(hit->gameObject()->activeSelf());
  EXPECT_EQ(line->CurActiveScore(), 3);
  ZombieLine* rearLine = Enemy(1)->MyLine.get();
  EXPECT_TRUE(Enemy(1)->enabled());
  ASSERT_EQ(rearLine->GetQueueSize(), 2);
  EXPECT_EQ(rearLine->GetHeadZombie(), rear);
  EXPECT_EQ(rearLine->GetZombieAt(1), tail);
  EXPECT_EQ(tail->GetLine(), rearLine);
  EXPECT_EQ(rear->gameObject()->layer(), engine::LayerMask::NameToLayer("AIZombie"));
  EXPECT_EQ(rear->gameObject()->parent(), rearLine->gameObject());
  EXPECT_GT(rear->OldPositions.size(), 1000);  // it kept the trail behind it
  Steps(5);                                    // both lines walk on
  EXPECT_TRUE(rear->gameObject()->activeSelf());
  EXPECT_TRUE(tail->gameObject()->activeSelf());
}

TEST_F(LineDeath, TheSplitsBurstFacesTheDirectionDrawnXFirst) {
  // The draw order is the game's, not the compiler's: x is drawn before z, so a seeded run bursts the
  // same way whatever builds it.
  engine::GameObject* fxNode = engine::GameObject::Create("FXManager");
  auto* fx = fxNode->AddComponent<FXManager>();
  engine::GameObject* parts = engine::GameObject::Create("ZombieParts Pool", fxNode);
  engine::GameObject* burst = engine::GameObject::Create("Parts", parts);
  burst->SetActive(false);
  fx->pools.push_back({"ZombieParts", parts});
  engine::Engine::Frame(0.0);
  WalkingLine(6);
  engine::Random::InitState(11);
  const float x = engine::Random::Range(-1.0f, 1.0f);
  const float z = engine::Random::Range(-1.0f, 1.0f);
  ASSERT_NE(x, z);
  engine::Random::InitState(11);
  line->KillZombie(line->GetZombieAt(3), false);
  ASSERT_TRUE(burst->activeSelf());
  const Vector3 facing = burst->transform().forward();
  const Vector3 drawn = Vector3(x, 0, z).normalized();
  EXPECT_NEAR(facing.x, drawn.x, 1e-4f);
  EXPECT_NEAR(facing.z, drawn.z, 1e-4f);
}

TEST_F(LineDeath, WithoutAFreeControllerTheRearDiesWithTheHitFollower) {
  WalkingLine(6);
  for (int i = 1; i <= 5; ++i)
    Enemy(i)->InitializeActEnemyLine(Body(Characters::Civilian, {5.0f * i, 0, 5}, false)->zombie.get());
  inView = true;
  line->KillZombie(line->GetZombieAt(3), false);
  EXPECT_EQ(line->GetQueueSize(), 3);
  EXPECT_EQ(line->CurActiveScore(), 5);  // only the hit zombie's points left the line
}

TEST_F(LineDeath, AHitOnTheTailRemovesOnlyTheTail) {
  WalkingLine(4);
  line->KillZombie(line->GetZombieAt(3), false);
  EXPECT_EQ(line->GetQueueSize(), 3);
  EXPECT_EQ(mngr->NumUsedControllers(), 1);
}

TEST_F(LineDeath, AnEnemyLineWhoseHeadIsTakenGoesOnWithItsSecond) {
  WalkingLine(1);
  ZombieLine* el = EnemyLine(1, {20, 0, 20}, 3);
  Humanoid* eh = el->GetHeadZombie()->GetHumanoid();
  Zombie* second = el->GetZombieAt(1);
  el->KillZombie(eh->zombie.get(), true);
  ASSERT_EQ(el->GetQueueSize(), 2);
  EXPECT_EQ(el->GetHeadZombie(), second);
  EXPECT_TRUE(second->IsFirstZombie());
  EXPECT_FALSE(eh->gameObject()->activeSelf());
  // The player's line takes the old head over at its tail.
  line->AddZombieToQueue(eh->gameObject(), true);
  EXPECT_EQ(line->GetZombieAt(line->GetQueueSize() - 1), eh->zombie.get());
}

TEST_F(LineDeath, ThePlayersLineDiesOnceAndEndsTheRunAtTheEndOfAFrame) {
  WalkingLine(4);
  line->GameOver(true);
  line->GameOver(false);  // a second deadly contact in the same step
  EXPECT_TRUE(line->TempPause());
  EXPECT_EQ(tutorialDeaths, 1);
  EXPECT_EQ(player->zoomDelays.size(), 1u);
  const float z = head->transform().position().z;
  Steps(60);  // 0.5 s presentation + 0.5 s wait, then the end of that frame
  EXPECT_EQ(head->transform().position().z, z);  // frozen
  EXPECT_EQ(events, (std::vector<std::string>{"PlayerDeath"}));
  EXPECT_EQ(player->gameOvers, 1);     // still reached after the clear stopped the line's routines
  EXPECT_EQ(line->GetQueueSize(), 4);  // kept for a revive
  EXPECT_FALSE(head->gameObject()->activeSelf());
  EXPECT_EQ(line->OldActiveScore(), 4);
  Steps(60);
  EXPECT_EQ(player->gameOvers, 1);
}

TEST_F(LineDeath, ARevivedLineStandsWithEverythingItHad) {
  WalkingLine(5);
  line->SpeedUp(0.2f);
  const float speed = line->GetCurSpeed();
  line->GameOver(true);
  Steps(60);
  line->DoRevive(true);
  EXPECT_EQ(line->GetQueueSize(), 5);
  EXPECT_FALSE(line->TempPause());
  EXPECT_FALSE(line->IsMoving());
  EXPECT_EQ(line->CurActiveScore(), 5);
  EXPECT_FLOAT_EQ(line->GetCurSpeed(), speed);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(line->GetZombieAt(i)->gameObject()->activeSelf()) << i;
  player->nextDir = MoveDir::Left;
  Steps(20);
  EXPECT_TRUE(line->IsMoving());
  EXPECT_EQ(line->GetQueueSize(), 5);
}

TEST_F(LineDeath, DecliningTheReviveEmptiesTheLine) {
  WalkingLine(3);
  line->GameOver(true);
  Steps(60);
  line->DoRevive(false);
  EXPECT_EQ(line->GetQueueSize(), 0);
  EXPECT_EQ(line->GetHeadZombie(), nullptr);
}

TEST_F(LineDeath, AHeadDestroyedBetweenRunsIsNoLongerReached) {
  WalkingLine(3);
  line->GameOver(true);
  Steps(60);
  line->DoRevive(false);
  engine::Object::Destroy(head->gameObject());
  Steps(5);  // the standing line's step looks for a head that is gone
  EXPECT_EQ(line->GetHeadZombie(), nullptr);
  StartPlayerLine({10, 0, 10});
  player->nextDir = MoveDir::Down;
  Steps(5);
  EXPECT_TRUE(line->IsMoving());
}

}  // namespace
}  // namespace shamble::line_test

namespace shamble::line_test {
namespace {

using LineUpkeep = LineTest;

TEST_F(LineUpkeep, AShieldShownTwiceAddsOneBoxAndStoppingItRemovesIt) {
  Zombie* head = StartPlayerLine({10, 0, 10});
  head->GrantPowerup(PickupType::Shield, mngr->GetAvailableShield(), nullptr);
  engine::GameObject* shown = head->PowerupFX(PickupType::Shield);
  ASSERT_NE(shown, nullptr);
  head->GrantPowerup(PickupType::Shield, mngr->GetAvailableShield(), nullptr);  // a renewed shield
  EXPECT_EQ(head->PowerupFX(PickupType::Shield), shown);
  EXPECT_EQ(head->gameObject()->GetComponents<engine::BoxCollider>().size(), 1u);
  head->StopPowerup(PickupType::Shield);
  EXPECT_TRUE(head->gameObject()->GetComponents<engine::BoxCollider>().empty());
  EXPECT_FALSE(shown->activeSelf());
}

TEST_F(LineUpkeep, CleansingAnEnemyLineThatLostItsHeadGivesItANewOne) {
  ZombieController* enemy = mngr->zombieControllers[1].get();
  Humanoid* eh = Body(Characters::Civilian, {20, 0, 20}, false);
  enemy->InitializeActEnemyLine(eh->zombie.get());
  for (int i = 0; i < 3; ++i)
    enemy->MyLine->AddZombieToQueue(Body(Characters::Civilian, {20, 0, 20})->gameObject(), true);
  ZombieLine* el = enemy->MyLine.get();
  Zombie* second = el->GetZombieAt(1);
  Zombie* last = el->GetZombieAt(3);
  eh->gameObject()->SetActive(false);
  last->gameObject()->SetActive(false);
  el->TryCleanseLine();
  ASSERT_EQ(el->GetQueueSize(), 2);
  EXPECT_EQ(el->GetHeadZombie(), second);
  EXPECT_TRUE(second->IsFirstZombie());
  enemy->nextDir = MoveDir::Down;
  Steps(10);
  EXPECT_TRUE(el->GetZombieAt(1)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace shamble::line_test
