/*
 * Fires three bullets per request, the centre one first, so with a single free bullet left in the
 * pool the shot still goes along the aim. For an aim of (0,0,1) the outer two have x of 0.5 either
 * way and z of about 0.87.
 */
#include "field/weapons/weapon_shotgun.h"

#include "field/weapons/weapons_data_object.h"

namespace shamble {

void WeaponShotgun::ReadBulletValues(const WeaponsDataObject& info) {
  bulletSpeed = info.shotgunBulletSpeed;
  bulletLifetime = info.shotgunBulletLifetime;
}

void WeaponShotgun::ShootWeapon(engine::Transform* owner, engine::Transform* spawnPos,
                                engine::Transform* fxSpawnPos, const engine::Vector3& fwd) {
  PlayShotSound();
  FireBullet(owner, spawnPos, fxSpawnPos, fwd);
  FireBullet(owner, spawnPos, fxSpawnPos,
             engine::Quaternion::AngleAxis(-kSpreadDegrees, engine::Vector3::up()) * fwd);
  FireBullet(owner, spawnPos, fxSpawnPos,
             engine::Quaternion::AngleAxis(kSpreadDegrees, engine::Vector3::up()) * fwd);
}

}  // namespace shamble
