// The enemy line controller: entering through a spawn point with colliders coming on member by member,
// the look-ahead and its turn table, limbo, random turns, freeing itself, recycling off screen and the
// player's line taking it over zombie by zombie.
#include "line/control/ai_zombie_controller.h"

#include <cmath>
#include <set>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "tests/line/line_test_support.h"
#include "tests/line/trigger_box.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

MoveDir DirOf(const Vector3& v) {
  if (v.x > 0.5f) return MoveDir::Right;
  if (v.x < -0.5f) return MoveDir::Left;
  if (v.z > 0.5f) return MoveDir::Up;
  if (v.z < -0.5f) return MoveDir::Down;
  return MoveDir::None;
}

class EnemyLines : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    // What the play field installs: the spawn point's entry object.
    lineDoubles.spawning.fn.EnemyEntryPoint = [](EnemyZombieSpawnPoint& p) { return p.entryPoint.get(); };
  }

  AIZombieController* Ai(int i) {
    auto* c = dynamic_cast<AIZombieController*>(mngr->zombieControllers[static_cast<std::size_t>(i)].get());
    EXPECT_NE(c, nullptr);
    return c;
  }

  engine::GameObject* Box(Vector3 at, const char* layer, const char* tag) {
    return TriggerBox(at, {0.25f, 0.5f, 0.25f}, layer, tag);
  }

  EnemyZombieSpawnPoint* SpawnPoint(Vector3 spawn, Vector3 entry) {
    engine::GameObject* o = engine::GameObject::Create("EnemyZombieSpawnPoint");
    auto* p = o->AddComponent<EnemyZombieSpawnPoint>();
    p->spawnPoint = engine::GameObject::Create("Spawn", o);
    p->spawnPoint->transform().setPosition(spawn);
    p->entryPoint = engine::GameObject::Create("Entry", o);
    p->entryPoint->transform().setPosition(entry);
    return p;
  }

  // Builds a line of n members outside the beach as the act spawning does: colliders off, the
  // controller told where the line enters, each member at the spawn point heading for the entry.
  std::vector<Humanoid*> SpawnEntering(AIZombieController* c, EnemyZombieSpawnPoint* point, int n) {
    const Vector3 s = point->spawnPoint->transform().position();
    const Vector3 e = point->entryPoint->transform().position();
    std::vector<Humanoid*> members;
    for (int m = 0; m < n; ++m) {
      Humanoid* b = Body(Characters::Civilian, s, false);
      b->bodyCollider->setEnabled(false);
      c->SetOutOfMap(point);
      b->zombie->AddOldPos(s);
      if (m == 0)
        c->InitializeActEnemyLine(b->zombie.get());
      else
        c->MyLine->AddZombieToQueue(b->gameObject(), true);
      b->zombie->SetVel(e - s);
      b->gameObject()->setLayer(engine::LayerMask::NameToLayer("AIZombie"));
      members.push_back(b);
    }
    return members;
  }

  // A line already on the beach (a split's rear) of one head at `at` walking along `dir`.
  AIZombieController* Roamer(Vector3 at, Vector3 dir, bool clockwise, int length = 1) {
    AIZombieController* c = Ai(1);
    Humanoid* head = Body(Characters::Civilian, at, false);
    c->SetInMap();
    c->InitializeActEnemyLine(head->zombie.get());
    for (int k = 1; k < length; ++k)
      c->MyLine->AddZombieToQueue(Body(Characters::Civilian, at)->gameObject(), false);
    head->zombie->SetVel(dir);
    c->nextDir = DirOf(dir);
    c->nextPos = at;
    c->bClockwise = clockwise;
    return c;
  }
};

TEST_F(EnemyLines, TheLinesManagerBuildsEnemyControllers) {
  for (int i = 1; i <= 5; ++i) EXPECT_NE(Ai(i), nullptr);
  EXPECT_EQ(dynamic_cast<AIZombieController*>(mngr->zombieControllers[0].get()), nullptr);
}

TEST_F(EnemyLines, ALineEntersDownAndEachMemberGetsItsCollidersAsItCrossesTheEntryPoint) {
  engine::LogCapture log;
  AIZombieController* c = Ai(1);
  std::vector<Humanoid*> members = SpawnEntering(c, SpawnPoint({20, 0, 40}, {20, 0, 34}), 3);
  ASSERT_EQ(c->MyLine->GetQueueSize(), 3);
  EXPECT_TRUE(c->IsOutOfMap());
  EXPECT_FALSE(c->bHeadIn);
  std::vector<float> switchedOnAt(members.size(), NAN);
  int headInFrame = -1, firstTurnFrame = -1, allInFrame = -1;
  for (int frame = 0; frame < 200 && allInFrame < 0; ++frame) {
    Steps(1);
    for (std::size_t k = 0; k < members.size(); ++k) {
      const float z = members[k]->transform().position().z;
      if (std::isnan(switchedOnAt[k]) && members[k]->bodyCollider->enabled()) switchedOnAt[k] = z;
      if (std::isnan(switchedOnAt[k])) {
        EXPECT_GT(z, 34.0f) << "member " << k << " frame " << frame;
      }
    }
    if (!c->bHeadIn) {
      // Entering: straight down, no look-ahead decisions.
      EXPECT_EQ(c->nextDir, MoveDir::Down);
      EXPECT_EQ(c->turnTimer, 0.0f);
      EXPECT_EQ(c->randomMoveTimer, 0.0f);
    } else if (headInFrame < 0) {
      headInFrame = frame;
      EXPECT_EQ(members[0]->GetVel().z, -1.0f);
    } else if (firstTurnFrame < 0 && c->turnTimer > 0) {
      firstTurnFrame = frame;
    }
    if (!c->IsOutOfMap()) allInFrame = frame;
  }
  ASSERT_GE(allInFrame, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
  EXPECT_TRUE(log.Contains("Enemy line: EnemyControls1 is on the beach"));
  // The first decision after the head is in comes on the next frame; with nothing ahead, a random turn.
  EXPECT_EQ(firstTurnFrame, headInFrame + 1);
  for (std::size_t k = 0; k < members.size(); ++k) {
    EXPECT_LE(switchedOnAt[k], 34.01f) << "member " << k;
    EXPECT_GT(switchedOnAt[k], 34.01f - 0.11f) << "member " << k;  // the first frame past the entry
  }
}

TEST_F(EnemyLines, AHitOnAnEnteringLineEndsTheWholeLine) {
  AIZombieController* c = Ai(1);
  std::vector<Humanoid*> members = SpawnEntering(c, SpawnPoint({20, 0, 40}, {20, 0, 34}), 3);
  while (!c->bHeadIn) Steps(1);
  ASSERT_TRUE(c->IsOutOfMap());
  engine::LogCapture log;
  c->MyLine->KillZombie(members[0]->zombie.get(), true);
  EXPECT_EQ(c->MyLine->GetQueueSize(), 0);
  Steps(1);
  EXPECT_FALSE(c->enabled());
  Steps(1);
  EXPECT_EQ(log.IndexOf("Enemy line: EnemyControls1 ended"), 0);
  EXPECT_EQ(log.IndexOf("ended", 1), -1);  // once
}

TEST_F(EnemyLines, ASpawnPointWithoutAnEntryLetsTheLineInAtOnce) {
  lineDoubles.spawning.fn.EnemyEntryPoint = [](EnemyZombieSpawnPoint&) {
    return static_cast<engine::GameObject*>(nullptr);
  };
  AIZombieController* c = Ai(1);
  std::vector<Humanoid*> members = SpawnEntering(c, SpawnPoint({20, 0, 40}, {20, 0, 34}), 2);
  Steps(2);
  EXPECT_TRUE(c->bHeadIn);
  EXPECT_FALSE(c->IsOutOfMap());
  EXPECT_TRUE(members[0]->bodyCollider->enabled());
}

struct TurnCase {
  const char* name;
  Vector3 dir;
  bool clockwise;
  std::vector<Vector3> blockers;  // offsets from the head, each a "DeathZone" box
  MoveDir expected;
};

TEST_F(EnemyLines, ALookAheadTurnsByTheTurnTable) {
  const Vector3 up{0, 0, 1}, down{0, 0, -1}, right{1, 0, 0}, left{-1, 0, 0};
  // 1.6 units away: clear of the look-ahead sphere where it starts (radius 1), within its reach.
  const float d = 1.6f;
  const std::vector<TurnCase> cases = {
      {"up, blocked ahead, clockwise", up, true, {up * d}, MoveDir::Right},
      {"up, blocked ahead and right", up, true, {up * d, right * d}, MoveDir::Left},
      {"up, blocked ahead, counter-clockwise", up, false, {up * d}, MoveDir::Left},
      {"up, only the left side blocked", up, false, {up * d, left * d}, MoveDir::Right},
      {"up, both sides blocked", up, true, {up * d, right * d, left * d}, MoveDir::Left},
      {"down, clockwise", down, true, {down * d}, MoveDir::Left},
      {"down, counter-clockwise", down, false, {down * d}, MoveDir::Right},
      {"down, right blocked", down, false, {down * d, right * d}, MoveDir::Left},
      {"right, clockwise", right, true, {right * d}, MoveDir::Down},
      {"right, counter-clockwise", right, false, {right * d}, MoveDir::Up},
      {"right, only below blocked", right, true, {right * d, down * d}, MoveDir::Up},
      {"left, clockwise", left, true, {left * d}, MoveDir::Up},
      {"left, counter-clockwise", left, false, {left * d}, MoveDir::Down},
      {"left, above blocked", left, false, {left * d, up * d}, MoveDir::Down},
  };
  const Vector3 at{25, 0, 18};
  for (const TurnCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::vector<engine::GameObject*> boxes;
    for (const Vector3& off : tc.blockers) boxes.push_back(Box(at + off, "DeathZone", "DeathZone"));
    AIZombieController* c = Roamer(at, tc.dir, tc.clockwise);
    // Timers survive set-ups: this reused controller starts its decision afresh.
    c->turnTimer = 0;
    c->curCheckFrame = 0;
    c->randomMoveTimer = 3.0f;  // only the look-ahead decides
    Steps(1);
    EXPECT_EQ(c->nextDir, tc.expected);
    EXPECT_FLOAT_EQ(c->turnTimer, AIZombieController::kTurnLock);
    EXPECT_GE(c->randomMoveTimer, AIZombieController::kMinRandomTurnTime);
    EXPECT_LE(c->randomMoveTimer, AIZombieController::kMaxRandomTurnTime);
    c->MyLine->KillAllZombies(0);
    c->setEnabled(false);
    for (auto* b : boxes) engine::Object::DestroyImmediate(b);
  }
}

TEST_F(EnemyLines, AWalkingLineTurnsAsideBeforeAnObstacleOnItsWay) {
  const Vector3 at{25, 0, 18};
  // A one-cell obstacle whose near face is 5 units ahead.
  TriggerBox({25, 0.5f, 12.5f}, {0.5f, 0.5f, 0.5f}, "DeathZone", "DeathZone");
  AIZombieController* c = Roamer(at, {0, 0, -1}, true, 3);
  c->randomMoveTimer = 10.0f;  // no random turn: only the look-ahead turns the line
  Zombie* head = c->MyLine->GetHeadZombie();
  float nearest = 100.0f;
  MoveDir firstTurn = MoveDir::None;
  for (int frame = 0; frame < 100; ++frame) {
    Steps(1);
    const Vector3 p = head->transform().position();
    if (std::fabs(p.x - 25.0f) < 0.5f + 0.3f) nearest = std::min(nearest, p.z - 13.0f);
    if (firstTurn == MoveDir::None && DirOf(head->GetVel()) != MoveDir::Down)
      firstTurn = DirOf(head->GetVel());
  }
  // It walked up to the look-ahead's reach, never to the obstacle's face, and turned clockwise from
  // Down with both sides clear.
  EXPECT_GT(nearest, 0.0f);
  EXPECT_LT(nearest, 2.0f);
  EXPECT_EQ(firstTurn, MoveDir::Left);
  EXPECT_GT(std::fabs(head->transform().position().x - 25.0f), 2.0f);
}

TEST_F(EnemyLines, AnotherEnemyZombieAheadIsAnObstacleButTheLinesOwnFollowerIsNot) {
  const Vector3 at{25, 0, 18};
  // The line's own follower stands 1.1 behind, inside the sphere where the look-ahead starts.
  AIZombieController* c = Roamer(at, {0, 0, -1}, true, 2);
  c->randomMoveTimer = 3.0f;
  Steps(1);
  EXPECT_EQ(c->nextDir, MoveDir::Down);
  EXPECT_EQ(c->turnTimer, 0.0f);
  // An enemy zombie of another line ahead.
  Humanoid* other = Body(Characters::Civilian, at + Vector3(0, 0, -1.9f), false);
  other->gameObject()->setLayer(engine::LayerMask::NameToLayer("AIZombie"));
  for (int i = 0; i < 8 && c->turnTimer == 0; ++i) Steps(1);
  EXPECT_EQ(c->nextDir, MoveDir::Left);
}

TEST_F(EnemyLines, ALimboObstacleAheadAsksForALimboAndKeepsTheDirection) {
  // On the obstacles' layer, or on the layer the beach leaves its limbo bars on.
  for (const char* layer : {"DeathZone", AIZombieController::kLimboLayer}) {
    SCOPED_TRACE(layer);
    SetUp();
    const Vector3 at{25, 0, 18};
    Box(at + Vector3(0, 0, -1.6f), layer, "Limbo");
    AIZombieController* c = Roamer(at, {0, 0, -1}, true);
    Steps(1);
    EXPECT_EQ(c->nextDir, MoveDir::Down);
    EXPECT_EQ(c->turnTimer, 0.0f);
    EXPECT_EQ(c->randomMoveTimer, 0.0f);
    EXPECT_GT(c->MyLine->CurLimboTimer(), 0.0f);
    EXPECT_TRUE(c->MyLine->GetHeadZombie()->IsLimboing());
    TearDown();
  }
}

TEST_F(EnemyLines, OnTheLimboBarsLayerOnlyWhatIsTaggedLimboIsSeen) {
  const Vector3 at{25, 0, 18};
  Box(at + Vector3(0, 0, -1.6f), AIZombieController::kLimboLayer, "Untagged");
  AIZombieController* c = Roamer(at, {0, 0, -1}, true);
  c->randomMoveTimer = 3.0f;  // no random turn due: only a look-ahead hit would turn the line
  Steps(1);
  EXPECT_EQ(c->nextDir, MoveDir::Down);
  EXPECT_EQ(c->turnTimer, 0.0f);
  EXPECT_FALSE(c->MyLine->GetHeadZombie()->IsLimboing());
}

TEST_F(EnemyLines, AHeadWithNoDirectionTurnsNeitherWay) {
  AIZombieController* c = Roamer({25, 0, 18}, {0, 0, 0}, true);
  Steps(3);
  EXPECT_EQ(c->nextDir, MoveDir::None);
  EXPECT_EQ(c->turnTimer, 0.0f);
  EXPECT_EQ(c->randomMoveTimer, 0.0f);
}

TEST_F(EnemyLines, InTheOpenTheLineTurnsAtRandomEveryOneAndAHalfToFourSeconds) {
  Tune([] {
    auto j = DefaultTuning();
    j["initialSpeed"] = 1.0;
    return j;
  }());
  AIZombieController* c = Roamer({25, 0, 18}, {0, 0, -1}, true, 3);
  std::vector<int> turnFrames;
  MoveDir last = c->nextDir;
  for (int frame = 0; frame < 1000; ++frame) {
    Steps(1);
    if (c->turnTimer == AIZombieController::kTurnLock) {
      turnFrames.push_back(frame);
      // Every turn is across the way the line walked.
      const bool wasAlongX = last == MoveDir::Left || last == MoveDir::Right;
      const bool isAlongX = c->nextDir == MoveDir::Left || c->nextDir == MoveDir::Right;
      EXPECT_NE(wasAlongX, isAlongX) << "frame " << frame;
      last = c->nextDir;
    }
  }
  ASSERT_GE(turnFrames.size(), 5u);
  std::set<int> gaps;
  for (std::size_t i = 1; i < turnFrames.size(); ++i) {
    const int gap = turnFrames[i] - turnFrames[i - 1];
    EXPECT_GE(gap, 75) << "turn " << i;   // 1.5 s
    EXPECT_LE(gap, 201) << "turn " << i;  // 4 s and the frame it ran out in
    gaps.insert(gap);
  }
  EXPECT_GT(gaps.size(), 1u);  // drawn, not fixed
}

TEST_F(EnemyLines, AnEmptiedLineFreesItsControllerOnTheNextFrame) {
  AIZombieController* c = Roamer({25, 0, 18}, {0, 0, -1}, true, 3);
  Steps(2);
  ASSERT_TRUE(c->enabled());
  for (int i = 0; i < c->MyLine->GetQueueSize(); ++i)
    c->MyLine->GetZombieAt(i)->gameObject()->SetActive(false);
  Steps(1);
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(c->MyLine->GetQueueSize(), 0);
  EXPECT_EQ(mngr->GetAvailableController(false), c);
}

TEST_F(EnemyLines, ALineWhollyOffScreenIsEndedAndItsControllerEntersAgainWithANewLine) {
  std::vector<AIZombieController*> cs;
  for (int i = 1; i <= 5; ++i) {
    AIZombieController* c = Ai(i);
    SpawnEntering(c, SpawnPoint({5.0f + 8 * i, 0, 40}, {5.0f + 8 * i, 0, 34}), 2);
    cs.push_back(c);
  }
  Steps(5);
  lineDoubles.spawning.fn.IsInCameraView = [](const Vector3& p) {
    return p.x > 16.0f;
  };  // the first line is off screen
  ZombieController* got = mngr->GetAvailableController(true);
  ASSERT_EQ(got, cs[0]);
  EXPECT_EQ(cs[0]->MyLine->GetQueueSize(), 0);
  EXPECT_TRUE(got->enabled());
  // Handed out again: it builds and brings in a new line.
  std::vector<Humanoid*> fresh = SpawnEntering(cs[0], SpawnPoint({45, 0, 40}, {45, 0, 34}), 2);
  for (int i = 0; i < 100 && cs[0]->IsOutOfMap(); ++i) Steps(1);
  EXPECT_TRUE(cs[0]->enabled());
  EXPECT_FALSE(cs[0]->IsOutOfMap());
  EXPECT_TRUE(fresh[1]->bodyCollider->enabled());
  // Ended and not handed out: it frees itself.
  lineDoubles.spawning.fn.IsInCameraView = [](const Vector3& p) { return p.x > 30.0f; };
  ASSERT_EQ(mngr->GetAvailableController(true), cs[1]);
  Steps(1);
  EXPECT_FALSE(cs[1]->enabled());
}

TEST_F(EnemyLines, ThePlayersLineTakesAnEnemyLineOverZombieByZombie) {
  StartPlayerLine({10, 0, 10});
  AIZombieController* c = Roamer({25, 0, 18}, {0, 0, -1}, true, 3);
  Steps(3);
  ZombieLine* enemy = c->MyLine.get();
  // What the contact does: the enemy line loses the zombie as eaten, the player's line adds it.
  auto takeOver = [&](Zombie* z) {
    enemy->KillZombie(z, true);
    line->AddZombieToQueue(z->gameObject(), true);
  };
  Zombie* second = enemy->GetZombieAt(1);
  c->randomMoveTimer = 2.5f;
  takeOver(enemy->GetHeadZombie());
  EXPECT_EQ(c->randomMoveTimer, 2.5f);  // a set-up keeps the timers
  EXPECT_EQ(line->GetQueueSize(), 2);
  ASSERT_EQ(enemy->GetQueueSize(), 2);
  // The same controller carries on with the next zombie as its head.
  EXPECT_EQ(enemy->GetHeadZombie(), second);
  EXPECT_EQ(c->headZombie.get(), second);
  EXPECT_TRUE(c->enabled());
  EXPECT_EQ(second->gameObject()->layer(), engine::LayerMask::NameToLayer("AIZombie"));
  Steps(2);
  takeOver(enemy->GetHeadZombie());
  takeOver(enemy->GetHeadZombie());
  EXPECT_EQ(line->GetQueueSize(), 4);
  EXPECT_EQ(enemy->GetQueueSize(), 0);
  Steps(1);
  EXPECT_FALSE(c->enabled());
  for (int i = 1; i < line->GetQueueSize(); ++i)
    EXPECT_EQ(line->GetZombieAt(i)->gameObject()->layer(), engine::LayerMask::NameToLayer("PlayerFollower"));
}

TEST_F(EnemyLines, RestartEmptiesTheLineDisablesBothAndDrawsTheTurningSense) {
  AIZombieController* c = Roamer({25, 0, 18}, {0, 0, -1}, true, 2);
  Steps(1);
  c->Restart();
  EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(c->MyLine->enabled());
  EXPECT_EQ(c->MyLine->GetQueueSize(), 0);
  int clockwise = 0;
  for (int i = 0; i < 400; ++i) {
    c->Restart();
    clockwise += c->bClockwise ? 1 : 0;
  }
  EXPECT_GT(clockwise, 140);
  EXPECT_LT(clockwise, 260);
}

TEST_F(EnemyLines, ASplitsRearRoamsAtOnceOnItsNewController) {
  AIZombieController* c = Roamer({25, 0, 18}, {0, 0, -1}, true, 4);
  Steps(3);
  ZombieLine* enemy = c->MyLine.get();
  Zombie* rearHead = enemy->GetZombieAt(2);
  enemy->KillZombie(enemy->GetZombieAt(1), true);
  EXPECT_EQ(enemy->GetQueueSize(), 1);
  AIZombieController* rear = Ai(2);
  ASSERT_TRUE(rear->enabled());
  EXPECT_EQ(rear->MyLine->GetHeadZombie(), rearHead);
  EXPECT_TRUE(rear->bHeadIn);
  EXPECT_FALSE(rear->IsOutOfMap());
  EXPECT_EQ(rear->nextDir, MoveDir::Down);  // from the head's direction
  Steps(1);
  EXPECT_GT(rear->turnTimer, 0.0f);  // its first decision: a random turn
}

}  // namespace
}  // namespace shamble::line_test
