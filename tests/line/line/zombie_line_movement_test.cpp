// Walking the grid: the waypoint, turn and reversal rules, limbo timing, speed-ups, the staggered
// ability schedule, and a line walked headless by scripted directions.
#include <algorithm>
#include <cmath>

#include "line/abilities/special_zombie_attribute.h"
#include "line/line/zombie_line.h"
#include "tests/line/line_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

// Checks how a line walks, by two routes: calling TryMove directly on a head placed by hand, or
// setting the player's wanted direction or tap and running fixed steps of 0.02 s. SetUp starts a
// line of one zombie, so each test has a head from its first line. Tests that need other tuning,
// another start or longer lines change the tuning first, restart the line and then replace the
// head. Positions, timers and the head's trail are then compared with distances worked out from
// speed and step length.
class LineMovement : public LineTest {
 protected:
  Zombie* head = nullptr;
  void SetUp() override {
    LineTest::SetUp();
    head = StartPlayerLine({10, 0, 10});
  }
  // A head at `pos` walking along `dir` with the waypoint at `waypoint`.
  void Walking(Vector3 pos, Vector3 dir, Vector3 waypoint) {
    head->transform().setPosition(pos);
    head->SetVel(dir);
    player->nextPos = waypoint;
  }
};

// TryMove rewrites the request and the waypoint in place. The player's waypoint moves half a unit
// at a time: turning left from waypoint 7 gives 6.5 even with the head at 6.97, while going right
// from 10.03 gives 10.53, measured from the head. A reversal is replaced by the current direction,
// and a head at 9.5 that has not reached 10 keeps both its waypoint and its pending request.
TEST_F(LineMovement, TurnsAtTheWaypointFromWhereTheHeadIs) {
  struct Case {
    const char* name;
    Vector3 pos, dir, waypoint;
    MoveDir ask;
    Vector3 wantWaypoint, wantDir;
    MoveDir wantAsk;
  };
  const Case cases[] = {
      {"right, then up off the grid",
       {10.03f, 0, 5},
       {1, 0, 0},
       {10, 0, 5},
       MoveDir::Up,
       {10.03f, 0, 5.5f},
       {0, 0, 1},
       MoveDir::Up},
      {"up, then left from the old waypoint",
       {7, 0, 5},
       {0, 0, 1},
       {7, 0, 5},
       MoveDir::Left,
       {6.5f, 0, 5},
       {-1, 0, 0},
       MoveDir::Left},
      {"left keeps measuring from the waypoint",
       {6.97f, 0, 5},
       {-1, 0, 0},
       {7, 0, 5},
       MoveDir::Left,
       {6.5f, 0, 5},
       {-1, 0, 0},
       MoveDir::Left},
      {"right measures from the head",
       {10.03f, 0, 5},
       {1, 0, 0},
       {10, 0, 5},
       MoveDir::Right,
       {10.53f, 0, 5},
       {1, 0, 0},
       MoveDir::Right},
      {"a reverse request keeps going",
       {10.03f, 0, 5},
       {1, 0, 0},
       {10, 0, 5},
       MoveDir::Left,
       {10.53f, 0, 5},
       {1, 0, 0},
       MoveDir::Right},
      {"short of the waypoint nothing turns",
       {9.5f, 0, 5},
       {1, 0, 0},
       {10, 0, 5},
       MoveDir::Up,
       {10, 0, 5},
       {1, 0, 0},
       MoveDir::Up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walking(c.pos, c.dir, c.waypoint);
    MoveDir ask = c.ask;
    // A copy, since TryMove writes to it and the case's own waypoint is still needed as input.
    Vector3 next = c.waypoint;
    line->TryMove(ask, next, false);
    EXPECT_EQ(ask, c.wantAsk);
    EXPECT_NEAR(next.x, c.wantWaypoint.x, 1e-5f);
    EXPECT_NEAR(next.z, c.wantWaypoint.z, 1e-5f);
    EXPECT_EQ(head->GetVel().x, c.wantDir.x);
    EXPECT_EQ(head->GetVel().z, c.wantDir.z);
    EXPECT_EQ(head->transform().position().x, c.pos.x);  // the head itself is never moved
  }
}

// From 7 the enemy's waypoint goes to 6, where the player's line would stop at 6.5.
TEST_F(LineMovement, AnEnemyLineStepsAWholeCell) {
  auto* enemy = mngr->zombieControllers[1].get();
  ZombieLine* el = enemy->MyLine.get();
  Humanoid* eh = Body(Characters::Civilian, {7, 0, 5}, false);
  enemy->InitializeActEnemyLine(eh->zombie.get());
  // Heading up makes the left request a turn; the rule for reversals does not come into play.
  eh->zombie->SetVel({0, 0, 1});
  MoveDir ask = MoveDir::Left;
  Vector3 next{7, 0, 5};
  el->TryMove(ask, next, false);
  EXPECT_EQ(next.x, 6.0f);
}

TEST_F(LineMovement, TapsStartALimboAndDropAPendingTurn) {
  // Standing: a tap dances without walking.
  MoveDir none = MoveDir::None;
  Vector3 next = player->nextPos;
  line->TryMove(none, next, true);
  EXPECT_TRUE(head->IsLimboing());
  EXPECT_FALSE(line->IsMoving());
  // Walking up with a left turn pending: the tap keeps it going up.
  Steps(200);  // the first dance and its cooldown are over
  // A tap during the cooldown would be refused, so the second half proves something only if the
  // timer has run out.
  ASSERT_EQ(line->CurLimboTimer(), 0.0f);
  // The head is at 5 and its waypoint at 9, so the left turn is still waiting. The tap overwrites
  // that request with the direction already walked.
  Walking({5, 0, 5}, {0, 0, 1}, {5, 0, 9});
  MoveDir ask = MoveDir::Left;
  next = {5, 0, 9};
  line->TryMove(ask, next, true);
  EXPECT_EQ(ask, MoveDir::Up);
  EXPECT_TRUE(head->IsLimboing());
}

TEST_F(LineMovement, LimboLastsItsLengthAndCoolsDown) {
  Tune({{"initialSpeed", 2.0},
        {"maxSpeed", 4.0},
        {"maxCongaLineSize", 10},
        {"limboDuration", 3},
        {"limboCooldown", 1.0}});
  // SetUp started the line under the default tuning, so it is restarted and given a new head for
  // the changed values to count.
  line->Restart(false);
  head = StartPlayerLine({10, 0, 10});
  // Standing: 3 / 2 = 1.5 s of dance; the next limbo 4 / 2 = 2 s after the first.
  player->tap = true;
  Steps(1);
  ASSERT_TRUE(head->IsLimboing());
  // 74 steps so far are 1.48 s, just inside the 1.5 s dance; three more make 1.54 s and end it.
  Steps(73);
  EXPECT_TRUE(head->IsLimboing());
  Steps(3);  // 1.5 s, within a step
  EXPECT_FALSE(head->IsLimboing());
  player->tap = true;
  Steps(1);
  EXPECT_FALSE(head->IsLimboing());  // still cooling down at about 1.56 s
  // With the tap that follows, 104 steps have run, or 2.08 s, just past the 2 s between two
  // dances.
  Steps(25);
  player->tap = true;
  Steps(1);
  EXPECT_TRUE(head->IsLimboing());
}

TEST_F(LineMovement, WalkingTheDanceEndsAfterItsDistance) {
  Steps(1);
  player->nextDir = MoveDir::Down;
  Steps(2);
  ASSERT_TRUE(line->IsMoving());
  player->tap = true;
  Steps(1);
  ASSERT_TRUE(head->IsLimboing());
  // Taken after the step that accepted the tap, so part of the dance may already be walked. The
  // tolerance of 0.15 is one and a half steps of 0.1 at speed 5.
  const float start = head->transform().position().z;
  while (head->IsLimboing()) Steps(1);
  EXPECT_NEAR(start - head->transform().position().z, 3.0f, 5.0f * 0.02f * 1.5f);
}

// From 4, a quarter more would be 5 and is cut to the top speed of 4.5; from 3 it gives 3.75 and
// stays below the top.
TEST_F(LineMovement, SpeedUpIsCappedAndRemembered) {
  struct Case {
    float speed, top, want;
  };
  for (Case c : {Case{4, 4.5f, 4.5f}, Case{3, 4.5f, 3.75f}}) {
    Tune({{"initialSpeed", c.speed}, {"maxSpeed", c.top}, {"maxCongaLineSize", 10}});
    line->Restart(false);
    StartPlayerLine({10, 0, 10});
    line->SpeedUp(0.25f);
    EXPECT_FLOAT_EQ(line->GetCurSpeed(), c.want);
    EXPECT_FLOAT_EQ(line->LatestSpeed(), c.want);
  }
}

// Records each staggered update with the step length it was given.
struct StaggerLog {
  std::vector<std::pair<int, float>> calls;  // (index in line, realDelta)
};
// Takes the place of a zombie's special attribute and notes the zombie's place in the line at the
// moment of the call, since places can change later.
class StaggerSpy : public SpecialZombieAttribute {
 public:
  explicit StaggerSpy(StaggerLog* log) : log_(log) {}
  void SpecialZombieStaggeredUpdate(float realDelta) override {
    log_->calls.push_back({humanoid->zombie->IndexInLine(), realDelta});
  }

 private:
  // Borrowed from the test, which keeps the log as a local.
  StaggerLog* log_;
};

// With a head and four followers, the head updates on each of five steps while each follower
// updates once. A follower is given four steps' time, 0.08 s, to make up for its rarer turns. The
// frame counter is back at its starting value after five steps, which is one full round.
TEST_F(LineMovement, FollowersTakeTurnsAtTheStaggeredUpdate) {
  StaggerLog log;
  lineDoubles.abilities.fn.MakeSpecialAttribute = [&](SpecialZombieTypes) {
    return std::unique_ptr<SpecialZombieAttribute>(new StaggerSpy(&log));
  };
  roster.Vars(Characters::Civilian)->specialAttributes = {SpecialZombieTypes::Grabber};
  line->Restart(false);
  head = StartPlayerLine({10, 0, 20});
  Bite(4);
  player->nextDir = MoveDir::Down;
  Steps(2);  // starts walking
  // Drops the calls made while the line was starting, so that only the five measured steps are
  // counted.
  log.calls.clear();
  const int startFrame = line->CurFrame();
  Steps(5);
  int heads = 0;
  std::vector<int> followers;
  for (auto& [index, delta] : log.calls) {
    if (index == 0) {
      ++heads;
      EXPECT_FLOAT_EQ(delta, 0.02f);
    } else {
      followers.push_back(index);
      EXPECT_FLOAT_EQ(delta, 0.02f * 4);
    }
  }
  EXPECT_EQ(heads, 5);
  // The round may start at any follower, so the order is left out of the comparison.
  std::sort(followers.begin(), followers.end());
  EXPECT_EQ(followers, (std::vector<int>{1, 2, 3, 4}));  // one step of the five gave none
  EXPECT_EQ(line->CurFrame(), startFrame);
}

TEST_F(LineMovement, AWalkedLineKeepsItsSpacingAndItsGridCells) {
  line->Restart(false);
  head = StartPlayerLine({10, 0, 25});
  Bite(6);
  player->nextDir = MoveDir::Down;
  Steps(60);
  player->nextDir = MoveDir::Right;
  Steps(40);
  player->nextDir = MoveDir::Up;
  Steps(30);
  ASSERT_EQ(line->GetQueueSize(), 7);
  const ZombieTrail& trail = head->OldPositions;
  for (int i = 1; i < 7; ++i) {
    Zombie* z = line->GetZombieAt(i);
    SCOPED_TRACE(i);
    // Its path distance to the head is its place x 1.1, within one movement step.
    float path = 0;
    // Walks the trail from the head's newest point back to the follower's. The legs run along the
    // axes, so adding the x and z differences gives the path length around corners, where a
    // straight line would be too short. For the third follower it must lie between 3.3 and 3.4.
    for (int k = 0; k < z->IndexInPosList(); ++k)
      path += std::fabs(trail[k].x - trail[k + 1].x) + std::fabs(trail[k].z - trail[k + 1].z);
    EXPECT_GE(path, 1.1f * i - 1e-4f);
    EXPECT_LT(path, 1.1f * i + 5.0f * 0.02f + 1e-4f);
    EXPECT_EQ(z->transform().position().x, trail[z->IndexInPosList()].x);
    const Vector3 p = z->transform().position();
    // Around a corner, two zombies 1.1 apart along the path can stand in one cell, so a cell
    // marked as Zombie is accepted when another zombie is its occupant.
    EXPECT_EQ(
        MapManager::GetOccupant(MapManager::CellCoord(p.x), MapManager::CellCoord(p.z)) == z->gameObject() ||
            MapManager::GetTile(MapManager::CellCoord(p.x), MapManager::CellCoord(p.z)) == TileTypes::Zombie,
        true);
  }
  const Vector3 hp = head->transform().position();
  EXPECT_EQ(MapManager::GetOccupant(MapManager::CellCoord(hp.x), MapManager::CellCoord(hp.z)),
            head->gameObject());
  EXPECT_GT(head->GetVel().z, 0.5f);
}

// Killing from place 0 takes the head too. The next step finds the line empty and reports the game
// over, and later steps must not report it again.
TEST_F(LineMovement, AnEmptyWalkingLineEndsOnce) {
  player->nextDir = MoveDir::Down;
  Steps(3);
  ASSERT_TRUE(line->IsMoving());
  line->KillAllZombies(0);
  Steps(1);
  EXPECT_EQ(line->GetHeadZombie(), nullptr);
  EXPECT_EQ(player->gameOvers, 1);
  Steps(5);
  EXPECT_EQ(player->gameOvers, 1);
}

// The waypoint is pulled back to the head and the wanted direction cleared; otherwise the next
// step could set the line walking towards its old waypoint.
TEST_F(LineMovement, StopMovingStandsTheLineAtItsHead) {
  player->nextDir = MoveDir::Down;
  Steps(10);
  line->StopMoving();
  EXPECT_FALSE(line->IsMoving());
  EXPECT_EQ(player->nextDir, MoveDir::None);
  EXPECT_EQ(player->nextPos.z, head->transform().position().z);
  const float z = head->transform().position().z;
  Steps(5);
  EXPECT_EQ(head->transform().position().z, z);
}

}  // namespace
}  // namespace shamble::line_test
