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
  shotsLeft_ = shots;
  if (shotsLeft_ <= 0 || !spawnPos) {
    shotsLeft_ = 0;
    return;
  }
  burstFwd_ = fwd;
  owner_ = ObjectOf(owner);
  spawn_ = ObjectOf(spawnPos);
  fx_ = ObjectOf(fxSpawnPos);
  FireOne();
}

void WeaponMachineGun::FireOne() {
  engine::Transform* spawn = TransformOf(spawn_);
  if (!spawn) {  // the spawn point is gone: the burst ends
    shotsLeft_ = 0;
    return;
  }
  PlayShotSound();
  FireBullet(TransformOf(owner_), spawn, TransformOf(fx_), burstFwd_);
  if (--shotsLeft_ > 0) nextShotAt_ = engine::Time::time() + kSecondsBetweenShots;
}

void WeaponMachineGun::Update() {
  if (shotsLeft_ > 0 && engine::Time::time() >= nextShotAt_) FireOne();
}

void WeaponMachineGun::OnDisable() {
  shotsLeft_ = 0;
}

}  // namespace shamble
