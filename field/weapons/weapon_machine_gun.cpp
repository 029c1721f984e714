/*
 * Runs bursts that overlap independently. ShootWeapon claims a slot in bursts_ and fires its first
 * bullet; Update fires the rest as they fall due, and a slot with shotsLeft at 0 is free again.
 * Disabling the weapon zeroes every slot, so nothing resumes later.
 */
#include "field/weapons/weapon_machine_gun.h"

#include "engine/core/time.h"
#include "field/weapons/weapons_data_object.h"

namespace shamble {

namespace {
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& obj) {
  return obj ? &obj->transform() : nullptr;
}
engine::GameObject* ObjectOf(engine::Transform* t) {
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void WeaponMachineGun::ReadBulletValues(const WeaponsDataObject& info) {
  bulletSpeed = info.machinegunBulletSpeed;
  bulletLifetime = info.machinegunBulletLifetime;
}

void WeaponMachineGun::ShootWeapon(engine::Transform* owner, engine::Transform* spawnPos,
                                   engine::Transform* fxSpawnPos, const engine::Vector3& fwd) {
  if (shots <= 0 || !spawnPos) return;
  Burst* burst = nullptr;
  for (Burst& b : bursts_)
    if (b.shotsLeft <= 0) {
      burst = &b;
      break;
    }
  if (!burst) {
    if (bursts_.capacity() < kBurstRoom) bursts_.reserve(kBurstRoom);
    burst = &bursts_.emplace_back();
  }
  burst->shotsLeft = shots;
  burst->fwd = fwd;
  // Objects are kept by reference instead of bare transforms, because they may be destroyed
  // between two shots. A lost owner still lets the burst go on, with no owner passed.
  burst->owner = ObjectOf(owner);
  burst->spawn = ObjectOf(spawnPos);
  burst->fx = ObjectOf(fxSpawnPos);
  FireOne(*burst);
}

void WeaponMachineGun::Awake() {
  Weapon::Awake();
  bursts_.reserve(kBurstRoom);
}

int WeaponMachineGun::RunningBursts() const {
  int n = 0;
  for (const Burst& b : bursts_) n += b.shotsLeft > 0;
  return n;
}

void WeaponMachineGun::FireOne(Burst& burst) {
  engine::Transform* spawn = TransformOf(burst.spawn);
  if (!spawn) {  // the spawn point is gone: the burst ends
    burst.shotsLeft = 0;
    return;
  }
  PlayShotSound();
  FireBullet(TransformOf(burst.owner), spawn, TransformOf(burst.fx), burst.fwd);
  // The next time counts from the actual shot, not from the moment it was due. A shot due at 10.30
  // but fired in a frame at 10.32 puts the next one at 10.62, so a slow frame delays the burst and
  // does not bunch its bullets.
  if (--burst.shotsLeft > 0) burst.nextShotAt = engine::Time::time() + kSecondsBetweenShots;
}

void WeaponMachineGun::Update() {
  // By index: a bullet's hit may ask for another burst, which may grow the list.
  for (std::size_t i = 0; i < bursts_.size(); ++i)
    if (bursts_[i].shotsLeft > 0 && engine::Time::time() >= bursts_[i].nextShotAt) FireOne(bursts_[i]);
}

void WeaponMachineGun::OnDisable() {
  for (Burst& b : bursts_) b.shotsLeft = 0;
}

}  // namespace shamble
