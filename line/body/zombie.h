// The zombie part of a character body and the link of a zombie line: a head records a trail of its
// positions and every follower stands on that trail 1.1 units of path per place behind the head. It
// also carries the zombie's contacts, limbo pose, power-up display, abilities and party points.
//
// Index: fields · trail and links · the fixed step · set-up and reset · contacts (zombie_contacts.cpp) ·
// death · limbo pose · power-up display · abilities · lifecycle.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/presentation/material.h"
#include "foundation/roster/shared_types.h"
#include "line/body/human.h"
#include "line/body/zombie_trail.h"

namespace engine {
class BoxCollider;
class Collider;
class SkinnedMeshRenderer;
}  // namespace engine

namespace shamble {

struct CharacterVars;
class Humanoid;
class SpecialZombieAttribute;
class ZombieLine;

class Zombie : public engine::Component {
 public:
  static constexpr int MaxSavedPositions = ZombieTrail::kCapacity;
  // Path length per place in the line.
  static constexpr float kSpacing = 1.1f;

  Zombie();
  ~Zombie() override;

  // The zombie model of the body, shown only while the body is a zombie.
  engine::Ref<engine::GameObject> model;

  // --- trail and links ---
  // The head's trail, newest first; a follower's stays empty unless it becomes a head.
  ZombieTrail OldPositions;
  // Adds the newest trail entry.
  void AddOldPos(const engine::Vector3& p);
  // Extends the trail in a straight line behind its oldest entry, opposite to `facing`, one movement
  // step (line speed x fixed step) apart, up to the capacity. The trail must hold an entry.
  void FillFakeOldPositions(const engine::Vector3& facing);
  // A fresh trail on a head facing -z.
  void InitializeOldPoints();
  // For a follower about to become a head: the part of its old head's trail behind it becomes its own.
  void CopyOldPositionsFromLeader();
  // Moves the zombie to its place for that index at once.
  void SetIndexInLine(int index);
  void StartFollowing(Zombie* leader);
  void SetFollower(Zombie* z) { follower = z; }
  Zombie* GetFollower() const { return follower.get(); }
  Zombie* GetTarget() const { return target.get(); }
  void SetHeadZombie(bool unused);
  // The trail walk: the entry at or past this zombie's path distance behind the head, resuming from
  // its target's entry; `accumulated` receives the path length to it. Returns the trail's size or more
  // when the walk ran off the trail.
  int GetPosInLine(float& accumulated) const;
  int IndexInLine() const { return indexInLine; }
  int IndexInPosList() const { return indexInPosList; }
  float AccumulatedBreadcrumDist() const { return accumulatedBreadcrumDist; }

  // --- the fixed step ---
  // Fixed step of the line, head first then in line order: a head moves and records, a follower
  // takes its place on the head's trail.
  void ZombieUpdate();
  // A head after a shielded crash or on revive: steps back at least 0.536 units along its trail (at
  // most three entries) and sets its followers three entries behind their places.
  void PushBackToLatestPos();
  // The shielded head's stop at an obstacle: one step back and the line stops, once per step.
  void ShieldStop();

  // --- set-up and reset ---
  // At the body's creation: the body, the contact table, then a reset.
  void SetHumanoid(Humanoid* body);
  // Shows or hides the zombie model.
  void Activate(bool on);
  // Puts the zombie into a line behind `parent` at `index`, or as a head without a parent.
  void Initialize(ZombieLine* line, Zombie* parent, float offset, int index);
  // Resets links, limbo, power-up display and obstacles (a head that is the player's keeps its trail).
  void Restart();
  // The player's head back at the line's start.
  void ReEnable();
  // Hands the body back to its pool's container, keeping its world position; no conversion.
  void TurnToHuman();
  engine::Vector3 GetVel() const;
  void SetVel(const engine::Vector3& v);
  void ForceZombiePos(const engine::Vector3& p);
  void UpdateZombiePos(const engine::Vector3& offset);
  engine::Vector3 GetOldestPos() const;
  void PrevPosForceUpdate();
  ZombieLine* GetLine() const;
  Humanoid* GetHumanoid() const;
  bool IsFirstZombie() const { return bFirstZombie; }
  bool FirstMatch() const { return firstMatch; }
  void SetFirstMatch(bool on) { firstMatch = on; }
  static float PointsDelta();
  void Groan();
  engine::Vector3 OldestVel() const { return oldestVel; }

  // --- contacts ---
  // Fixed step, a trigger contact of the body: dispatched by the other object's tag. Nothing reacts
  // outside a line or while the line is frozen in the player's death.
  void CheckTriggerCollision(engine::Collider& other);
  // Fixed step, a trigger contact of the body ended: the player's head forgets that obstacle.
  void ContactEnded(engine::Collider& other);
  // A bat hit from a human: the head ends its line, a follower dies; nothing while shielded or frozen.
  void TryHitZombie();
  // "Player's line: the head died on <cause> at (x, z)" in the log (the run's one death).
  void LogPlayersDeath(const char* cause) const;
  // The head's crash held back by the shield happens now (the line calls it when the shield ends).
  void CheckPostShieldCollision();

  // --- joining and death ---
  // Party points, special abilities, the line, one second of invulnerability.
  virtual void SetLine(ZombieLine* line);
  // The zombie's own death: power-ups and abilities stop, the body goes back to its pool (but the
  // player's head), the death sound when asked, and the body is deactivated.
  void KillZombie(bool playSound);
  int PartyPoints() const { return partyPoints; }
  float InvulTimer() const { return invulTimer; }

  // --- limbo pose ---
  void DoLimbo() { StartLimbo(); }
  void StartLimbo();
  void StopLimbo();
  // Fixed step while the line stands or is frozen: the standing limbo time counts down.
  void UpdateStandingLimboTime();
  bool IsLimboing() const { return bIsLimboing; }
  float CurStandingLimboTime() const { return curStandingLimboTime; }
  float LimboDistance() const { return limboDistance; }

  // --- power-up display ---
  void GrantPowerup(PickupType type, engine::GameObject* fx, const engine::MaterialPtr& material);
  void StopPowerup(PickupType type);
  engine::GameObject* PowerupFX(PickupType type) const;
  void PlayBoombox(float radius);
  void StopBoombox();
  engine::GameObject* GetMagnetFX();
  bool DoMagnet(engine::GameObject* unused, float radius, float speed);
  void StopMagnet();
  // Marks this zombie and every zombie behind it as an enemy's (true) or the player's in look.
  void SetAIZombie(bool flag);
  HumanSet& DancingHumans() { return dancingHumans; }

  // --- abilities ---
  void SpecialActivate();
  void SpecialZombieUpdate();
  void SpecialZombieStaggeredUpdate(float realDelta);
  const std::vector<std::unique_ptr<SpecialZombieAttribute>>& SpecialAttributes() const {
    return specialAttributes;
  }
  // Makes the character's ability objects once per body (none if it has them already); a pooled
  // body does it when built, so a bite in play reuses them.
  void MakeSpecialAttributes(const CharacterVars* vars);

  // --- lifecycle ---
  // On disable, deactivation or conversion to a human: colliders on, grid cells freed, reset.
  void OnDisable() override;
  // The obstacles a shielded head is held against (each counted once; emptied by the reset above, so
  // an exit that comes after it finds nothing to take away).
  int DeathZoneContacts() const { return static_cast<int>(DeathZoneCollisions.size()); }

 protected:
  // The contact handlers, one per tag; each gets the other collider (zombie_contacts.cpp).
  void CollideWithHuman(engine::Collider& other);
  void CollideWithDeathZone(engine::Collider& other);
  void CollideWithLimbo(engine::Collider& other);
  void CollideWithZombie(engine::Collider& other);
  void CollideWithPickup(engine::Collider& other);
  void CollideWithBullet(engine::Collider& other);
  void CollideWithBulletLimbo(engine::Collider& other);
  void CollideWithSandCastle(engine::Collider& other);
  void CollideWithExplosion(engine::Collider& other);
  void CollideWithWall(engine::Collider& other);
  void CollideWithUnknown(engine::Collider& other) {}
  // The death step of a deadly contact: a follower or an enemy zombie dies, the player's head ends
  // the run; `effect` is spawned at the zombie ("" for none; at the head only when `effectOnHead`).
  void DeathStep(const char* effect, bool effectOnHead, const engine::Collider& other);
  // True when a sphere of `radius` swept `distance` along the body's direction from this zombie
  // touches a collider of `target` on the zombie layers (touching at the start counts).
  bool SweepTouches(float radius, float distance, const engine::GameObject& target) const;
  bool IsHeadOfLine() const;
  bool IsPlayersHead() const;

  using Handler = void (Zombie::*)(engine::Collider&);
  // Handler by the engine's tag index; nullptr for a tag outside the table.
  static const std::vector<Handler>& ContactTable();

  // Limbo start and stop of a follower against its target.
  void FollowerLimboCheck();
  void MovePowerupFX();
  // The trail walk into this zombie's entry; the head's trail when the entry is on it, else nullptr
  // with the body deactivated.
  const ZombieTrail* WalkToPlace();
  // The head's trail, or nullptr without a line or head.
  const ZombieTrail* HeadTrail() const;
  // GetPosInLine on a trail already at hand (the head's).
  int PlaceOn(const ZombieTrail* trail, float& accumulated) const;
  void ApplyEnemyLook();

  engine::Ref<Humanoid> humanoid;
  engine::Ref<ZombieLine> myLine;
  engine::Vector3 prevPos{};
  engine::Ref<Zombie> follower;
  engine::Ref<Zombie> target;
  bool bFirstZombie = false;
  bool bIsLimboing = false;
  float limboDistance = 0;
  engine::Vector3 stopLimboPos{};
  engine::Vector3 startLimboPos{};
  bool contactsReady = false;
  engine::Ref<engine::SkinnedMeshRenderer> meshRend;
  std::vector<engine::MaterialPtr> originalMats;
  // Effect object per power-up, in the order Boombox, Shield, Magnet.
  engine::Ref<engine::GameObject> myPowerupFX[3];
  std::vector<std::unique_ptr<SpecialZombieAttribute>> specialAttributes;
  engine::Vector3 oldestVel{};
  int partyPoints = 0;
  std::vector<engine::Ref<engine::Collider>> DeathZoneCollisions;
  int indexInLine = 0;
  int indexInPosList = 0;
  float accumulatedBreadcrumDist = 0;
  float invulTimer = 0;
  HumanSet dancingHumans;
  bool isBoomboxing = false;
  float curStandingLimboTime = 0;
  bool firstMatch = true;
  bool hitWallThisFrame = false;
  // The shield stopped the head in this step already: a second obstacle met in it does not step it
  // back again, whichever contact came first.
  bool shieldStoppedThisFrame = false;
  std::vector<std::pair<engine::Ref<engine::Collider>, double>> LimboCollisionList;
  engine::Ref<engine::BoxCollider> shieldBox;
  bool enemyLook = false;
};

}  // namespace shamble
