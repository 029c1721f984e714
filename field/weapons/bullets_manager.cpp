/*
 * Owns the two bullet pools and works on them by scanning. An object's own active flag is the
 * whole bookkeeping: inactive means free, active means flying, so switching a bullet off anywhere
 * returns it to its pool. Shots, bounces and the restart clearing all read that flag, and no
 * separate free list has to be kept in step.
 */
#include "field/weapons/bullets_manager.h"

#include <cmath>
#include <string>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/field/fx_manager.h"
#include "foundation/util/math_helpers.h"

namespace shamble {

namespace {
const std::string kMuzzleFlash = "MuzzleFlash";

bool Finite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Children are included because a bullet's child can carry a collider of its own, which would
// otherwise stay on its old layer.
void SetLayerRecursively(engine::GameObject& obj, int layer) {
  obj.setLayer(layer);
  for (int i = 0; i < obj.childCount(); ++i) SetLayerRecursively(*obj.GetChild(i), layer);
}
}  // namespace

void BulletsManager::Awake() {
  SetUpZombieBulletLayer();
}

void BulletsManager::SetUpZombieBulletLayer() {
  const int layer = engine::LayerMask::NameToLayer(kZombieBulletLayer);
  if (layer < 0) {
    engine::Log::Error("BulletsManager: no layer \"ZombieBullet\"; zombie bullets stay on the default layer");
    return;
  }
  for (auto& b : zombieBullets)
    if (b) SetLayerRecursively(*b->gameObject(), layer);
}

void BulletsManager::Start() {
  // An id of 0 stands for not listening. The handler captures this manager, so OnDisable has to
  // remove it before the manager goes away.
  if (!restartListener_)
    restartListener_ = GameBroadcasts::onRestartGame.Add([this] { DisableAllBullets(); }, this);
}

void BulletsManager::OnDisable() {
  if (restartListener_) GameBroadcasts::onRestartGame.Remove(restartListener_);
  restartListener_ = 0;
}

// The type must match exactly: when the Laser bullets are all flying, a free Normal one is not
// used instead. A returned bullet may already be over, since its first step runs inside the
// launch; a lifetime of 0 ends it there.
Bullet* BulletsManager::ShootBullet(engine::Transform* spawner, const engine::Vector3& spawnPos,
                                    const engine::Vector3& fxSpawnPos, const engine::Vector3& fwd,
                                    float speed, float lifetime, bool humanBullet, Bullet::BulletType type) {
  if (!Finite(spawnPos) || !Finite(fwd) || !Finite(fxSpawnPos)) {
    engine::Log::Warning(
        "BulletsManager: a shot with a position or direction that is not a number was dropped");
    return nullptr;
  }
  auto& pool = humanBullet ? humanBullets : zombieBullets;
  for (auto& ref : pool) {
    Bullet* b = ref.get();
    if (!b || b->gameObject()->activeSelf() || b->type != type) continue;
    b->ShootBullet(spawner, spawnPos, fwd, speed, lifetime, humanBullet);
    FXManager::SpawnFX(kMuzzleFlash, humanBullet ? fxSpawnPos : spawnPos, fwd);
    return b;
  }
  return nullptr;
}

void BulletsManager::DisableAllBullets() {
  for (auto* pool : {&humanBullets, &zombieBullets})
    for (auto& ref : *pool)
      if (Bullet* b = ref.get(); b && b->gameObject()->activeSelf()) b->DisableWith(Bullet::Outcome::Cleared);
}

// Tests the side opposite to bHuman. The distance is compared squared and includes height, so a
// rangeSqr of 2.25 reaches 1.5 units, edge included.
bool BulletsManager::TryBounceBullet(const engine::Vector3& position, const engine::Vector3& right,
                                     float rangeSqr, bool bHuman) {
  auto& pool = bHuman ? zombieBullets : humanBullets;
  bool bounced = false;
  for (auto& ref : pool) {
    Bullet* b = ref.get();
    if (!b || !b->gameObject()->activeSelf()) continue;
    const engine::Vector3 p = b->transform().position();
    if ((p - position).sqrMagnitude() > rangeSqr) continue;
    const engine::Vector3 fwd = b->transform().forward();
    // d is how far the flight points away from the plane on the bullet's side. With right (1,0,0)
    // and a flight along (-1,0,0), d is -1 where the half-space test holds, so the bullet turns;
    // where it fails, d is 1 and the bullet is left alone. A turn flips the sign, so a repeated
    // call on the same side does not turn it back.
    float d = MathHelpers::HalfSpaceTest(p, position, right) ? engine::Vector3::Dot(right, fwd)
                                                             : engine::Vector3::Dot(-right, fwd);
    // A flight parallel to the plane has no outward part, so an axis along the plane decides. For
    // right (1,0,0) that axis is (0,0,1): a flight along +z passes, one along -z turns.
    if (d == 0.0f) {
      engine::Vector3 axis = right.x > 0.5f    ? engine::Vector3{0, 0, 1}
                             : right.x < -0.5f ? engine::Vector3{0, 0, -1}
                             : right.z > 0.5f  ? engine::Vector3{-1, 0, 0}
                                               : engine::Vector3{1, 0, 0};
      d = engine::Vector3::Dot(axis, fwd);
    }
    if (d <= 0.0f) {
      b->Bounce();
      bounced = true;
    }
  }
  return bounced;
}

int BulletsManager::ActiveCount(const std::vector<engine::Ref<Bullet>>& pool) {
  int n = 0;
  for (auto& ref : pool)
    if (ref && ref->gameObject()->activeSelf()) ++n;
  return n;
}

}  // namespace shamble
