/*
 * Holds what the weapon kinds share: the bullet speed and lifetime copied from the record, the
 * shot sound, and the step from a shot request to a pooled bullet. Each kind supplies
 * ReadBulletValues and ShootWeapon.
 */
#include "field/weapons/weapon.h"

#include "field/weapons/bullets_manager.h"
#include "field/weapons/weapons_data_object.h"
#include "foundation/audio/audio_manager.h"

namespace shamble {

void Weapon::Awake() {
  if (!weaponsInfo) weaponsInfo = WeaponsDataObject::Load();
  ReadBulletValues(*weaponsInfo);
}

void Weapon::SetWeaponsInfo(WeaponsDataObject* info) {
  weaponsInfo = info ? info : WeaponsDataObject::Load();
  // The values are copies, so a later edit of the record does not reach this weapon until it is
  // set again.
  ReadBulletValues(*weaponsInfo);
}

engine::Vector3 Weapon::BulletSpawnPoint(const engine::Transform& spawn) {
  const engine::Vector3 p = spawn.position();
  return {p.x, kBulletHeight, p.z};
}

void Weapon::PlayShotSound() {
  if (!shotSound) return;
  if (auto* audio = AudioManager::Instance()) audio->Play(shotSound, transform(), 1.0f, 1.0f);
}

bool Weapon::FireBullet(engine::Transform* owner, engine::Transform* spawnPos, engine::Transform* fxSpawnPos,
                        const engine::Vector3& fwd) {
  BulletsManager* pools = bulletsMngr.get();
  if (!pools || !spawnPos) return false;
  const engine::Vector3 spawn = BulletSpawnPoint(*spawnPos);
  // Without an effect point the flash falls back to the bullet's start, at bullet height.
  const engine::Vector3 fx = fxSpawnPos ? fxSpawnPos->position() : spawn;
  return pools->ShootBullet(owner, spawn, fx, fwd, bulletSpeed, bulletLifetime, bHumanWeapon, bulletType) !=
         nullptr;
}

}  // namespace shamble
