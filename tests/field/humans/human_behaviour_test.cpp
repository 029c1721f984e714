// One human at a time: the rest timer, a goal with no spawn point, the grid cell freed however the
// human leaves, bullets and blasts, the speed rolls, the look-ahead and the stun.
#include <string>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "field/pathing/astar_agent.h"
#include "field/weapons/bullet.h"
#include "tests/field/humans/humans_test_support.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::humans_test {
namespace {

using engine::Vector3;

// Two spawn points give a placed human a goal to walk to. The pool has four bodies and Place takes
// the first inactive one, so a test can keep at most four humans out at once; with none idle it
// returns null.
class HumanBehaviourTest : public HumansTest {
 protected:
  void SetUp() override {
    HumansTest::SetUp();
    Point(5, 5);
    Point(30, 20);
    civilians = Pool(Characters::Civilian, 4);
  }
  HumanBehaviour* Civilian(Vector3 at) { return Place(civilians, at); }
  engine::GameObject* civilians = nullptr;
};

// The game's own way of making a human tired: panic for longer than its tiring time.
void MakeTired(HumanBehaviour* h) {
  // A facing timer of 0 lets the next facing update start a panic at once.
  h->zombieFacingTimer = 0;
  h->UpdateFacingZombie();
  // The timer is put at its limit by hand, so a single panic update tires the human without
  // running a second of frames.
  h->curTiredTimer = h->myTiredTime;
  h->UpdateInPanic();
  // A failed ASSERT returns from this helper only; the calling test goes on with a human still in
  // panic.
  ASSERT_TRUE(h->bIsTired);
  h->StopPanic();
}

TEST_F(HumanBehaviourTest, ARestTimerLandingExactlyOnZeroEndsTheRest) {
  HumanBehaviour* h = Civilian({10, 0, 10});
  ASSERT_NE(h, nullptr);
  MakeTired(h);
  // One frame of rest left, exactly.
  h->curTiredTimer = 0.02f;
  // A step lasts 0.02 s, so the timer runs from 0.02 to 0 and not below it. Ending the rest only
  // on a negative value would fail here.
  Steps(1);
  EXPECT_FALSE(h->bIsTired) << "a rest timer of exactly 0 must end the rest";
  EXPECT_EQ(h->curTiredTimer, 0.0f);
}

TEST_F(HumanBehaviourTest, ARestTimeOfZeroKeepsTheHumanTiredUntilActivatedAgain) {
  HumanBehaviour* h = Civilian({10, 0, 10});
  MakeTired(h);
  // Here the timer is already 0 before a frame has run, unlike the test above, where it gets there
  // by counting down. The 100 frames are 2 s, twice the tuned cooldown, and only Activate ends the
  // rest.
  h->curTiredTimer = 0;
  Steps(100);
  EXPECT_TRUE(h->bIsTired);
  h->Activate(true);
  EXPECT_FALSE(h->bIsTired);
}

TEST_F(HumanBehaviourTest, WithNoSpawnPointTheHumanKeepsItsGoal) {
  HumanBehaviour* h = Civilian({10, 0, 10});
  auto* agent = h->GetComponent<AStarAgent>();
  engine::GameObject* oldGoal = agent->target.get();
  ASSERT_NE(oldGoal, nullptr);
  const Vector3 waypoint = h->targetPos;
  for (auto& p : spawner->spawnPoints) spawner->RemoveSpawnPoint(p.get());
  spawner->spawnPoints.clear();
  // Both lists have to be empty, or a new goal could still be found and the test would show
  // nothing.
  spawner->initialSpawnPoints.clear();
  for (bool fleeing : {true, false}) {
    h->GenerateNewPath(agent, fleeing);
    EXPECT_EQ(agent->target.get(), oldGoal);
    EXPECT_EQ(h->targetPos.x, waypoint.x);
    EXPECT_EQ(h->targetPos.z, waypoint.z);
  }
  // And without a player head the random point comes from the (empty) near-player list.
  fieldDoubles.player.fn.HasPlayerHead = [] { return false; };
  // Four seconds of ordinary updates with nowhere to go; the human must come through them still
  // active.
  Steps(200);
  EXPECT_TRUE(h->gameObject()->activeInHierarchy());
}

TEST_F(HumanBehaviourTest, EveryWayOfLeavingFreesTheGridCell) {
  struct Case {
    const char* how;
    // A plain function pointer is enough because the lambdas capture nothing; what they need comes
    // in as arguments.
    void (*leave)(HumanBehaviourTest&, HumanBehaviour*);
  };
  const Case cases[] = {
      {"bitten", [](HumanBehaviourTest&, HumanBehaviour* h) { h->Kill(); }},
      {"cleared", [](HumanBehaviourTest&, HumanBehaviour* h) { h->gameObject()->SetActive(false); }},
      {"converted", [](HumanBehaviourTest&,
                       HumanBehaviour* h) { h->gameObject()->GetComponent<Humanoid>()->ConvertToZombie(); }},
      {"shot",
       [](HumanBehaviourTest&, HumanBehaviour* h) {
         auto* owner = HumanoidTemplate::Build(Characters::Civilian, nullptr, nullptr, false);
         auto* obj = engine::GameObject::Create("Bullet");
         obj->setTag("Bullet");
         obj->AddComponent<engine::SphereCollider>()->isTrigger = true;
         auto* b = obj->AddComponent<Bullet>();
         b->logOutcomes = false;
         // The bullet starts at the human's own position, half a unit up, so the contact doesn't
         // depend on its flight. The last argument marks it as not a human's bullet.
         b->ShootBullet(&owner->transform(), h->transform().position() + Vector3{0, 0.5f, 0}, {1, 0, 0}, 0.0f,
                        1.0f, false);
         Steps(2);
       }},
      {"blasted",
       [](HumanBehaviourTest&, HumanBehaviour* h) {
         auto* obj = engine::GameObject::Create("Blast");
         obj->setTag("BombExplosion");
         obj->AddComponent<engine::SphereCollider>()->isTrigger = true;
         obj->transform().setPosition(h->transform().position());
         Steps(2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    HumanBehaviour* h = Civilian({12, 0, 12});
    ASSERT_NE(h, nullptr);
    h->stunTime = 100;  // holds still on its cell
    // The cell must be marked Human before the human leaves, otherwise the check that it is freed
    // would pass on a cell that was never taken.
    h->GetHumanoid()->ForceUpdatePositionInMap();
    ASSERT_EQ(MapManager::GetTile(12, 12), TileTypes::Human);
    c.leave(*this, h);
    EXPECT_NE(MapManager::GetTile(12, 12), TileTypes::Human);
    EXPECT_TRUE(GhostHumanCells().empty());
    EXPECT_FALSE(h->InRegistry());
    // Each case gets the same body again, as Place picks the first inactive one. It is therefore
    // switched off here, and its human flag is set back because the converted case leaves a
    // zombie.
    h->gameObject()->SetActive(false);
    h->GetHumanoid()->bIsHuman = true;
    MapManager::Restart();
  }
}

TEST_F(HumanBehaviourTest, BulletsOfHumansPassAndZombieBulletsCountOnlyWithAnOwnerBody) {
  std::vector<std::string> stats;
  lineDoubles.stats.fn.IncrementIntStat = [&](const char* s, int) { stats.push_back(s); };
  // Returns the bullet so that the caller can see whether the hit used it up: a spent bullet's
  // object is inactive.
  auto shoot = [&](HumanBehaviour* h, engine::Transform* owner, bool humanBullet) {
    auto* obj = engine::GameObject::Create("Bullet");
    obj->setTag("Bullet");
    obj->AddComponent<engine::SphereCollider>()->isTrigger = true;
    auto* b = obj->AddComponent<Bullet>();
    b->logOutcomes = false;
    b->ShootBullet(owner, h->transform().position() + Vector3{0, 0.5f, 0}, {1, 0, 0}, 0.0f, 1.0f,
                   humanBullet);
    Steps(2);
    return b;
  };
  HumanBehaviour* h = Civilian({12, 0, 12});
  h->stunTime = 100;
  Bullet* fromHuman = shoot(h, &h->transform(), true);
  EXPECT_TRUE(h->gameObject()->activeSelf());
  EXPECT_TRUE(fromHuman->gameObject()->activeSelf());
  // This bullet is still active on top of the human, so it is put away before the next shot.
  fromHuman->gameObject()->SetActive(false);

  // The owner has a transform but no Humanoid. The shot still removes the human and spends the
  // bullet, yet no stat is counted.
  auto* ownerless = engine::GameObject::Create("Turret");
  Bullet* noBody = shoot(h, &ownerless->transform(), false);
  EXPECT_FALSE(h->gameObject()->activeSelf());
  EXPECT_FALSE(noBody->gameObject()->activeSelf());
  EXPECT_TRUE(stats.empty());

  HumanBehaviour* h2 = Civilian({14, 0, 12});
  h2->stunTime = 100;
  Humanoid* zombie = HumanoidTemplate::Build(Characters::Civilian, nullptr, nullptr, false);
  shoot(h2, &zombie->transform(), false);
  EXPECT_FALSE(h2->gameObject()->activeSelf());
  // Comparing the whole list also catches a stat counted twice for one hit.
  EXPECT_EQ(stats, std::vector<std::string>{"STAT_DESTROY_HUMANS"});
}

TEST_F(HumanBehaviourTest, SpeedSpreadFloorAppliesToTheRecordOnly) {
  struct Case {
    bool override;
    float recordSpread, overrideSpread, wantSpread;
  };
  // Without the override the record's 0.1 is raised to 0.3. An override of 0.1 is used as it is,
  // and an override of 0 falls back to the record's 0.5.
  for (Case c : {Case{false, 0.1f, 0.0f, 0.3f}, Case{true, 0.1f, 0.1f, 0.1f}, Case{true, 0.5f, 0.0f, 0.5f}}) {
    tuning.speedDelta = c.recordSpread;
    CharacterVars& v = *roster.Vars(Characters::Civilian);
    v.overrideHumanVars = c.override;
    v.speedDelta = c.overrideSpread;
    HumanBehaviour* h = Civilian({10, 0, 10});
    float lo = 100, hi = -100;
    for (int i = 0; i < 400; ++i) {
      // Activate rolls the speed anew, so one body can supply all 400 samples.
      h->Activate(true);
      lo = std::min(lo, h->curSpeed);
      hi = std::max(hi, h->curSpeed);
    }
    EXPECT_GE(lo, tuning.initialSpeed - c.wantSpread - 1e-5f);
    EXPECT_LE(hi, tuning.initialSpeed + c.wantSpread + 1e-5f);
    // The full range is twice the spread, for 0.3 from 1.7 to 2.3. A roll to one side only could
    // never be wider than 0.3 and would fail.
    EXPECT_GT(hi - lo, c.wantSpread);  // the whole spread is used
    h->gameObject()->SetActive(false);
  }
}

TEST_F(HumanBehaviourTest, ATiredHumanInPanicRollsHalfSpeedEveryUpdate) {
  HumanBehaviour* h = Civilian({10, 0, 10});
  MakeTired(h);
  h->zombieFacingTimer = 0;
  h->UpdateFacingZombie();
  ASSERT_TRUE(h->bIsPanic());
  // The comma operator runs the update first and then reads the speed it rolled; elements in
  // braces are evaluated left to right, so these are two successive rolls.
  const float speeds[2] = {(h->UpdateInPanic(), h->curSpeed), (h->UpdateInPanic(), h->curSpeed)};
  EXPECT_NE(speeds[0], speeds[1]);
  // The fastest normal roll is 2.3, so half speed is at most 1.15, even though the human is in
  // panic.
  for (float s : speeds) EXPECT_LE(s, (tuning.initialSpeed + 0.3f) * 0.5f + 1e-5f);
}

TEST_F(HumanBehaviourTest, ARenewedPanicRestartsItsClockAndPlaysNoSecondSound) {
  HumanBehaviour* h = Civilian({10, 0, 10});
  int starts = 0;
  // The sink lambda captures nothing, and a static can be named inside it without a capture.
  // TearDown clears the sink, so it doesn't outlive the local count.
  static int* counter;
  counter = &starts;
  HumanBehaviour::eventSink = [](const HumanBehaviour&, HumanEvent e, const Vector3&) {
    if (e == HumanEvent::PanicStart) ++*counter;
  };
  h->UpdateFacingZombie();
  h->curPanicTimer = 2.5f;
  // Zero stands for the second being over, so the next call renews the panic: its clock goes from
  // 2.5 back to 0 while the start count stays at 1.
  h->zombieFacingTimer = 0;
  h->UpdateFacingZombie();
  EXPECT_EQ(h->curPanicTimer, 0.0f);
  EXPECT_EQ(starts, 1);
  // Within the second of the last renewal nothing changes.
  h->curPanicTimer = 1.0f;
  h->UpdateFacingZombie();
  EXPECT_EQ(h->curPanicTimer, 1.0f);
}

TEST_F(HumanBehaviourTest, AStunnedHumanHoldsAndMovesAgainWhenItEnds) {
  HumanBehaviour* h = Civilian({10, 0, 10});
  Steps(5);
  h->Stun(0.5f);
  EXPECT_FALSE(h->bIsPanic());
  const Vector3 held = h->transform().position();
  // The stun of 0.5 s is 25 frames. After 24 it must still hold, and the two further frames below
  // carry it past the end without resting on exact rounding.
  Steps(24);
  EXPECT_EQ(h->transform().position().x, held.x);
  EXPECT_EQ(h->transform().position().z, held.z);
  EXPECT_TRUE(h->IsStunned());
  // The pool holds 16 effects, and one is out on the human while the stun lasts.
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Stun"), 15);
  Steps(2);
  EXPECT_FALSE(h->IsStunned());
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Stun"), 16) << "the stun effect goes back when the stun ends";
  const Vector3 moved = h->transform().position();
  EXPECT_NE(moved.x - held.x + moved.z - held.z, 0.0f);
}

TEST_F(HumanBehaviourTest, SeeingAZombieFleesBehindSeeingAPanickingHumanPanicsToARandomPoint) {
  HumanBehaviour* walker = Civilian({10, 0, 10});
  walker->stunTime = 100;  // stands; the test drives its look-ahead
  walker->GetHumanoid()->SetVel({1, 0, 0});
  walker->curFrame = 5;
  Humanoid* zombie = HumanoidTemplate::Build(Characters::Civilian, nullptr, nullptr, false);
  zombie->transform().setPosition({13, 0, 10});
  Steps(2);
  bool isZombie = false;
  // The counter is set again before each look because a look at 0 is skipped, and the frames run
  // in between may have changed it.
  walker->curFrame = 5;
  // The zombie stands 3 ahead on the line of the velocity, inside the tuned eyesight of 5.
  EXPECT_TRUE(walker->ZombieInFront(isZombie));
  EXPECT_TRUE(isZombie);
  zombie->gameObject()->SetActive(false);

  HumanBehaviour* other = Civilian({13, 0, 10});
  other->stunTime = 100;
  Steps(2);
  walker->curFrame = 5;
  EXPECT_FALSE(walker->ZombieInFront(isZombie)) << "a calm human ahead is no reason to panic";
  other->SetPanic(true);
  walker->curFrame = 5;
  EXPECT_TRUE(walker->ZombieInFront(isZombie));
  // The flag tells the two threats apart: the look reports a reason to panic, but not a zombie to
  // flee from.
  EXPECT_FALSE(isZombie);
  // The skip: a counter at 0 is reset and nothing is looked at.
  walker->curFrame = 0;
  EXPECT_FALSE(walker->ZombieInFront(isZombie));
  EXPECT_GE(walker->curFrame, 1);
  EXPECT_LE(walker->curFrame, 9);
}

}  // namespace
}  // namespace shamble::humans_test
