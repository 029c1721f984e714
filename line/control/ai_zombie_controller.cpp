/*
 * Each frame an enemy line is either led onto the beach or steered, and the result is a direction
 * in nextDir handed to the line's TryMove. While bHeadIn is false, ControllerUpdate walks the head
 * straight down to the entry point; after that MovementUpdate picks turns from sphere casts.
 * bOutOfMap outlasts bHeadIn, because followers cross later than the head. Both set-up calls end
 * in InitHelper, which supplies the starting direction and the layer masks the casts need.
 */
#include "line/control/ai_zombie_controller.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/services/random.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

namespace {

const engine::Vector3 kDown(0, 0, -1);

}  // namespace

// --- set-up ---

void AIZombieController::SetOutOfMap(EnemyZombieSpawnPoint* spawnPoint) {
  bOutOfMap = true;
  bHeadIn = false;
  // Without an entry point the head counts as in at the first update that finds it, and the next
  // update clears bOutOfMap.
  congaSpawnEntry = spawnPoint ? linePorts().spawning->EnemyEntryPoint(*spawnPoint) : nullptr;
  if (!congaSpawnEntry)
    engine::Log::Warning(gameObject()->name() +
                         ": the enemy line has no entry point; it counts as on the beach");
}

// With both flags set this way, ControllerUpdate skips the entry walk and steers from its next
// call.
void AIZombieController::SetInMap() {
  bHeadIn = true;
  bOutOfMap = false;
}

void AIZombieController::InitializeActEnemyLine(Zombie* zombie) {
  ZombieController::InitializeActEnemyLine(zombie);
  InitHelper();
}

void AIZombieController::Initialize(Zombie* zombie, float speed) {
  ZombieController::Initialize(zombie, speed);
  InitHelper();
}

// The starting direction follows the head's velocity, with x tested before z: (0, 0, -1) gives
// Down. If neither component passes kAxisThreshold, nextDir keeps its earlier value.
void AIZombieController::InitHelper() {
  ZombieLine* line = MyLine.get();
  Zombie* head = line ? line->GetHeadZombie() : nullptr;
  headZombie = head;
  if (head) {
    const engine::Vector3 v = head->GetVel();
    if (v.x < -kAxisThreshold)
      nextDir = MoveDir::Left;
    else if (v.x > kAxisThreshold)
      nextDir = MoveDir::Right;
    else if (v.z < -kAxisThreshold)
      nextDir = MoveDir::Down;
    else if (v.z > kAxisThreshold)
      nextDir = MoveDir::Up;
  }
  randomTarget = linePorts().spawning->GetRandomSpawnPoint(false);
  if (head) {
    head->SetAIZombie(true);
    // This is one of the layers in colliderMask, so look-aheads can meet the head as an obstacle.
    head->gameObject()->setLayer(engine::LayerMask::NameToLayer("AIZombie"));
  }
  colliderMask = engine::LayerMask::GetMask("AIZombie", "DeathZone", "BombExplosion");
  limboMask = engine::LayerMask::GetMask(kLimboLayer);
}

// --- each frame ---

void AIZombieController::SwitchCollidersOn(Zombie& zombie) {
  Humanoid* body = zombie.GetHumanoid();
  if (!body) return;
  if (engine::Collider* c = body->bodyCollider.get()) c->setEnabled(true);
  if (engine::Collider* c = body->grabberCollider.get()) c->setEnabled(true);
}

// Goes from the head to the tail and tests each member against the entry point along that member's
// own velocity. It does not stop at the first one still outside, so others already across get
// their colliders in the same pass. With no member to visit it returns true.
bool AIZombieController::LetMembersIn(const engine::Vector3& entry) {
  Zombie* first = headZombie.get();
  if (!first)
    if (ZombieLine* line = MyLine.get()) first = line->GetHeadZombie();
  bool allIn = true;
  // The links end at the tail; the count only guards against a ring.
  int guard = MyLine ? MyLine->GetQueueSize() + 1 : 0;
  // A queue of 3 allows at most 4 steps; without a line the guard is 0 and the loop does not run.
  for (Zombie* z = first; z && guard-- > 0; z = z->GetFollower()) {
    if (MathHelpers::HalfSpaceTest(z->transform().position(), entry, z->GetVel()))
      SwitchCollidersOn(*z);
    else
      allIn = false;
  }
  return allIn;
}

void AIZombieController::ControllerUpdate() {
  ZombieLine* line = MyLine.get();
  if (!line) {
    setEnabled(false);
    return;
  }
  // Runs before the size check, so a line left with nothing but inactive members is freed in this
  // same frame.
  line->TryCleanseLine();
  if (line->GetQueueSize() == 0) {
    Free();
    return;
  }
  engine::GameObject* entry = congaSpawnEntry.get();
  if (!bHeadIn) {
    Zombie* head = line->GetHeadZombie();
    if (!head) return;
    if (!entry ||
        MathHelpers::HalfSpaceTest(head->transform().position(), entry->transform().position(), kDown)) {
      bHeadIn = true;
      SwitchCollidersOn(*head);
      head->SetVel(kDown);
      LogLine("is on the beach");
    }
    // The frame in which the head crosses still ends here with a step down; look-aheads begin with
    // the next update.
    nextDir = MoveDir::Down;
    line->TryMove(nextDir, nextPos, false);
    return;
  }
  // Once cleared, the flag stops the member walk in later frames.
  if (bOutOfMap && (!entry || LetMembersIn(entry->transform().position()))) bOutOfMap = false;
  MovementUpdate();
}

// Casts twice and keeps the nearer find: a limbo bar at 0.4 beats an obstacle at 0.7, while at
// equal distances the obstacle stays. An untagged object on the limbo layer is ignored, since that
// layer is not reserved for limbo obstacles.
engine::GameObject* AIZombieController::LookAhead(const engine::Vector3& from,
                                                  const engine::Vector3& dir) const {
  static const std::string kLimbo = "Limbo";
  engine::RaycastHit hit, limboHit;
  const bool blocked =
      engine::Physics::SphereCast(from, kLookAheadRadius, dir, hit, kLookAheadDistance, colliderMask);
  engine::Collider* c = blocked ? hit.collider.get() : nullptr;
  if (engine::Physics::SphereCast(from, kLookAheadRadius, dir, limboHit, kLookAheadDistance, limboMask))
    if (engine::Collider* bar = limboHit.collider.get(); bar && bar->gameObject()->CompareTag(kLimbo))
      if (!c || limboHit.distance < hit.distance) c = bar;
  return c ? c->gameObject() : nullptr;
}

bool AIZombieController::ChooseTurn(const engine::Vector3& from, const engine::Vector3& v,
                                    MoveDir& turn) const {
  // Per axis: the two side casts, the answer when the first side is blocked, when only the second
  // is, and when both are clear (clockwise, counter-clockwise).
  struct Row {
    engine::Vector3 first, second;
    MoveDir firstBlocked, secondBlocked, clockwise, counter;
  };
  static const Row kUp{{1, 0, 0}, {-1, 0, 0}, MoveDir::Left, MoveDir::Right, MoveDir::Right, MoveDir::Left};
  static const Row kDownRow{{1, 0, 0},      {-1, 0, 0},    MoveDir::Left,
                            MoveDir::Right, MoveDir::Left, MoveDir::Right};
  static const Row kRight{{0, 0, 1}, {0, 0, -1}, MoveDir::Down, MoveDir::Up, MoveDir::Down, MoveDir::Up};
  static const Row kLeft{{0, 0, 1}, {0, 0, -1}, MoveDir::Down, MoveDir::Up, MoveDir::Up, MoveDir::Down};
  const Row* row = nullptr;
  if (v.z > kAxisThreshold)
    row = &kUp;
  else if (v.z < -kAxisThreshold)
    row = &kDownRow;
  else if (v.x > kAxisThreshold)
    row = &kRight;
  else if (v.x < -kAxisThreshold)
    row = &kLeft;
  if (!row) return false;
  // The first side is tested first, so it decides when both are blocked: a head walking up between
  // two obstacles turns Left. bClockwise matters only when both sides are clear.
  if (LookAhead(from, row->first))
    turn = row->firstBlocked;
  else if (LookAhead(from, row->second))
    turn = row->secondBlocked;
  else
    turn = bClockwise ? row->clockwise : row->counter;
  return true;
}

void AIZombieController::MovementUpdate() {
  ZombieLine* line = MyLine.get();
  if (!line) return;
  const float dt = engine::Time::deltaTime();
  turnTimer = std::max(0.0f, turnTimer - dt);
  randomMoveTimer = std::max(0.0f, randomMoveTimer - dt);
  if (curCheckFrame > 0) --curCheckFrame;
  bool limbo = false;
  Zombie* head = line->GetHeadZombie();
  // A due random turn gets past both the frame count and the turn lock; otherwise both must have
  // run out, which spaces the casts out and keeps one obstacle from causing turn after turn.
  if (head && (randomMoveTimer <= 0 || (curCheckFrame <= 0 && turnTimer <= 0))) {
    curCheckFrame = engine::Random::Range(3, 7);
    const engine::Vector3 p = head->transform().position();
    const engine::Vector3 v = head->GetVel();
    static const std::string kLimbo = "Limbo";
    engine::GameObject* ahead = LookAhead(p, v);
    bool turn = false, flip = true;
    // A limbo obstacle keeps the direction and passes limbo to this frame's TryMove. Anything else
    // ahead forces a turn, and a clear path turns only when randomMoveTimer has run out.
    if (ahead && ahead->CompareTag(kLimbo))
      limbo = true;
    else if (ahead)
      turn = true;
    else if (randomMoveTimer > 0)
      flip = false;
    else
      turn = true;
    MoveDir chosen = MoveDir::None;
    // If the velocity has no clear axis, neither the direction nor the timers change, so a due
    // random turn is tried again next frame.
    if (turn && ChooseTurn(p, v, chosen)) {
      nextDir = chosen;
      turnTimer = kTurnLock;
      randomMoveTimer = engine::Random::Range(kMinRandomTurnTime, kMaxRandomTurnTime);
    }
    // Comes after the turn is chosen, so a flip affects later turns and not this one.
    if (flip && engine::Random::Range(0, 5) == 0) bClockwise = !bClockwise;
  }
  line->TryMove(nextDir, nextPos, limbo);
}

// --- ending ---

void AIZombieController::GameOver() {
  Free();
}

void AIZombieController::Free() {
  // Read before disabling, so a second call logs nothing.
  if (enabled()) LogLine("ended");
  setEnabled(false);
}

void AIZombieController::LogLine(const char* what) const {
  if (!logLines) return;
  char text[128];
  // snprintf cuts the text to 127 characters plus the terminator, so a long object name cannot
  // overrun the buffer.
  std::snprintf(text, sizeof text, "Enemy line: %s %s", gameObject()->name().c_str(), what);
  engine::Log::Info(text);
}

void AIZombieController::Restart() {
  if (ZombieLine* line = MyLine.get()) {
    line->Restart(false);
    line->setEnabled(false);
  }
  // Disables directly and not through Free, so a restart does not log the line as ended.
  setEnabled(false);
  bClockwise = engine::Random::Range(0, 2) == 0;
}

}  // namespace shamble
