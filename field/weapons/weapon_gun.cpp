/*
 * Fires a single bullet per request through the shared weapon base. The sound does not depend on
 * the result: it is requested even when no bullet was free.
 */
#include "field/weapons/weapon_gun.h"

#include "field/weapons/weapons_data_object.h"

namespace shamble {

void WeaponGun::ReadBulletValues(const WeaponsDataObject& info) {
  bulletSpeed = info.gunBulletSpeed;
  bulletLifetime = info.gunBulletLifetime;
}

void WeaponGun::ShootWeapon(engine::Transform* owner, engine::Transform* spawnPos,
                            engine::Transform* fxSpawnPos, const engine::Vector3& fwd) {
  PlayShotSound();
  FireBullet(owner, spawnPos, fxSpawnPos, fwd);
}

}  // namespace shamble
