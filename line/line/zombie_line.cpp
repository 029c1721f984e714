/*
 * Builds a line's queue, steers its head from waypoint to waypoint and advances its zombies once
 * per fixed step. Initialize sets the head, resets the line's state through Clear and then joins
 * the head's followers one by one through AddZombieToQueue. TryMove gives the head its velocity
 * and marks the line as walking, and LineUpdate does the full step only while that mark stands.
 * MyQueue keeps the zombies in following order, head first; its references can lose their zombie,
 * so DropDestroyed runs before a join and at the start of a step.
 */
#include "line/line/zombie_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/presentation/animator.h"
#include "engine/services/random.h"
#include "foundation/field/fx_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/body/zombie_trail.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_data_object.h"
#include "line/ports.h"

namespace shamble {

namespace {

// Party-point sums stay within the int range: points authored near its ends saturate instead of
// wrapping round to a negative score.
int AddPoints(long long a, long long b) {
  // The sum is made in long long before it is clamped: 2147483647 + 10 gives 2147483657 there and
  // comes back as 2147483647, where an int sum would already have overflowed.
  return static_cast<int>(std::clamp(a + b, static_cast<long long>(std::numeric_limits<int>::min()),
                                     static_cast<long long>(std::numeric_limits<int>::max())));
}

}  // namespace

ZombieLine::ZombieLine() = default;
ZombieLine::~ZombieLine() = default;

// --- set-up and queue ---

void ZombieLine::SetController(ZombieController* controller) {
  myController = controller;
}

// Gives nullptr when the head, its body or the roster is absent; callers then fall back to the
// shared values in zombieVars.
const CharacterVars* ZombieLine::HeadVars() const {
  Zombie* head = headZombie.get();
  Humanoid* body = head ? head->GetHumanoid() : nullptr;
  if (!body || !charactersVars) return nullptr;
  return charactersVars->Vars(body->MyType);
}

// A body without a zombie is ignored, so the previous head stays in place.
void ZombieLine::SetHeadZombie(Humanoid* body) {
  if (!body || !body->zombie) return;
  headZombie = body->zombie.get();
  headZombie->SetHeadZombie(true);
  body->gameObject()->SetParent(gameObject(), true);
}

// Expects headZombie to be set already, because Clear and the speed lookup below read the head's
// roster record through HeadVars. Clear(true) must come before the push, or it would remove the
// head again. The speeds are then set anew, with the roster's overrides taking precedence over the
// shared values.
void ZombieLine::SetInitialVars(Zombie* head) {
  curLimboTimer = 0;
  // Room for a full line, but never more than a trail can hold followers for: a cap authored far past
  // that would otherwise ask for gigabytes here.
  const int cap = zombieVars ? zombieVars->MaxCongaLineSize() : 1;
  MyQueue.reserve(static_cast<std::size_t>(std::clamp(cap, 1, ZombieTrail::kCapacity)));
  head->SetLine(this);
  head->SetHeadZombie(true);
  Clear(true);
  MyQueue.push_back(head);
  const float initial = zombieVars ? zombieVars->InitialSpeed() : 0.0f;
  const float top = zombieVars ? zombieVars->MaxSpeed() : 0.0f;
  const CharacterVars* vars = HeadVars();
  curSpeed = vars ? vars->InitialSpeedOr(initial) : initial;
  maxSpeed = vars ? vars->MaxSpeedOr(top) : top;
  latestSpeed = curSpeed;
  const bool dancer = vars && vars->HasAttribute(SpecialZombieTypes::LimboDancer);
  // The head alone decides the limbo length: a line led by a limbo dancer uses the dancer's
  // duration, whatever its followers are.
  limboDuration = zombieVars ? (dancer ? zombieVars->limboDancerDuration : zombieVars->LimboDuration()) : 0;
  int& shieldTier = powerups_.shield.tier;
  int& boomboxTier = powerups_.boombox.tier;
  int& magnetTier = powerups_.magnet.tier;
  shieldTier = linePorts().hub->GetSavedInt(PickupDataObject::kShieldTierKey, 0);
  boomboxTier = linePorts().hub->GetSavedInt(PickupDataObject::kBoomboxTierKey, 0);
  magnetTier = linePorts().hub->GetSavedInt(PickupDataObject::kMagnetTierKey, 0);
  // A saved tier outside its table is taken to the nearest tier once here (with a warning), so the
  // per-frame reads never index past a table.
  if (pickupVars) {
    shieldTier = PickupDataObject::ClampTier(shieldTier, pickupVars->ShieldTiers().size(),
                                             PickupDataObject::kShieldTierKey);
    boomboxTier = PickupDataObject::ClampTier(boomboxTier, pickupVars->BoomboxTiers().size(),
                                              PickupDataObject::kBoomboxTierKey);
    magnetTier = PickupDataObject::ClampTier(magnetTier, pickupVars->MagnetTiers().size(),
                                             PickupDataObject::kMagnetTierKey);
  }
  bTempPause = false;
  if (engine::GameObject* tomb = tombstoneFX.get()) tomb->SetActive(false);
}

void ZombieLine::Initialize(Zombie* head, float, bool moving, bool newLine) {
  if (!head || !head->GetHumanoid()) return;
  // A head that starts a walking line out of an existing one takes over its leader's old positions
  // before anything else is reset; a new walking line gets fresh points at the end instead.
  if (moving && !newLine) head->CopyOldPositionsFromLeader();
  SetHeadZombie(head->GetHumanoid());
  SetInitialVars(head);
  const bool spawnFX = !moving || newLine;
  // Each follower's own follower is read before it joins: joining resets its links.
  for (Zombie* f = head->GetFollower(); f && f != head;) {
    Zombie* next = f->GetFollower();
    AddZombieToQueue(f->gameObject(), spawnFX);
    f = next;
  }
  // AddZombieToQueue sets the layer of followers only, so the head of an enemy line gets its layer
  // here.
  if (AILine) {
    const int layer = engine::LayerMask::NameToLayer("AIZombie");
    for (auto& z : MyQueue)
      if (z) z->gameObject()->setLayer(layer);
  }
  if (moving && newLine) head->InitializeOldPoints();
}

// Resets every queued zombie and returns all but a kept head to human form, inactive. Clear
// empties the queue and zeroes the scores, so the head is pushed back and its party points are
// counted after it.
void ZombieLine::Restart(bool bAddHeadZombie) {
  Zombie* head = headZombie.get();
  for (std::size_t i = 0; i < MyQueue.size(); ++i) {
    Zombie* z = MyQueue[i].get();
    if (!z) continue;
    z->Restart();
    if (bAddHeadZombie && z == head) continue;
    z->TurnToHuman();
    z->gameObject()->SetActive(false);
  }
  Clear(true);
  if (bAddHeadZombie) {
    if (head) {
      MyQueue.push_back(head);
      head->ReEnable();
      curActiveScore = head->PartyPoints();
    }
    return;
  }
  // Without a kept head, zombies still parented to the line but no longer in the queue are turned
  // back too. Counting down keeps the remaining indices valid if a child leaves the parent on the
  // way.
  for (int i = gameObject()->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = gameObject()->GetChild(i);
    if (!child) continue;
    if (Zombie* z = child->GetComponent<Zombie>()) {
      z->TurnToHuman();
      child->SetActive(false);
    }
  }
}

// The current scores move to the old pair before they are zeroed. A second call in a row therefore
// overwrites the old pair with zeros, so read OldSurplusScore and OldActiveScore before clearing
// again. latestSpeed and maxSpeed are left as they were.
void ZombieLine::Clear(bool bClearQueue) {
  StopPowerups();
  StopAllSequences();
  curSpeed = zombieVars ? zombieVars->InitialSpeed() : 0.0f;
  if (const CharacterVars* vars = HeadVars()) curSpeed = vars->InitialSpeedOr(curSpeed);
  if (bClearQueue) MyQueue.clear();
  bMoving = false;
  powerups_.ClearTimers();
  oldSurplusScore = surplusScore;
  oldActiveScore = curActiveScore;
  surplusScore = 0;
  curActiveScore = 0;
}

// Starts at 1 because the head follows nobody. After an insert in [H, A, B] that gives [H, N, A,
// B], A follows N and its index goes from 1 to 2.
void ZombieLine::RelinkFollowers() {
  for (std::size_t i = 1; i < MyQueue.size(); ++i) {
    Zombie* z = MyQueue[i].get();
    if (!z) continue;
    z->StartFollowing(MyQueue[i - 1].get());
    z->SetIndexInLine(static_cast<int>(i));
  }
}

// Walks from the tail so that an erase does not shift entries still to be checked. With the middle
// of [A, x, C] gone, C ends up at index 1 following A; losing index 0 instead takes the path for a
// lost head.
void ZombieLine::DropDestroyed() {
  bool dropped = false, headLost = false;
  for (int i = GetQueueSize() - 1; i >= 0; --i) {
    if (MyQueue[static_cast<std::size_t>(i)]) continue;
    MyQueue.erase(MyQueue.begin() + i);
    dropped = true;
    headLost = headLost || i == 0;
  }
  if (!dropped) return;
  engine::Log::Warning("ZombieLine: a zombie of the line was destroyed; the line closes up behind it");
  if (headLost) {
    headZombie.reset();
    // An enemy line goes on behind its first zombie left; the player's line has lost its head for good
    // (its followers go back to their pools, and a walking line ends at its next step).
    if (AILine && !MyQueue.empty() && myController)
      myController->Initialize(MyQueue.front().get(), curSpeed);
    else
      KillAllZombies(0);
    return;
  }
  RelinkFollowers();
}

// Joins a body to a line that already has a head; an empty queue refuses it. The order matters:
// the body's human state is read before the conversion, room is made before the insert, and the
// score and running power-ups are applied once the zombie is in the queue.
void ZombieLine::AddZombieToQueue(engine::GameObject* bodyNode, bool bSpawnFX) {
  DropDestroyed();
  if (MyQueue.empty() || !bodyNode) return;
  Humanoid* body = bodyNode->GetComponent<Humanoid>();
  if (!body || !body->zombie) {
    engine::Log::Warning("ZombieLine: " + bodyNode->name() + " has no body to join the line with");
    return;
  }
  const bool wasHuman = body->bIsHuman;
  Zombie* zombie = body->zombie.get();
  if (bSpawnFX) FXManager::SpawnFX("ZombieAttack", bodyNode->transform().position());
  ZombieController* controller = myController.get();
  if (!AILine) {
    if (controller) controller->AteHuman(body);
    linePorts().stats->StatsAteHuman(*body);
  }
  const int cap = zombieVars ? zombieVars->MaxCongaLineSize() : 1;
  // At the cap a joining zombie is turned away, while a human takes the tail's place: with a cap
  // of 10 and 10 in line, the tail dies, 9 remain and the newcomer brings the line back to 10.
  if (GetQueueSize() >= cap) {
    if (!wasHuman) {
      body->Disable();
      return;
    }
    Zombie* tail = MyQueue.back().get();
    const int surplusBefore = surplusScore;
    if (tail) KillZombie(tail, false);
    // Built from the surplus saved before the kill, so any change KillZombie makes to it is
    // replaced. A surplus of 40 and a tail worth 5 give 45.
    surplusScore = AddPoints(surplusBefore, tail ? tail->PartyPoints() : 0);
    if (MyQueue.empty() || !headZombie) return;  // a cap below 2 took the head itself
  }
  body->ConvertToZombie();
  bodyNode->SetParent(gameObject(), true);
  Zombie* head = headZombie.get();
  // A fresh human goes to index 1, right behind the head, and every zombie after it moves back one
  // place, hence the relinking. A body that was already a zombie goes to the tail, where
  // GetQueueSize before the push is its index and no other link changes.
  if (wasHuman && head) {
    head->SetFollower(zombie);
    zombie->Initialize(this, head, Zombie::kSpacing, 1);
    MyQueue.insert(MyQueue.begin() + 1, engine::Ref<Zombie>(zombie));
    zombie->SetAIZombie(AILine);
    RelinkFollowers();
  } else {
    Zombie* tail = MyQueue.back().get();
    if (tail) tail->SetFollower(zombie);
    zombie->Initialize(this, tail, Zombie::kSpacing, GetQueueSize());
    MyQueue.push_back(zombie);
    zombie->SetAIZombie(AILine);
  }
  if (bSpawnFX) FXManager::SpawnFX("ZombieSpawn", bodyNode->transform().position());
  curActiveScore = AddPoints(curActiveScore, zombie->PartyPoints());
  // A newcomer shares the power-ups already running; their timers are not restarted.
  if (PowerupTimer(PickupType::Shield) > 0)
    zombie->GrantPowerup(PickupType::Shield, controller ? controller->GetAvailableShield() : nullptr,
                         shieldMaterial);
  if (PowerupTimer(PickupType::Magnet) > 0) zombie->GrantPowerup(PickupType::Magnet, nullptr, magnetMaterial);
  if (PowerupTimer(PickupType::Boombox) > 0)
    zombie->GrantPowerup(PickupType::Boombox, controller ? controller->GetAvailableBoombox() : nullptr,
                         nullptr);
  if (controller) controller->AddedZombie(zombie);
  bodyNode->setLayer(engine::LayerMask::NameToLayer(AILine ? "AIZombie" : "PlayerFollower"));
}

void ZombieLine::TryCleanseLine() {
  bool headRemoved = false;
  for (int i = GetQueueSize() - 1; i >= 0; --i) {
    // Turning a zombie back may shorten the queue, so the index is checked again on each pass.
    if (i >= GetQueueSize()) continue;
    Zombie* z = MyQueue[static_cast<std::size_t>(i)].get();
    if (z && z->gameObject()->activeSelf()) continue;
    if (z) z->TurnToHuman();
    MyQueue.erase(MyQueue.begin() + i);
    if (i == 0) headRemoved = true;
  }
  // A line never walks on without a head: the first zombie left takes over the trail.
  if (headRemoved && !MyQueue.empty() && myController)
    myController->Initialize(MyQueue.front().get(), curSpeed);
}

// An index outside the queue gives nullptr, which the groan in LineUpdate relies on.
Zombie* ZombieLine::GetZombieAt(int i) const {
  if (i < 0 || i >= GetQueueSize()) return nullptr;
  return MyQueue[static_cast<std::size_t>(i)].get();
}

int ZombieLine::IndexOf(const Zombie* z) const {
  for (std::size_t i = 0; i < MyQueue.size(); ++i)
    if (MyQueue[i].get() == z) return static_cast<int>(i);
  return -1;
}

int ZombieLine::CountZombiesOfType(Characters kind) const {
  int n = 0;
  for (const auto& z : MyQueue)
    if (Zombie* zz = z.get())
      if (Humanoid* b = zz->GetHumanoid(); b && b->MyType == kind) ++n;
  return n;
}

// A kind listed twice is counted twice: with three zombies of a kind, listing it two times gives
// 6.
int ZombieLine::CountZombiesOfTypes(const std::vector<Characters>& kinds) const {
  int n = 0;
  for (Characters k : kinds) n += CountZombiesOfType(k);
  return n;
}

engine::Vector3 ZombieLine::GetStartingPos() const {
  ZombieController* c = myController.get();
  return c ? c->StartingPos() : engine::Vector3::zero();
}

void ZombieLine::TakeSelfie() {
  Zombie* head = headZombie.get();
  Humanoid* body = head ? head->GetHumanoid() : nullptr;
  if (body && body->IsPlayerMainZombie() && myController) myController->TakeSelfie();
}

void ZombieLine::PauseAndDoTutorial(TutorialInstruction instruction, bool unlockInput) {
  Zombie* head = headZombie.get();
  Humanoid* body = head ? head->GetHumanoid() : nullptr;
  if (body && body->IsPlayerMainZombie() && myController)
    myController->PauseAndDoTutorial(instruction, unlockInput);
}

// --- movement and limbo ---

void ZombieLine::TryMove(MoveDir& nextDir, engine::Vector3& nextPos, bool bLimbo) {
  // nextDir and nextPos are both read and written. A direction asked for between waypoints is kept
  // or corrected at once, but the turn waits until the head has passed nextPos; a standing head
  // turns immediately.
  Zombie* head = headZombie.get();
  if (!head || !head->gameObject()->activeInHierarchy()) return;
  if (nextDir == MoveDir::None) {
    if (bLimbo) Limbo();
    return;
  }
  bMoving = true;
  const engine::Vector3 v = head->GetVel();
  // A walking line cannot reverse into itself: a request for the opposite direction is replaced by
  // the current one. A limbo also holds the current direction.
  if (std::fabs(v.x) > 0.5f) {
    const MoveDir along = v.x > 0 ? MoveDir::Right : MoveDir::Left;
    const MoveDir back = v.x > 0 ? MoveDir::Left : MoveDir::Right;
    if (bLimbo) {
      Limbo();
      nextDir = along;
    } else if (nextDir == back) {
      nextDir = along;
    }
  } else if (std::fabs(v.z) > 0.5f) {
    const MoveDir along = v.z > 0 ? MoveDir::Up : MoveDir::Down;
    const MoveDir back = v.z > 0 ? MoveDir::Down : MoveDir::Up;
    if (bLimbo) {
      Limbo();
      nextDir = along;
    } else if (nextDir == back) {
      nextDir = along;
    }
  }
  const engine::Vector3 p = head->transform().position();
  if (v.sqrMagnitude() > 0 && !MathHelpers::HalfSpaceTest(p, nextPos, v)) return;
  // The distance to the next waypoint, and so how often the head may turn: a player's head at z =
  // 3 going up gets z = 3.5, an enemy's gets z = 4.
  const float d = AILine ? 1.0f : 0.5f;
  const float s = curSpeed;
  const engine::Vector3 n = nextPos;
  switch (nextDir) {
    case MoveDir::Up:
      // A speed of 0.5 or less slips past the reversal check above, so it is caught here: at v.z =
      // -0.4 the head keeps its velocity, the direction becomes Down and a limbo is tried. The
      // other three cases treat a reversal the same way.
      if (v.z < 0) {
        nextPos = {n.x, n.y, p.z - d};
        nextDir = MoveDir::Down;
        Limbo();
      } else {
        // A changed curSpeed reaches the head's velocity here, so after SpeedUp the head goes on
        // at its old speed until its next waypoint.
        head->SetVel({0, 0, s});
        nextPos = {p.x, n.y, p.z + d};
      }
      break;
    case MoveDir::Down:
      if (v.z > 0) {
        nextPos = {n.x, n.y, p.z + d};
        nextDir = MoveDir::Up;
        Limbo();
      } else {
        head->SetVel({0, 0, -s});
        nextPos = {p.x, n.y, p.z - d};
      }
      break;
    case MoveDir::Left:
      if (v.x > 0) {
        nextPos = {p.x + d, n.y, n.z};
        nextDir = MoveDir::Right;
        Limbo();
      } else {
        head->SetVel({-s, 0, 0});
        nextPos = {n.x - d, n.y, p.z};
      }
      break;
    case MoveDir::Right:
      if (v.x < 0) {
        nextPos = {p.x - d, n.y, n.z};
        nextDir = MoveDir::Left;
        Limbo();
      } else {
        head->SetVel({s, 0, 0});
        nextPos = {p.x + d, n.y, p.z};
      }
      break;
    default:
      break;
  }
}

void ZombieLine::Limbo() {
  if (curLimboTimer > 0) return;
  const float cooldown = zombieVars ? zombieVars->LimboCooldown() : 0.0f;
  // Duration and cooldown are distances, and dividing by the speed turns them into seconds: 3 + 1
  // at speed 8 blocks the next limbo for 0.5 s. A faster line may therefore limbo again sooner.
  curLimboTimer = (static_cast<float>(limboDuration) + cooldown) / curSpeed;
  if (Zombie* head = headZombie.get()) head->DoLimbo();
}

void ZombieLine::LineUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  DropDestroyed();
  // A standing or paused line still runs down its limbo timer, but skips abilities, groans and the
  // shield statistic.
  if (!bMoving || bTempPause) {
    curLimboTimer = std::max(0.0f, curLimboTimer - dt);
    if (Zombie* head = headZombie.get()) head->UpdateStandingLimboTime();
    return;
  }
  // Clear also ends the walking state, so the next step takes the standing branch above and
  // GameOver is not called again from here.
  if (MyQueue.empty()) {
    headZombie.reset();
    Clear(false);
    if (ZombieController* c = myController.get()) c->GameOver();
    return;
  }
  curLimboTimer = std::max(0.0f, curLimboTimer - dt);
  // Only one follower per step gets the staggered update, so its time is scaled by the number of
  // followers: five zombies at 0.02 s give 0.08 s.
  const float staggered = dt * static_cast<float>(std::max(1, GetQueueSize() - 1));
  // The queue may shrink (a follower runs off the trail) or grow (a grab) during the walk: the size
  // is read again on every pass.
  for (std::size_t i = 0; i < MyQueue.size(); ++i) {
    Zombie* z = MyQueue[i].get();
    if (!z) continue;
    z->ZombieUpdate();
    // ZombieUpdate may have moved or removed this zombie, so it goes on only if it still holds the
    // same place. Enemy lines have no ability updates.
    if (AILine || i >= MyQueue.size() || MyQueue[i].get() != z) continue;
    if (i == 0)
      z->SpecialZombieStaggeredUpdate(dt);
    else if (static_cast<int>(i) == curFrame)
      z->SpecialZombieStaggeredUpdate(staggered);
    z->SpecialZombieUpdate();
  }
  if (!AILine) {
    ++curFrame;
    // Compared with the size after the walk, so a queue that has shrunk cannot leave the turn
    // beyond its end.
    if (curFrame >= GetQueueSize()) curFrame = 0;
  }
  groanTimer -= dt;
  if (groanTimer <= 0) {
    groanTimer = engine::Random::Range(MinGroanTime, MaxGroanTime);
    // The walk above may have emptied the queue; GetZombieAt then gives nullptr and an error is
    // logged instead of a groan.
    const int idx = engine::Random::Range(0, GetQueueSize());
    Zombie* z = GetZombieAt(idx);
    if (z)
      z->Groan();
    else
      engine::Log::Error("Groan: Error trying to access index " + std::to_string(idx) +
                         ": the queue is empty");
  }
  const float shield = PowerupTimer(PickupType::Shield);
  // The flag lets the shield's time be added once, on the first walking step that sees it; it is
  // cleared when the timer runs out.
  if (shield > 0 && !powerups_.hasEnabledShield) {
    powerups_.hasEnabledShield = true;
    linePorts().stats->IncrementFloatStat("STAT_STAY_INVINCIBLE_PER_GAME", shield);
  } else if (shield <= 0) {
    powerups_.hasEnabledShield = false;
  }
}

void ZombieLine::SpeedUp(float percentage) {
  // The percentage is a fraction of the current speed, so increases compound: from 10, two calls
  // with 0.1 give 11 and then 12.1, or 12 if that is the top speed.
  curSpeed = latestSpeed = std::min(curSpeed + curSpeed * percentage, maxSpeed);
}

void ZombieLine::StopMoving() {
  // Followers, scores and power-ups stay; the line walks again when TryMove next receives a
  // direction.
  bMoving = false;
  if (ZombieController* c = myController.get()) c->Stop();
}

void ZombieLine::DoingLimbo(LimboType type) {
  if (ZombieController* c = myController.get()) c->DoingLimbo(type);
}

// --- lifecycle ---

void ZombieLine::Start() {
  // A pickup kind needs an entry here to have a handler in the table.
  pickupsDict[PickupType::Coin] = &ZombieLine::GrabCoin;
  pickupsDict[PickupType::Magnet] = &ZombieLine::EnableMagnet;
  pickupsDict[PickupType::Shield] = &ZombieLine::EnableShield;
  pickupsDict[PickupType::Boombox] = &ZombieLine::EnableBoombox;
  // Without a first draw the timer would start at 0 and the line would groan on its first walking
  // step.
  groanTimer = engine::Random::Range(MinGroanTime, MaxGroanTime);
}

}  // namespace shamble
