/*
 * Moves zombies as a linked line and keeps the state each one carries with it. In a fixed step the
 * head moves and pushes its position onto its trail, then each follower finds its place on that
 * trail by resuming the walk from its target's entry, so the head must be updated first and the
 * others in line order. Initialize links a body into a line, and Restart cuts the links and clears
 * the per-run state, also whenever the body is disabled. Limbo poses pass down the line from
 * target to follower, while power-ups and abilities are mostly forwarded to the line or to the
 * ability objects.
 */
#include "line/body/zombie.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/renderer.h"
#include "engine/services/random.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/abilities/special_zombie_attribute.h"
#include "line/body/humanoid.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

namespace {

// Maps a power-up to its index in myPowerupFX. Kinds without a display give -1, which callers must
// test before indexing. The numbers match the order of kFxOrder below.
int FxSlot(PickupType t) {
  switch (t) {
    case PickupType::Boombox:
      return 0;
    case PickupType::Shield:
      return 1;
    case PickupType::Magnet:
      return 2;
    default:
      return -1;
  }
}

constexpr PickupType kFxOrder[3] = {PickupType::Boombox, PickupType::Shield, PickupType::Magnet};

// Adds up the x and z differences and ignores height: from (0, 0) to (3, 4) it gives 7, not the
// straight 5.
float Manhattan(const engine::Vector3& a, const engine::Vector3& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.z - b.z);
}

}  // namespace

Zombie::Zombie() {
  DeathZoneCollisions.reserve(4);
  LimboCollisionList.reserve(4);
  dancingHumans.reserve(8);
  OldPositions.EnsureStorage();
}

Zombie::~Zombie() = default;

// --- trail and links ---

const ZombieTrail* Zombie::HeadTrail() const {
  ZombieLine* line = myLine.get();
  if (!line) return nullptr;
  Zombie* head = line->GetHeadZombie();
  return head ? &head->OldPositions : nullptr;
}

void Zombie::AddOldPos(const engine::Vector3& p) {
  OldPositions.PushFront(p);
  // prevPos follows the newest trail entry; SetIndexInLine later hands it to the map as the place
  // the body comes from.
  prevPos = p;
}

void Zombie::FillFakeOldPositions(const engine::Vector3& facing) {
  if (OldPositions.empty()) return;
  ZombieLine* line = myLine.get();
  // The spacing equals the distance covered in one step, so made-up entries lie as far apart as
  // recorded ones. At speed 5 and a fixed step of 0.02 s that is 0.1 units. Without a line the
  // step is 0.
  const float step = (line ? line->GetCurSpeed() : 0.0f) * PointsDelta();
  OldPositions.ExtendBack(facing * step);
}

void Zombie::InitializeOldPoints() {
  indexInLine = 0;
  AddOldPos(transform().position());
  FillFakeOldPositions(engine::Vector3(0, 0, -1));
}

int Zombie::GetPosInLine(float& accumulated) const {
  return PlaceOn(HeadTrail(), accumulated);
}

int Zombie::PlaceOn(const ZombieTrail* trail, float& accumulated) const {
  // The walk starts at the target's entry with the distance the target has already covered, so
  // each follower only walks its own stretch. This holds only if the target was placed on the same
  // trail beforehand.
  int i = 0;
  accumulated = 0;
  float walked = 0;
  if (Zombie* t = target.get()) {
    i = t->indexInPosList;
    walked = t->accumulatedBreadcrumDist;
  }
  // Places are measured along the path from the head: place 3 lies 3 x 1.1 = 3.3 units behind it.
  const float threshold = static_cast<float>(indexInLine) * kSpacing;
  // Without a trail the result is just one past the target's entry, so callers must check for a
  // trail before using it as an index.
  const int reached = trail ? trail->WalkUntil(i, walked, threshold) : i + 1;
  accumulated = walked;
  return reached;
}

void Zombie::CopyOldPositionsFromLeader() {
  float scratch = 0;
  // Must run while the line still names the old head. Once this zombie is the head, HeadTrail
  // returns its own trail and there is nothing to copy.
  const int idx = GetPosInLine(scratch);
  indexInPosList = 0;
  accumulatedBreadcrumDist = 0;
  const ZombieTrail* old = HeadTrail();
  // The entries before idx lie ahead of this zombie and are dropped. The test against its own
  // trail keeps the list from being assigned from itself.
  if (old && old != &OldPositions && idx < old->size()) OldPositions.AssignTail(*old, idx);
  // FillFakeOldPositions does nothing on an empty trail, so the current position serves as its
  // first entry when no tail was copied.
  if (OldPositions.empty()) AddOldPos(transform().position());
  FillFakeOldPositions(oldestVel);
}

const ZombieTrail* Zombie::WalkToPlace() {
  indexInPosList = GetPosInLine(accumulatedBreadcrumDist);
  const ZombieTrail* trail = HeadTrail();
  if (trail && indexInPosList < trail->size()) return trail;
  // The trail is too short for this place (a new line, or the head lost its trail moments ago): out
  // of sight until the trail has grown again.
  gameObject()->SetActive(false);
  return nullptr;
}

void Zombie::SetIndexInLine(int index) {
  indexInLine = index;
  const ZombieTrail* trail = WalkToPlace();
  if (!trail) return;
  const int idx = indexInPosList;
  transform().setPosition((*trail)[idx]);
  // The next newer entry minus its own points along the path toward the head, so the zombie faces
  // the way the head went.
  SetVel((*trail)[idx - 1] - (*trail)[idx]);
  if (Humanoid* body = humanoid.get()) body->TryUpdatePositionInMap(prevPos);
  MovePowerupFX();
}

void Zombie::StartFollowing(Zombie* leader) {
  target = leader;
  if (leader) leader->follower = this;
}

void Zombie::SetHeadZombie(bool) {
  bFirstZombie = true;
  Groan();
}

// --- the fixed step ---

void Zombie::ZombieUpdate() {
  // Both per-step flags are cleared before anything moves, so a shield stop can happen again in
  // each new step.
  Humanoid* body = humanoid.get();
  if (!body) return;
  const float dt = PointsDelta();
  hitWallThisFrame = false;
  shieldStoppedThisFrame = false;
  body->RotationUpdate(dt);
  const engine::Vector3 previous = transform().position();
  // Clamped so that the timer ends at exactly 0 and does not run below it.
  invulTimer = std::max(0.0f, invulTimer - dt);
  ZombieLine* line = myLine.get();
  if (bFirstZombie) {
    // Entries 0.3 s old or older are dropped, from the back so that an erase does not shift those
    // still to be checked. One stamped 10.0 is gone when the time is 10.4.
    if (!LimboCollisionList.empty()) {
      const double now = engine::Time::time();
      for (int i = static_cast<int>(LimboCollisionList.size()) - 1; i >= 0; --i)
        if (LimboCollisionList[i].second <= now - 0.3)
          LimboCollisionList.erase(LimboCollisionList.begin() + i);
    }
    body->PositionUpdate(line ? line->GetCurSpeed() : 0.0f, dt);
    const engine::Vector3 p = transform().position();
    AddOldPos(p);
    // The head's moving limbo ends by distance covered. Followers have no such count; they stop
    // through FollowerLimboCheck, at the place where their target stopped.
    if (bIsLimboing && line) {
      limboDistance += Manhattan(p, previous);
      if (limboDistance >= line->GetMaxLimboDistance()) StopLimbo();
    }
    body->TryUpdatePositionInMap(previous, p);
    MovePowerupFX();
    return;
  }
  if (!line) {
    engine::Log::Error("ZombieUpdateError: myLine is null");
    return;
  }
  Zombie* head = line->GetHeadZombie();
  if (!head) {
    engine::Log::Error("ZombieUpdateError: headZombie is null");
    return;
  }
  ZombieTrail& trail = head->OldPositions;
  const int idx = PlaceOn(&trail, accumulatedBreadcrumDist);
  indexInPosList = idx;
  // The walk ran off the end of the trail, so there is no entry to stand on. The zombie is taken
  // out of the line, and the method returns at once because the code below would index past the
  // trail.
  if (idx >= trail.size()) {
    trail.Clear();
    OldPositions.Clear();
    line->KillZombie(this, false);
    return;
  }
  const engine::Vector3 placed = trail[idx];
  transform().setPosition(placed);
  SetVel(trail[idx - 1] - placed);
  FollowerLimboCheck();
  body->TryUpdatePositionInMap(previous, placed);
  MovePowerupFX();
}

void Zombie::ShieldStop() {
  if (shieldStoppedThisFrame) return;
  shieldStoppedThisFrame = true;
  PushBackToLatestPos();
  if (ZombieLine* line = myLine.get()) line->StopMoving();
}

void Zombie::PushBackToLatestPos() {
  ZombieTrail& T = OldPositions;
  // With fewer than two entries there is no older position to step back to.
  if (T.size() < 2) return;
  const int last = T.size() - 1;
  float sum = 0;
  // Three entries is the default, used when the first two segments add up to less than 0.536. With
  // segments of 0.3 the sums are 0.3 and 0.6, so k becomes 2; with 0.1 it stays 3.
  int k = 3;
  for (int step = 1; step <= 2; ++step) {
    if (step > last) break;
    sum += (T[step - 1] - T[step]).magnitude();
    if (sum >= 0.536f) {
      k = step;
      break;
    }
  }
  if (k > last) k = last;  // a short trail: step back to its oldest entry
  transform().setPosition(T[k]);
  // The entries ahead of the new position go, so the trail starts where the head now stands. As k
  // is at most the last index, one entry or more remains.
  T.PopFront(k);
  const int count = T.size();
  // Goes front to back because GetPosInLine reads the target's index and distance, which the
  // previous pass has just set.
  for (Zombie* z = follower.get(); z; z = z->follower.get()) {
    const int p = z->GetPosInLine(z->accumulatedBreadcrumDist);
    // Entries past the end of a short trail stand at its oldest entry.
    auto at = [&](int i) -> const engine::Vector3& { return T[std::min(i, count - 1)]; };
    if (count == 0) break;
    z->accumulatedBreadcrumDist +=
        Manhattan(at(p + 1), at(p + 2)) + Manhattan(at(p + 3), at(p + 4)) + Manhattan(at(p + 5), at(p + 6));
    // With 10 entries left and p = 8, the index becomes 9 instead of 11.
    z->indexInPosList = std::min(p + 3, count - 1);
    z->transform().setPosition(at(p + 3));
  }
}

// --- set-up and reset ---

void Zombie::SetHumanoid(Humanoid* body) {
  // The body is stored first because Restart resets the velocity and activates the abilities
  // through it.
  humanoid = body;
  ContactTable();
  contactsReady = true;
  Restart();
}

void Zombie::Activate(bool on) {
  if (model) model->SetActive(on);
}

void Zombie::Initialize(ZombieLine* line, Zombie* parent, float, int index) {
  Humanoid* body = humanoid.get();
  if (!body || !line) return;
  // Conversion, line and index come before the reset, and the links after it, since Restart would
  // cut a target set earlier.
  body->ConvertToZombie();
  SetLine(line);
  Activate(true);
  if (parent) {
    bFirstZombie = false;
    indexInLine = index;
  }
  Restart();
  myLine = line;
  if (!parent) {
    indexInPosList = 0;
    accumulatedBreadcrumDist = 0;
    dancingHumans.clear();
    isBoomboxing = false;
    indexInLine = 0;
    AddOldPos(transform().position());
    gameObject()->SetActive(true);
    FillFakeOldPositions(oldestVel);
    return;
  }
  // WalkToPlace starts from the target's entry, so the target is needed before the walk. The
  // parent learns of its follower only once a place on the trail was found.
  target = parent;
  accumulatedBreadcrumDist = 0;
  const ZombieTrail* trail = WalkToPlace();
  if (!trail) return;
  transform().setPosition((*trail)[indexInPosList]);
  gameObject()->SetActive(true);
  target = parent;
  parent->follower = this;
  SetVel(parent->transform().position() - transform().position());
  if (engine::Random::value() <= 0.05f) Groan();
}

void Zombie::Restart() {
  StopAllSequences();
  LimboCollisionList.clear();
  curStandingLimboTime = 0;
  // Written to the body directly and not through this class's SetVel, so oldestVel survives the
  // reset and Initialize can still extend a head's trail in the last known direction.
  if (Humanoid* body = humanoid.get()) body->SetVel(engine::Vector3::zero());
  bIsLimboing = false;
  limboDistance = 0;
  indexInPosList = 0;
  accumulatedBreadcrumDist = 0;
  // Each link is cut from both sides, so no neighbour keeps pointing here. The two neighbours are
  // not joined to each other; closing the gap is left to the caller.
  if (Zombie* t = target.get()) {
    t->follower.reset();
    target.reset();
  }
  if (Zombie* f = follower.get()) {
    f->target.reset();
    follower.reset();
  }
  // The model's renderer is looked for until there is one (a model may get its mesh after the body).
  if (!meshRend && model) {
    // The original materials are taken in the same moment the renderer is found. GrantPowerup
    // changes materials only when there is a renderer, so this copy is made before any power-up
    // look.
    meshRend = model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (meshRend) originalMats = meshRend->sharedMaterials();
  }
  for (auto& fx : myPowerupFX) {
    if (engine::GameObject* obj = fx.get()) obj->SetActive(false);
    fx.reset();
  }
  DeathZoneCollisions.clear();
  Humanoid* body = humanoid.get();
  if (!body || !body->IsPlayerMainZombie()) OldPositions.Clear();
  SpecialActivate();
}

void Zombie::ReEnable() {
  Humanoid* body = humanoid.get();
  if (body && body->bodyContainer) body->bodyContainer->SetActive(true);
  if (ZombieLine* line = myLine.get()) transform().setPosition(line->GetStartingPos());
  Restart();
  if (body && body->bodyContainer)
    body->bodyContainer->transform().setLocalRotation(
        engine::Quaternion::AngleAxis(180.0f, engine::Vector3::up()));
}

void Zombie::TurnToHuman() {
  Humanoid* body = humanoid.get();
  if (body && body->humanPool) gameObject()->SetParent(body->humanPool.get(), true);
}

engine::Vector3 Zombie::GetVel() const {
  Humanoid* body = humanoid.get();
  return body ? body->GetVel() : engine::Vector3::zero();
}

void Zombie::SetVel(const engine::Vector3& v) {
  Humanoid* body = humanoid.get();
  if (!body) return;
  body->SetVel(v);
  // Reads the velocity back from the body, so oldestVel holds what the body kept, which need not
  // equal the argument.
  oldestVel = body->GetVel();
}

void Zombie::ForceZombiePos(const engine::Vector3& p) {
  transform().setPosition(p);
}

void Zombie::UpdateZombiePos(const engine::Vector3& offset) {
  transform().setPosition(transform().position() + offset);
}

engine::Vector3 Zombie::GetOldestPos() const {
  return transform().position();
}

void Zombie::PrevPosForceUpdate() {
  prevPos = transform().position();
}

ZombieLine* Zombie::GetLine() const {
  return myLine.get();
}

Humanoid* Zombie::GetHumanoid() const {
  return humanoid.get();
}

float Zombie::PointsDelta() {
  return engine::Time::fixedDeltaTime();
}

void Zombie::Groan() {
  if (Humanoid* body = humanoid.get()) linePorts().sounds->Groan(*body);
}

// --- joining and death ---

void Zombie::MakeSpecialAttributes(const CharacterVars* vars) {
  // Existing abilities are kept, which makes repeated calls from the template and from SetLine
  // harmless to them. Kinds for which the port returns nothing are skipped.
  if (!vars || !specialAttributes.empty()) return;
  specialAttributes.reserve(vars->specialAttributes.size());
  for (SpecialZombieTypes t : vars->specialAttributes)
    if (auto a = linePorts().abilities->MakeSpecialAttribute(t)) specialAttributes.push_back(std::move(a));
}

void Zombie::SetLine(ZombieLine* line) {
  Humanoid* body = humanoid.get();
  const CharacterVars* vars = nullptr;
  if (line && line->charactersVars && body) vars = line->charactersVars->Vars(body->MyType);
  // Points are chosen in stages: the line's locked default, then the character's own locked value,
  // then the value for the saved level if the character is available.
  const int lockedDefault = line && line->zombieVars ? line->zombieVars->PartyPointsWhenLocked() : 0;
  partyPoints = vars ? vars->PartyPointsWhenLockedOr(lockedDefault) : lockedDefault;
  MakeSpecialAttributes(vars);
  if (vars && body &&
      linePorts().roster->GetZombieStatus(body->MyType) == static_cast<int>(ZombieStatus::AVAILABLE)) {
    // Levels 0 to the saved one count (a saved level at the int limit counts them all).
    const int level =
        std::min(linePorts().roster->GetZombieLevel(body->MyType), std::numeric_limits<int>::max() - 1);
    // The count includes level 0, so a saved level of 2 asks for 3 levels. The cap above keeps the
    // + 1 from overflowing.
    partyPoints = vars->PartyPointsForLevel(level + 1);
  }
  myLine = line;
  for (auto& a : specialAttributes) a->SetLine(line);
  invulTimer = 1.0f;
}

void Zombie::KillZombie(bool playSound) {
  // Effects, boombox and magnet are stopped while the zombie still has its line and is active; the
  // deactivation at the end triggers the full reset.
  for (PickupType t : kFxOrder) StopPowerup(t);
  StopBoombox();
  StopMagnet();
  for (auto& a : specialAttributes) a->KillZombie();
  Humanoid* body = humanoid.get();
  if (!body || !body->IsPlayerMainZombie()) TurnToHuman();
  if (playSound) linePorts().sounds->PlayZombieDeath(transform().position());
  gameObject()->SetActive(false);
  isBoomboxing = false;
}

// --- limbo pose ---

void Zombie::StartLimbo() {
  ZombieLine* line = myLine.get();
  const float speed = line ? line->GetCurSpeed() : 0.0f;
  curStandingLimboTime = line ? static_cast<float>(line->LimboDuration()) / speed : 0.0f;
  limboDistance = 0;
  Humanoid* body = humanoid.get();
  if (body && body->anim && body->anim->gameObject()->activeInHierarchy())
    body->anim->SetBool(Humanoid::Params().IsLimboing, true);
  bIsLimboing = true;
  // The next follower compares its own position with this one to start its pose at the same spot.
  startLimboPos = transform().position();
}

void Zombie::StopLimbo() {
  Humanoid* body = humanoid.get();
  if (body && body->anim && body->anim->gameObject()->activeInHierarchy())
    body->anim->SetBool(Humanoid::Params().IsLimboing, false);
  bIsLimboing = false;
  stopLimboPos = transform().position();
}

void Zombie::UpdateStandingLimboTime() {
  // Zero means no countdown is running, so StopLimbo is called once, in the step where the time
  // runs out.
  if (curStandingLimboTime <= 0) return;
  curStandingLimboTime -= PointsDelta();
  if (curStandingLimboTime <= 0) {
    curStandingLimboTime = 0;
    StopLimbo();
  }
}

void Zombie::FollowerLimboCheck() {
  Zombie* t = target.get();
  // Only a difference from the target calls for action. As each follower is compared with the
  // zombie directly ahead, the pose travels down the line one by one.
  if (!t || bIsLimboing == t->bIsLimboing) return;
  const engine::Vector3 p = transform().position();
  const engine::Vector3 dir = GetVel();
  if (!bIsLimboing && t->bIsLimboing) {
    // Besides the half-space test along its direction, being within 0.1 units (0.01 squared) of
    // the target's starting point is enough to start.
    if (MathHelpers::HalfSpaceTest(p, t->startLimboPos, dir) || (p - t->startLimboPos).sqrMagnitude() < 0.01f)
      StartLimbo();
  } else if (bIsLimboing && !t->bIsLimboing) {
    if (MathHelpers::HalfSpaceTest(p, t->stopLimboPos, dir)) StopLimbo();
  }
}

// --- power-up display ---

engine::GameObject* Zombie::PowerupFX(PickupType type) const {
  const int s = FxSlot(type);
  return s < 0 ? nullptr : myPowerupFX[s].get();
}

void Zombie::MovePowerupFX() {
  if (!myPowerupFX[0] && !myPowerupFX[1] && !myPowerupFX[2]) return;
  const engine::Vector3 p = transform().position();
  for (auto& fx : myPowerupFX)
    if (engine::GameObject* obj = fx.get()) obj->transform().setPosition(p);
}

void Zombie::GrantPowerup(PickupType type, engine::GameObject* fx, const engine::MaterialPtr& material) {
  const int s = FxSlot(type);
  if (s < 0) return;
  // An occupied slot keeps its effect, so a renewed power-up does not replace the one on display.
  if (fx && !myPowerupFX[s]) {
    myPowerupFX[s] = fx;
    fx->transform().setPosition(transform().position());
    fx->SetActive(true);
  }
  Humanoid* body = humanoid.get();
  if (body && body->IsPlayerMainZombie()) {
    if (type == PickupType::Boombox && !isBoomboxing) dancingHumans.clear();
    // One shield box however often the shield is granted (a renewed shield adds none).
    if (type == PickupType::Shield && !shieldBox) {
      auto* box = gameObject()->AddComponent<engine::BoxCollider>();
      box->isTrigger = true;
      box->size = engine::Vector3(0.8f, 0.8f, 0.8f);
      shieldBox = box;
    }
  }
  if (meshRend && material) {
    // Works on a copy of the original list, so slot 0 is swapped and the other slots and
    // originalMats stay as they were.
    std::vector<engine::MaterialPtr> mats = originalMats;
    if (mats.empty())
      mats.push_back(material);
    else
      mats[0] = material;
    meshRend->setSharedMaterials(std::move(mats));
    // A new material list does not carry the enemy mark, so it is written again after each change.
    ApplyEnemyLook();
  }
}

void Zombie::StopPowerup(PickupType type) {
  const int s = FxSlot(type);
  if (s < 0) return;
  if (engine::GameObject* obj = myPowerupFX[s].get()) obj->SetActive(false);
  myPowerupFX[s].reset();
  // Only the end of the shield removes the box and restores the materials; for the other kinds
  // hiding the effect is all.
  if (type != PickupType::Shield) return;
  if (engine::BoxCollider* box = shieldBox.get()) engine::Object::DestroyImmediate(box);
  shieldBox.reset();
  if (meshRend) {
    meshRend->setSharedMaterials(originalMats);
    ApplyEnemyLook();
  }
}

void Zombie::PlayBoombox(float radius) {
  isBoomboxing = true;
  Humanoid* body = humanoid.get();
  if (ZombieLine* line = myLine.get())
    line->PlayBoombox(gameObject(), radius, body && body->IsPlayerMainZombie(), dancingHumans);
}

void Zombie::StopBoombox() {
  ZombieLine* line = myLine.get();
  // The set of dancers is kept while the line still has a boombox, which is asked before the line
  // is told to stop this one.
  if (!line || !line->HasBoombox()) dancingHumans.clear();
  isBoomboxing = false;
  if (line) line->StopBoombox(gameObject());
}

engine::GameObject* Zombie::GetMagnetFX() {
  ZombieLine* line = myLine.get();
  return line ? line->GetAvailableMagnet() : nullptr;
}

bool Zombie::DoMagnet(engine::GameObject*, float radius, float speed) {
  ZombieLine* line = myLine.get();
  return line ? line->DoMagnet(gameObject(), radius, speed) : false;
}

void Zombie::StopMagnet() {
  if (ZombieLine* line = myLine.get()) line->StopMagnet(gameObject());
}

void Zombie::ApplyEnemyLook() {
  // Each renderer gets its own copy of slot 0, so the shared materials keep their look.
  if (!meshRend || meshRend->sharedMaterials().empty()) return;
  // A zombie that was never marked has no copy of its own, and none is made just to write 0. One
  // that was marked has to be set back.
  if (!enemyLook && !meshRend->HasOwnMaterial(0)) return;
  meshRend->material()->SetFloat("_IsEnemyZombie", enemyLook ? 1.0f : 0.0f);
}

void Zombie::SetAIZombie(bool flag) {
  // Starts here and follows the links backward, so it must be called on the head to mark a whole
  // line.
  for (Zombie* z = this; z; z = z->follower.get()) {
    if (flag) z->StopMagnet();
    z->enemyLook = flag;
    z->ApplyEnemyLook();
  }
}

// --- abilities ---

void Zombie::SpecialActivate() {
  // Restart calls this as its last step, so the abilities are activated again after each reset.
  Humanoid* body = humanoid.get();
  if (!body) return;
  for (auto& a : specialAttributes) a->SpecialActivate(*body);
}

void Zombie::SpecialZombieUpdate() {
  for (auto& a : specialAttributes) a->SpecialZombieUpdate();
}

void Zombie::SpecialZombieStaggeredUpdate(float realDelta) {
  for (auto& a : specialAttributes) a->SpecialZombieStaggeredUpdate(realDelta);
}

// --- lifecycle ---

void Zombie::OnDisable() {
  // Colliders may have been switched off during play, and a pooled body must come back with them
  // on. Restart comes last and also cuts the links to the line's neighbours.
  if (Humanoid* body = humanoid.get()) {
    if (body->bodyCollider) body->bodyCollider->setEnabled(true);
    if (body->grabberCollider) body->grabberCollider->setEnabled(true);
  }
  MapManager::ClearTileFromHumanoid(gameObject());
  Restart();
}

}  // namespace shamble
