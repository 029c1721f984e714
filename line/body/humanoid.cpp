/*
 * Switches a body between its human and zombie parts and keeps everything that depends on the kind
 * in step: tag, layer, animator, the list of tagged zombies and the grid claim. Awake sets the
 * body up and runs the first conversion; OnEnable repeats it, but only once set-up is done.
 * Movement works from one stored direction, which PositionUpdate and RotationUpdate both read.
 * Turning and cell lookup keep their last results, so steps that change nothing cost little.
 */
#include "line/body/humanoid.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/layer_mask.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/presentation/animator.h"
#include "foundation/field/map_manager.h"
#include "line/body/human.h"
#include "line/body/zombie.h"
#include "line/ports.h"

namespace shamble {

namespace {

// Equal to the bit (a cache of a function of these values holds for exactly the same values).
bool SameBits(float a, float b) {
  // Stricter than == in that 0.0 and -0.0 differ, but a NaN matches a NaN of the same bits, so a
  // kept result is still found.
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameBits(const engine::Vector3& a, const engine::Vector3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// The cell of a coordinate known to lie near `cell`: that cell while less than half a cell from its
// centre (the rounding could give no other; the difference is exact there), else worked out.
int NearCell(float v, int cell) {
  // For cell 3, a value of 3.4 differs by 0.4 and stays in 3. At 3.5 the difference is exactly
  // 0.5, so CellCoord decides how the tie goes.
  const float d = v - static_cast<float>(cell);
  return d < 0.5f && d > -0.5f ? cell : MapManager::CellCoord(v);
}

}  // namespace

// The masks stay 0 until the first body outside the UI has set up in Awake.
int Humanoid::floorLayer = 0;
int Humanoid::solidsLayer = 0;
int Humanoid::zombieCollisionMask = 0;

SlotList<Humanoid>& Humanoid::ZombieList() {
  // Never destroyed: bodies may outlive the statics at the program's end.
  static SlotList<Humanoid>* list = new SlotList<Humanoid>(&Humanoid::zombieSlot_, 512);
  return *list;
}

const std::vector<Humanoid*>& Humanoid::ZombieTagged() {
  return ZombieList().items();
}

void Humanoid::FollowTag() {
  // A body without an object counts as untagged.
  ZombieList().Set(this, gameObject() && gameObject()->CompareTag("Zombie"));
}

Humanoid::~Humanoid() {
  // The list holds plain pointers, so a body has to leave it before its memory goes.
  ZombieList().Set(this, false);
}

const Humanoid::AnimParams& Humanoid::Params() {
  using engine::Animator;
  static const AnimParams params{
      Animator::StringToHash("IsLimboing"),      Animator::StringToHash("HumanPanic"),
      Animator::StringToHash("ConvertToZombie"), Animator::StringToHash("ConvertToHuman"),
      Animator::StringToHash("DoBoombox"),       Animator::StringToHash("ZombieRise"),
      Animator::StringToHash("FinishedRising"),  Animator::StringToHash("Freeze"),
      Animator::StringToHash("Shoot"),           Animator::StringToHash("IsIdle"),
      Animator::StringToHash("DoFakeIdle"),      Animator::StringToHash("Stun"),
      Animator::StringToHash("IsStunned"),       Animator::StringToHash("GrabbedHuman"),
      Animator::StringToHash("IsHuman"),         Animator::StringToHash("IsTired"),
  };
  return params;
}

bool Humanoid::AnimatorLive() const {
  // Conversions made while the object is inactive skip their animator writes because of this
  // check.
  return anim && anim->gameObject()->activeInHierarchy();
}

void Humanoid::Awake() {
  FollowTag();  // a copied body comes with its original's tag
  // Returning here leaves setUp false, so OnEnable does no conversion for this body either.
  if (isInUI || !enabled()) {
    if (bodyCollider) bodyCollider->setEnabled(false);
    if (grabberCollider) grabberCollider->setEnabled(false);
    return;
  }
  agent = GetComponent<HumanoidAgent>();
  floorLayer = engine::LayerMask::GetMask("Floor");
  solidsLayer = engine::LayerMask::GetMask("Enemy", "Player");
  zombieCollisionMask = engine::LayerMask::GetMask("Player", "AIZombie", "PlayerFollower");
  // Hashes the names now, so that the first conversion or animation does not have to.
  Params();
  setUp = true;
  // Both parts must know their body before the conversion below calls their Activate.
  if (zombie) zombie->SetHumanoid(this);
  if (human) human->SetHumanoid(this);
  if (bIsHuman)
    ConvertToHuman();
  else
    ConvertToZombie();
}

void Humanoid::OnEnable() {
  if (isInUI || !setUp) return;
  if (bIsHuman)
    ConvertToHuman();
  else
    ConvertToZombie();
}

void Humanoid::OnDisable() {
  // Nothing here switches the agent back on; the human part's Activate takes care of the path
  // agent when OnEnable converts again.
  if (agent) agent->setEnabled(false);
}

void Humanoid::ConvertToZombie() {
  if (HumanoidAgent* a = agent.get()) {
    a->setEnabled(false);
    a->Stop();
  }
  if (AnimatorLive()) {
    const AnimParams& p = Params();
    // The player's main zombie gets no conversion trigger; its entrance is the ZombieRise trigger
    // set in Rise.
    if (!bIsPlayerMainZombie) anim->SetTrigger(p.ConvertToZombie);
    anim->SetFloat(p.IsHuman, 0.0f);
    anim->SetBool(p.HumanPanic, false);
    anim->SetBool(p.IsLimboing, false);
    anim->SetBool(p.IsStunned, false);
  }
  // Changed before the parts are switched, so code they run already sees the new kind through
  // CellKind.
  bIsHuman = false;
  if (Zombie* z = zombie.get()) z->setEnabled(true);
  if (Human* h = human.get()) h->setEnabled(false);
  // Activate comes after both parts have their new enabled state, so neither hook runs with the
  // two parts half switched.
  if (Zombie* z = zombie.get()) z->Activate(true);
  if (Human* h = human.get()) h->Activate(false);
  gameObject()->setLayer(engine::LayerMask::NameToLayer("Player"));
  gameObject()->setTag("Zombie");
  // Has to follow setTag, since it reads the tag to decide whether the body is listed.
  FollowTag();
  // Depends on bIsHuman being false by now: a SunbatherFemale would otherwise keep her bubble and
  // dance.
  StopBoombox();
}

void Humanoid::ConvertToHuman() {
  if (AnimatorLive()) {
    const AnimParams& p = Params();
    anim->SetTrigger(p.ConvertToHuman);
    anim->SetFloat(p.IsHuman, 1.0f);
    anim->SetBool(p.IsLimboing, false);
    anim->SetBool(p.HumanPanic, false);
    anim->SetBool(p.IsStunned, false);
  }
  bIsHuman = true;
  if (Zombie* z = zombie.get()) z->setEnabled(false);
  if (Human* h = human.get()) h->setEnabled(true);
  if (Zombie* z = zombie.get()) z->Activate(false);
  if (Human* h = human.get()) h->Activate(true);
  // Puts the body back under the human pool, wherever it was parented as a zombie; the true
  // presumably matters to placement only inside SetParent.
  if (humanPool) gameObject()->SetParent(humanPool.get(), true);
  gameObject()->setLayer(engine::LayerMask::NameToLayer("Enemy"));
  gameObject()->setTag("Human");
  FollowTag();
  StopBoombox();
}

void Humanoid::Disable() {
  // Covers the sequences of every component on the object, not just this one's, and does so before
  // deactivation.
  for (const auto& c : gameObject()->components()) c->StopAllSequences();
  gameObject()->SetActive(false);
}

void Humanoid::PositionUpdate(float speed, float delta) {
  engine::Transform& t = transform();
  // The direction has length 1 or 0, so speed is in units per second: speed 5 over 0.02 s moves
  // 0.1.
  engine::Vector3 p = t.position() + vel * delta * speed;
  p.y = 0.0f;
  t.setPosition(p);
}

void Humanoid::RotationUpdate(float delta) {
  // A zero direction has no look rotation, so a standing body keeps its facing.
  if (vel.sqrMagnitude() <= 0.0f || !bodyContainer) return;
  engine::Transform& body = bodyContainer->transform();
  // A body already facing this direction stays as it is (the interpolation would give the same).
  const engine::Quaternion now = body.localRotation();
  // The facing is compared as well as the direction, so a rotation written by other code ends the
  // settled state.
  if (facingSettled && vel.x == settledVel.x && vel.y == settledVel.y && vel.z == settledVel.z &&
      now.x == settledFacing.x && now.y == settledFacing.y && now.z == settledFacing.z &&
      now.w == settledFacing.w)
    return;
  const engine::Vector3 up = rotationContainer ? rotationContainer->transform().up() : engine::Vector3::up();
  // A turn takes a good few steps toward one direction: the look rotation is worked out once per turn.
  if (!lookKept || !SameBits(vel, lookVel) || !SameBits(up, lookUp)) {
    lookVel = vel;
    lookUp = up;
    lookRotation = engine::Quaternion::LookRotation(vel, up);
    lookKept = true;
  }
  const engine::Quaternion look = lookRotation;
  // A step of 0.02 s gives 0.4, so a 90 degree turn has 54 degrees left after one step and 32.4
  // after two. From 0.05 s upward the factor is capped at 1 and the turn finishes at once.
  const float t = 20.0f * delta < 1.0f ? 20.0f * delta : 1.0f;
  const engine::Quaternion turned = engine::Quaternion::Slerp(now, look, t);
  body.setLocalRotation(turned);
  // A quaternion and its negative are the same rotation, hence the absolute value: a dot product
  // near 1 or -1 means the turn is done.
  facingSettled = std::fabs(engine::Quaternion::Dot(turned, look)) >= 1.0f - 1e-7f;
  settledVel = vel;
  // Read back from the transform, so the exact comparison above is made against the value the
  // getter returns.
  settledFacing = body.localRotation();
}

void Humanoid::RotateTowardsCamera() {
  if (!bodyContainer) return;
  // The facing is about to change without the direction changing, so the next RotationUpdate has
  // to work again.
  facingSettled = false;
  const engine::Vector3 up = rotationContainer ? rotationContainer->transform().up() : engine::Vector3::up();
  bodyContainer->transform().setLocalRotation(engine::Quaternion::LookRotation(engine::Vector3::back(), up));
}

void Humanoid::TryUpdatePositionInMap(const engine::Vector3& prevPosition) {
  TryUpdatePositionInMap(prevPosition, transform().position());
}

void Humanoid::TryUpdatePositionInMap(const engine::Vector3& prevPosition, const engine::Vector3& p) {
  // The previous position is most often the one of the last call: its cell is known.
  const bool known = cellKept && SameBits(prevPosition.x, cellOfX) && SameBits(prevPosition.z, cellOfZ);
  // Without a match the previous cell is worked out from its coordinates, so callers may pass any
  // earlier position.
  const int px = known ? cellX : MapManager::CellCoord(prevPosition.x);
  const int pz = known ? cellZ : MapManager::CellCoord(prevPosition.z);
  const int cx = NearCell(p.x, px), cz = NearCell(p.z, pz);
  // Stored even when the cell stays the same, because the next call is matched against the exact
  // coordinates and not the cell.
  cellOfX = p.x;
  cellOfZ = p.z;
  cellX = cx;
  cellZ = cz;
  cellKept = true;
  // Going from 3.1 to 3.4 on x stays in cell 3 and leaves the map alone.
  if (px == cx && pz == cz) return;
  // The old cell is emptied first, then the new one claimed with the body's present kind.
  MapManager::ChangeTileHumanoid(TileTypes::Empty, gameObject(), px, pz);
  MapManager::ChangeTileHumanoid(CellKind(), gameObject(), cx, cz);
}

void Humanoid::ForceUpdatePositionInMap() {
  const engine::Vector3 p = transform().position();
  // Writes the claim without comparing cells, for a body that has not moved but must appear in the
  // map. It empties no earlier cell and leaves the kept cell untouched.
  MapManager::ChangeTileHumanoid(CellKind(), gameObject(), MapManager::CellCoord(p.x),
                                 MapManager::CellCoord(p.z));
}

void Humanoid::Rise() {
  ForceUpdatePositionInMap();
  engine::Time::setTimeScale(1.0f);
  if (AnimatorLive()) anim->SetTrigger(Params().ZombieRise);
}

void Humanoid::GoIdle() {
  if (AnimatorLive()) anim->SetBool(Params().IsIdle, true);
}

void Humanoid::SetTired(bool tired) {
  if (AnimatorLive()) anim->SetFloat(Params().IsTired, tired ? 1.0f : 0.0f);
}

void Humanoid::DoBoombox() {
  // Checked before the stats, so zombies near a boombox are not counted as dancers.
  if (!bIsHuman) return;
  linePorts().stats->IncrementIntStat("STAT_HUMANS_DANCE", 1);
  linePorts().stats->IncrementIntStat("STAT_HUMANS_DANCE_PER_GAME", 1);
  SetTextBubbleState(TextBubbleStates::Boombox);
  if (AnimatorLive()) anim->SetBool(Params().DoBoombox, true);
}

void Humanoid::StopBoombox() {
  // Male sunbathers keep their bubble and dance state in either kind, female ones only while
  // human.
  if (MyType == Characters::SunbatherMale) return;
  if (MyType == Characters::SunbatherFemale && bIsHuman) return;
  SetTextBubbleState(TextBubbleStates::None);
  if (AnimatorLive()) anim->SetBool(Params().DoBoombox, false);
}

void Humanoid::SetTextBubbleState(TextBubbleStates state) {
  if (TextBubble* b = textBubble.get()) b->SetState(state);
}

void Humanoid::OnTriggerEnter(engine::Collider& other) {
  // The kind is read at each contact, so a body that has just converted already answers as its new
  // kind.
  if (bIsHuman) return;
  if (Zombie* z = zombie.get()) z->CheckTriggerCollision(other);
}

void Humanoid::OnTriggerExit(engine::Collider& other) {
  if (bIsHuman) return;
  if (Zombie* z = zombie.get()) z->ContactEnded(other);
}

}  // namespace shamble
