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
#include "line/ports.h"
#include "line/line/zombie_data_object.h"

namespace shamble {

namespace {

int TimerSlot(PickupType t) {
  switch (t) {
    case PickupType::Boombox:
      return 0;
    case PickupType::Magnet:
      return 1;
    case PickupType::Shield:
      return 2;
    default:
      return -1;
  }
}

constexpr PickupType kTimerOrder[3] = {PickupType::Boombox, PickupType::Magnet, PickupType::Shield};

// A flat direction of x and z each in [-1, 1], x drawn first (in a constructor's arguments the order
// would be the compiler's, and seeded runs would differ between builds).
engine::Vector3 RandomFacing() {
  const float x = engine::Random::Range(-1.0f, 1.0f);
  const float z = engine::Random::Range(-1.0f, 1.0f);
  return {x, 0.0f, z};
}

// Party-point sums stay within the int range: points authored near its ends saturate instead of
// wrapping round to a negative score.
int AddPoints(long long a, long long b) {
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

const CharacterVars* ZombieLine::HeadVars() const {
  Zombie* head = headZombie.get();
  Humanoid* body = head ? head->GetHumanoid() : nullptr;
  if (!body || !charactersVars) return nullptr;
  return charactersVars->Vars(body->MyType);
}

void ZombieLine::SetHeadZombie(Humanoid* body) {
  if (!body || !body->zombie) return;
  headZombie = body->zombie.get();
  headZombie->SetHeadZombie(true);
  body->gameObject()->SetParent(gameObject(), true);
}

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
  limboDuration = zombieVars ? (dancer ? zombieVars->limboDancerDuration : zombieVars->LimboDuration()) : 0;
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
  if (AILine) {
    const int layer = engine::LayerMask::NameToLayer("AIZombie");
    for (auto& z : MyQueue)
      if (z) z->gameObject()->setLayer(layer);
  }
  if (moving && newLine) head->InitializeOldPoints();
}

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
  for (int i = gameObject()->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = gameObject()->GetChild(i);
    if (!child) continue;
    if (Zombie* z = child->GetComponent<Zombie>()) {
      z->TurnToHuman();
      child->SetActive(false);
    }
  }
}

void ZombieLine::Clear(bool bClearQueue) {
  StopPowerups();
  StopAllSequences();
  curSpeed = zombieVars ? zombieVars->InitialSpeed() : 0.0f;
  if (const CharacterVars* vars = HeadVars()) curSpeed = vars->InitialSpeedOr(curSpeed);
  if (bClearQueue) MyQueue.clear();
  bMoving = false;
  for (float& t : powerupTimers) t = 0;
  oldSurplusScore = surplusScore;
  oldActiveScore = curActiveScore;
  surplusScore = 0;
  curActiveScore = 0;
}

void ZombieLine::RelinkFollowers() {
  for (std::size_t i = 1; i < MyQueue.size(); ++i) {
    Zombie* z = MyQueue[i].get();
    if (!z) continue;
    z->StartFollowing(MyQueue[i - 1].get());
    z->SetIndexInLine(static_cast<int>(i));
  }
}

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
  if (GetQueueSize() >= cap) {
    if (!wasHuman) {
      body->Disable();
      return;
    }
    Zombie* tail = MyQueue.back().get();
    const int surplusBefore = surplusScore;
    if (tail) KillZombie(tail, false);
    surplusScore = AddPoints(surplusBefore, tail ? tail->PartyPoints() : 0);
    if (MyQueue.empty() || !headZombie) return;  // a cap below 2 took the head itself
  }
  body->ConvertToZombie();
  bodyNode->SetParent(gameObject(), true);
  Zombie* head = headZombie.get();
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
  Zombie* head = headZombie.get();
  if (!head || !head->gameObject()->activeInHierarchy()) return;
  if (nextDir == MoveDir::None) {
    if (bLimbo) Limbo();
    return;
  }
  bMoving = true;
  const engine::Vector3 v = head->GetVel();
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
  const float d = AILine ? 1.0f : 0.5f;
  const float s = curSpeed;
  const engine::Vector3 n = nextPos;
  switch (nextDir) {
    case MoveDir::Up:
      if (v.z < 0) {
        nextPos = {n.x, n.y, p.z - d};
        nextDir = MoveDir::Down;
        Limbo();
      } else {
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
  curLimboTimer = (static_cast<float>(limboDuration) + cooldown) / curSpeed;
  if (Zombie* head = headZombie.get()) head->DoLimbo();
}

void ZombieLine::LineUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  DropDestroyed();
  if (!bMoving || bTempPause) {
    curLimboTimer = std::max(0.0f, curLimboTimer - dt);
    if (Zombie* head = headZombie.get()) head->UpdateStandingLimboTime();
    return;
  }
  if (MyQueue.empty()) {
    headZombie.reset();
    Clear(false);
    if (ZombieController* c = myController.get()) c->GameOver();
    return;
  }
  curLimboTimer = std::max(0.0f, curLimboTimer - dt);
  const float staggered = dt * static_cast<float>(std::max(1, GetQueueSize() - 1));
  // The queue may shrink (a follower runs off the trail) or grow (a grab) during the walk: the size
  // is read again on every pass.
  for (std::size_t i = 0; i < MyQueue.size(); ++i) {
    Zombie* z = MyQueue[i].get();
    if (!z) continue;
    z->ZombieUpdate();
    if (AILine || i >= MyQueue.size() || MyQueue[i].get() != z) continue;
    if (i == 0)
      z->SpecialZombieStaggeredUpdate(dt);
    else if (static_cast<int>(i) == curFrame)
      z->SpecialZombieStaggeredUpdate(staggered);
    z->SpecialZombieUpdate();
  }
  if (!AILine) {
    ++curFrame;
    if (curFrame >= GetQueueSize()) curFrame = 0;
  }
  groanTimer -= dt;
  if (groanTimer <= 0) {
    groanTimer = engine::Random::Range(MinGroanTime, MaxGroanTime);
    const int idx = engine::Random::Range(0, GetQueueSize());
    Zombie* z = GetZombieAt(idx);
    if (z)
      z->Groan();
    else
      engine::Log::Error("Groan: Error trying to access index " + std::to_string(idx) +
                         ": the queue is empty");
  }
  const float shield = PowerupTimer(PickupType::Shield);
  if (shield > 0 && !hasEnabledShield) {
    hasEnabledShield = true;
    linePorts().stats->IncrementFloatStat("STAT_STAY_INVINCIBLE_PER_GAME", shield);
  } else if (shield <= 0) {
    hasEnabledShield = false;
  }
}

void ZombieLine::SpeedUp(float percentage) {
  curSpeed = latestSpeed = std::min(curSpeed + curSpeed * percentage, maxSpeed);
}

void ZombieLine::StopMoving() {
  bMoving = false;
  if (ZombieController* c = myController.get()) c->Stop();
}

void ZombieLine::DoingLimbo(LimboType type) {
  if (ZombieController* c = myController.get()) c->DoingLimbo(type);
}

// --- death and split ---

void ZombieLine::KillZombie(Zombie* zombie, bool eaten) {
  if (!zombie) return;
  ZombieController* controller = myController.get();
  const bool outOfMap = controller && controller->IsOutOfMap();
  RemoveZombieScore(zombie);
  const bool isHead = zombie == headZombie.get();
  if (outOfMap || (!eaten && isHead)) {
    KillAllZombies(0);
    return;
  }
  if (eaten && isHead && zombie->GetFollower()) {
    if (controller && GetQueueSize() > 1) controller->Initialize(GetZombieAt(1), curSpeed);
    zombie->KillZombie(true);
    return;
  }
  const int i = IndexOf(zombie);
  if (i < 0) return;
  if (i + 1 < GetQueueSize()) {
    ZombieLinesMngr* mngr = controller ? controller->Manager() : nullptr;
    ZombieController* other = mngr ? mngr->GetAvailableController(true) : nullptr;
    if (other == controller && other) return;  // this line was out of view and has just been ended
    if (other) {
      if (!eaten)
        FXManager::SpawnSelfContainedFX("ZombieParts", zombie->transform().position(), RandomFacing());
      Zombie* rearHead = GetZombieAt(i + 1);
      zombie->KillZombie(true);
      other->SetInMap();
      other->Initialize(rearHead, curSpeed);
      for (int k = i + 1; k < GetQueueSize(); ++k) RemoveZombieScore(GetZombieAt(k));
      MyQueue.erase(MyQueue.begin() + i, MyQueue.end());
      return;
    }
  }
  KillAllZombies(i);
}

void ZombieLine::KillAllZombies(int startingIndex) {
  if (startingIndex < 0) startingIndex = 0;
  for (int i = GetQueueSize() - 1; i >= startingIndex; --i) {
    if (i >= GetQueueSize()) continue;
    Zombie* z = MyQueue[static_cast<std::size_t>(i)].get();
    MyQueue.erase(MyQueue.begin() + i);
    if (z) z->KillZombie(false);
  }
  if (startingIndex == 0) headZombie.reset();
}

void ZombieLine::GameOver(bool) {
  if (MyQueue.empty()) return;
  Zombie* head = MyQueue.front().get();
  Humanoid* body = head ? head->GetHumanoid() : nullptr;
  if (!body || !body->IsPlayerMainZombie()) {
    KillAllZombies(0);
    return;
  }
  // A line already dying does not die again (two deadly contacts in one step, a bullet after the
  // crash): one presentation, one end of the run.
  if (bTempPause) return;
  linePorts().tutorial->TutorialPlayerDeath();
  StartSequence(PlayAllZombieDeaths());
  bTempPause = true;
}

engine::Sequence ZombieLine::PlayAllZombieDeaths() {
  const float zoomDelay = zombieVars ? zombieVars->LineDeathCameraZoomDelay() : 0.0f;
  const float presentation = zombieVars ? zombieVars->LineDeathPresentationTime() : 0.0f;
  if (ZombieController* c = myController.get()) c->ResetCameraParentAndZoom(zoomDelay);
  if (Zombie* head = headZombie.get()) {
    StartSequence(PlayZombieDeathAnimWithDelay(head, 0.0f));
    linePorts().sounds->PlayZombieDeath(head->transform().position());
  }
  linePorts().sounds->PlayZombieFirework(true);
  if (!tombstoneFX) tombstoneFX = FXManager::GetFX("Tombstone", false);
  StartSequence(ShowTombstone());
  if (GetQueueSize() > 1) {
    float extraDelay = 0;
    const float delayPerZombie = presentation / static_cast<float>(GetQueueSize() - 1);
    int visibleIndex = 1;
    const int numExplosionFx = FXManager::GetInactiveInPoolCount("ZombieParts");
    Zombie* curZombie = GetZombieAt(1);
    for (int n = GetQueueSize() - 1; n > 0 && curZombie; --n) {
      const float r = engine::Random::Range(0.0f, 0.07f);
      // Read before a deactivation, which unlinks the zombie from its neighbours.
      Zombie* next = curZombie->GetFollower();
      if (linePorts().spawning->IsInCameraView(curZombie->transform().position())) {
        if (visibleIndex < numExplosionFx) {
          extraDelay += r;
          StartSequence(PlayZombieDeathAnimWithDelay(
              curZombie, static_cast<float>(visibleIndex) * delayPerZombie + extraDelay));
          ++visibleIndex;
        } else {
          StartSequence(DeactivateZombieWithDelay(
              curZombie, static_cast<float>(visibleIndex) * delayPerZombie + extraDelay));
        }
      } else {
        curZombie->gameObject()->SetActive(false);
      }
      curZombie = next;
    }
    co_await engine::WaitSeconds(presentation + extraDelay);
  }
  co_await engine::WaitSeconds(zombieVars ? zombieVars->LineDeathWaitAfterPresentation() : 0.0f);
  StartSequence(ProceedAfterScreenshot());
}

engine::Sequence ZombieLine::PlayZombieDeathAnimWithDelay(engine::Ref<Zombie> zombie, float delay) {
  co_await engine::WaitSeconds(delay);
  Zombie* z = zombie.get();
  if (!z) co_return;
  FXManager::SpawnSelfContainedFX("ZombieParts", z->transform().position(), RandomFacing().normalized());
  linePorts().haptics->HapticImpact(HapticsImpactFeedback::Heavy);
  linePorts().sounds->PlayZombieFirework(false);
  z->gameObject()->SetActive(false);
}

engine::Sequence ZombieLine::DeactivateZombieWithDelay(engine::Ref<Zombie> zombie, float delay) {
  co_await engine::WaitSeconds(delay);
  if (Zombie* z = zombie.get()) z->gameObject()->SetActive(false);
}

engine::Sequence ZombieLine::ShowTombstone() {
  co_await engine::WaitSeconds(zombieVars ? zombieVars->LineDeathTombstoneDelay() : 0.0f);
  engine::GameObject* tomb = tombstoneFX.get();
  Zombie* head = headZombie.get();
  if (!tomb) co_return;
  if (head) tomb->transform().setPosition(head->transform().position() - head->OldestVel() * 0.5f);
  tomb->SetActive(true);
}

engine::Sequence ZombieLine::ProceedAfterScreenshot() {
  co_await engine::EndOfFrame();
  for (std::size_t i = 0; i < MyQueue.size(); ++i)
    if (Zombie* z = MyQueue[i].get()) z->gameObject()->SetActive(false);
  linePorts().hub->ReportEvent("PlayerDeath");
  // Clear stops this routine too; it ends after this pass, so the run still ends below.
  Clear(false);
  if (ZombieController* c = myController.get()) c->GameOver();
}

void ZombieLine::DoRevive(bool revive) {
  if (!revive) {
    KillAllZombies(0);
    return;
  }
  if (ZombieController* c = myController.get()) c->SetCameraTransforms();
  for (std::size_t i = 0; i < MyQueue.size(); ++i) {
    Zombie* z = MyQueue[i].get();
    if (!z) continue;
    Zombie* next = i + 1 < MyQueue.size() ? MyQueue[i + 1].get() : nullptr;
    if (i == 0) {
      z->Initialize(this, nullptr, 0, 0);
      z->SetVel(z->OldestVel());
      Humanoid* body = z->GetHumanoid();
      if (body && body->anim && body->anim->gameObject()->activeInHierarchy())
        body->anim->SetTrigger(Humanoid::Params().ConvertToZombie);
      z->PushBackToLatestPos();
    } else {
      z->Initialize(this, MyQueue[i - 1].get(), Zombie::kSpacing, static_cast<int>(i));
      z->gameObject()->setLayer(engine::LayerMask::NameToLayer("PlayerFollower"));
    }
    if (next) z->SetFollower(next);
  }
  surplusScore = oldSurplusScore;
  curActiveScore = oldActiveScore;
  EnableShield(revivalShieldObj.get());
  bTempPause = false;
  StopMoving();
  curSpeed = latestSpeed;
  if (engine::GameObject* tomb = tombstoneFX.get()) tomb->SetActive(false);
}

// --- power-ups and party points ---

float ZombieLine::PowerupTimer(PickupType type) const {
  const int s = TimerSlot(type);
  return s < 0 ? 0.0f : powerupTimers[s];
}

void ZombieLine::SetTimer(PickupType type, float value) {
  const int s = TimerSlot(type);
  if (s >= 0) powerupTimers[s] = value;
}

void ZombieLine::GrabPickup(LinePickup* pickup) {
  if (!pickup) return;
  static const char* const kNames[] = {"coin", "magnet", "shield", "boombox"};
  const int kind = static_cast<int>(pickup->MyType);
  const engine::Vector3 at = pickup->transform().position();
  char text[96];
  std::snprintf(text, sizeof text, "Pickup grabbed: %s at (%.1f, %.1f)",
                kind >= 0 && kind < 4 ? kNames[kind] : "nothing", static_cast<double>(at.x),
                static_cast<double>(at.z));
  engine::Log::Info(text);
  auto it = pickupsDict.find(pickup->MyType);
  if (it != pickupsDict.end()) (this->*(it->second))(pickup);
}

engine::SequenceHandle& ZombieLine::RoutineOf(PickupType type) {
  switch (type) {
    case PickupType::Magnet:
      return magnetRoutine;
    case PickupType::Boombox:
      return boomboxRoutine;
    default:
      return lastShieldRoutine;
  }
}

float ZombieLine::PowerupDuration(PickupType type) const {
  if (!pickupVars) return 0.0f;
  switch (type) {
    case PickupType::Magnet:
      return pickupVars->MagnetTiers().empty() ? 0.0f : pickupVars->MagnetTier(magnetTier).Timer;
    case PickupType::Shield:
      return pickupVars->ShieldTiers().empty() ? 0.0f : pickupVars->ShieldTier(shieldTier).Timer;
    case PickupType::Boombox:
      return pickupVars->BoomboxTiers().empty() ? 0.0f : pickupVars->BoomboxTier(boomboxTier).Timer;
    default:
      return 0.0f;
  }
}

void ZombieLine::StartPowerup(PickupType type, LinePickup* pickup) {
  SetTimer(type, PowerupDuration(type));
  if (ZombieController* c = myController.get()) c->SetPowerup(pickup);
  engine::SequenceHandle& routine = RoutineOf(type);
  StopSequence(routine);
  routine = StartSequence(UpdatePowerup(type));
  GrantPowerupToZombies(type);
}

void ZombieLine::GrantPowerupToZombies(PickupType type) {
  ZombieController* c = myController.get();
  Zombie* head = headZombie.get();
  for (std::size_t i = 0; i < MyQueue.size(); ++i) {
    Zombie* z = MyQueue[i].get();
    if (!z) continue;
    switch (type) {
      case PickupType::Magnet:
        z->GrantPowerup(type, z == head && c ? c->GetAvailableMagnet() : nullptr, magnetMaterial);
        break;
      case PickupType::Shield:
        z->GrantPowerup(type, c ? c->GetAvailableShield() : nullptr, shieldMaterial);
        break;
      case PickupType::Boombox:
        z->GrantPowerup(type, c ? c->GetAvailableBoombox() : nullptr, nullptr);
        break;
      default:
        break;
    }
  }
}

engine::Sequence ZombieLine::UpdatePowerup(PickupType type) {
  const int slot = TimerSlot(type);
  while (slot >= 0 && powerupTimers[slot] > 0) {
    ZombieController* c = myController.get();
    Zombie* head = headZombie.get();
    // A line frozen in the player's death pulls no more coins and makes nobody dance.
    if (c && head && !bTempPause) {
      if (type == PickupType::Magnet) c->AttractNearbyCoins(head->gameObject(), GetMagnetRadius(), -1.0f);
      if (type == PickupType::Boombox)
        c->DoBoombox(head->gameObject(), -1.0f, !AILine, head->DancingHumans());
    }
    powerupTimers[slot] = std::max(0.0f, powerupTimers[slot] - engine::Time::deltaTime());
    if (c) c->UpdatePowerupTimer(powerupTimers[slot]);
    co_await engine::NextFrame();
  }
  StopCurPowerup(type);
  if (ZombieController* c = myController.get()) {
    if (type == PickupType::Magnet) c->StopAttractingNearbyCoins();
    if (type == PickupType::Boombox) c->StopBoombox();
  }
}

void ZombieLine::EnableMagnet(LinePickup* pickup) {
  StartPowerup(PickupType::Magnet, pickup);
}

void ZombieLine::EnableShield(LinePickup* pickup) {
  StartPowerup(PickupType::Shield, pickup);
}

void ZombieLine::EnableBoombox(LinePickup* pickup) {
  StartPowerup(PickupType::Boombox, pickup);
}

void ZombieLine::ShowCoins(int amount, const engine::Vector3& at) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", amount);
  FXManager::SpawnFXWithText("CoinPickup", at, text);
  linePorts().hud->CoinPresentation(amount, at);
}

void ZombieLine::GrabCoin(LinePickup* pickup) {
  if (!pickup) return;
  linePorts().sounds->PlayClipAt(pickup->GrabSound, *pickup->gameObject());
  ZombieController* c = myController.get();
  const int amount = c ? c->GrabCoin() : 0;
  if (curLimboTimer > 0) linePorts().stats->IncrementIntStat("STAT_COLLECT_COINS_WHILE_LIMBO", amount);
  ShowCoins(amount, pickup->transform().position());
}

void ZombieLine::SmashedSandCastle(LineSandCastle* castle) {
  if (AILine || !castle) return;
  ZombieController* c = myController.get();
  const int amount = c ? c->SmashedSandCastle(castle) : 0;
  if (amount <= 0) return;
  ShowCoins(amount, castle->transform().position());
  // The castle's coin hook runs once more, as it always has: one coin more than shown is granted.
  if (c) c->GrabCoin();
  linePorts().sounds->PlayClipAt(castle->coinGrabSound, *castle->gameObject());
}

void ZombieLine::StopPowerups() {
  ZombieController* c = myController.get();
  for (PickupType t : kTimerOrder)
    if (c) c->RemovePowerup(t);
  if (c && PowerupTimer(PickupType::Magnet) > 0) c->StopAttractingNearbyCoins();
  if (c && PowerupTimer(PickupType::Boombox) > 0) c->StopBoombox();
  for (float& t : powerupTimers) t = 0;
  StopCurPowerup(PickupType::Boombox);
  StopCurPowerup(PickupType::Magnet);
  StopCurPowerup(PickupType::Shield);
}

void ZombieLine::StopCurPowerup(PickupType type) {
  if (type == PickupType::Shield)
    if (Zombie* head = headZombie.get()) head->CheckPostShieldCollision();
  if (PowerupTimer(type) > 0) return;
  for (std::size_t i = 0; i < MyQueue.size(); ++i)
    if (Zombie* z = MyQueue[i].get()) z->StopPowerup(type);
  if (ZombieController* c = myController.get()) c->RemovePowerup(type);
}

float ZombieLine::GetMagnetRadius() const {
  return pickupVars && !pickupVars->MagnetTiers().empty() ? pickupVars->MagnetTier(magnetTier).Radius : 0.0f;
}
float ZombieLine::GetMagnetSpeed() const {
  return pickupVars && !pickupVars->MagnetTiers().empty() ? pickupVars->MagnetTier(magnetTier).FlySpeed
                                                          : 0.0f;
}
float ZombieLine::GetBoomboxRadius() const {
  return pickupVars && !pickupVars->BoomboxTiers().empty() ? pickupVars->BoomboxTier(boomboxTier).Radius
                                                           : 0.0f;
}

bool ZombieLine::DoMagnet(engine::GameObject* attractor, float radius, float speed) {
  ZombieController* c = myController.get();
  return c && attractor ? c->AttractNearbyCoins(attractor, radius, speed) : false;
}

void ZombieLine::StopMagnet(engine::GameObject* source) {
  if (ZombieController* c = myController.get(); c && source) c->StopMagnet(source);
}

engine::GameObject* ZombieLine::GetAvailableMagnet() {
  ZombieController* c = myController.get();
  return c ? c->GetAvailableMagnet() : nullptr;
}

void ZombieLine::PlayBoombox(engine::GameObject* boomboxer, float radius, bool fill, HumanSet& dancing) {
  if (ZombieController* c = myController.get(); c && boomboxer)
    c->DoBoombox(boomboxer, radius, fill, dancing);
}

void ZombieLine::StopBoombox(engine::GameObject* boomboxer) {
  if (ZombieController* c = myController.get(); c && boomboxer) c->StopBoombox(boomboxer);
}

float ZombieLine::Multiplier() const {
  return HasShield() && pickupVars ? pickupVars->ShieldScoreMultiplier() : 1.0f;
}

int ZombieLine::PointsPerTile() const {
  return AddPoints(surplusScore, curActiveScore);
}

int ZombieLine::CalculatePartyPointsPerTile() const {
  const float scaled = Multiplier() * static_cast<float>(PointsPerTile());
  // Truncated toward zero; a product past the int range (or not a number) is held at the range's end.
  if (!(scaled < 2147483648.0f)) return scaled > 0 ? std::numeric_limits<int>::max() : 0;
  if (!(scaled >= -2147483648.0f)) return std::numeric_limits<int>::min();
  return static_cast<int>(scaled);
}

void ZombieLine::CalculatePartyPointsPerTile(int& points, float& multiplier) const {
  points = PointsPerTile();
  multiplier = Multiplier();
}

void ZombieLine::RemoveZombieScore(Zombie* zombie) {
  surplusScore = 0;
  const int points = zombie ? std::max(0, zombie->PartyPoints()) : 0;
  curActiveScore = std::max(0, AddPoints(curActiveScore, -static_cast<long long>(points)));
}

void ZombieLine::FreezeBaseScore() {
  for (const auto& z : MyQueue) {
    if (!z) continue;
    surplusScore = AddPoints(surplusScore, z->PartyPoints());
    curActiveScore = AddPoints(curActiveScore, -static_cast<long long>(z->PartyPoints()));
  }
  curActiveScore = std::max(0, curActiveScore);
}

// --- lifecycle ---

void ZombieLine::Start() {
  pickupsDict[PickupType::Coin] = &ZombieLine::GrabCoin;
  pickupsDict[PickupType::Magnet] = &ZombieLine::EnableMagnet;
  pickupsDict[PickupType::Shield] = &ZombieLine::EnableShield;
  pickupsDict[PickupType::Boombox] = &ZombieLine::EnableBoombox;
  groanTimer = engine::Random::Range(MinGroanTime, MaxGroanTime);
}

}  // namespace shamble
