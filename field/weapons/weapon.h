// Base of the weapons a shooter carries (gun, shotgun, machine gun): turns one shot request into one
// or more pooled bullets of the side that fired (humans' or zombies').
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/presentation/audio.h"
#include "field/weapons/bullet.h"

namespace shamble {

class BulletsManager;
struct WeaponsDataObject;

class Weapon : public engine::Component {
 public:
  // The height every bullet flies at.
  static constexpr float kBulletHeight = 0.5f;

  // Authored (the ranged zombie ability sets bulletsMngr from the cop registry).
  WeaponsDataObject* weaponsInfo = nullptr;
  engine::Ref<BulletsManager> bulletsMngr;
  // The shots are humans' bullets (true) or zombies' bullets (false).
  bool bHumanWeapon = true;
  Bullet::BulletType bulletType = Bullet::BulletType::Normal;
  engine::AudioClipPtr shotSound;

  float BulletSpeed() const { return bulletSpeed; }
  // Takes another record and copies this kind's bullet speed and lifetime from it again.
  void SetWeaponsInfo(WeaponsDataObject* info);
  float BulletLifetime() const { return bulletLifetime; }

  // Fires: bullets start at spawnPos's x and z at the bullet height; the muzzle flash of a human
  // bullet shows at fxSpawnPos. fwd is a unit direction in the ground plane.
  virtual void ShootWeapon(engine::Transform* owner, engine::Transform* spawnPos,
                           engine::Transform* fxSpawnPos, const engine::Vector3& fwd) = 0;

  // Creation (on an active object): copies this kind's bullet speed and lifetime from the record (the
  // shipped one when none was authored).
  void Awake() override;

  // (spawn.x, bullet height, spawn.z).
  static engine::Vector3 BulletSpawnPoint(const engine::Transform& spawn);

 protected:
  // This kind's pair from the record.
  virtual void ReadBulletValues(const WeaponsDataObject& info) = 0;
  // The shot sound at the weapon's position, volume 1, pitch 1 (nothing without a clip).
  void PlayShotSound();
  // One bullet through the pools; false when the weapon has no pools or none was free.
  bool FireBullet(engine::Transform* owner, engine::Transform* spawnPos, engine::Transform* fxSpawnPos,
                  const engine::Vector3& fwd);

  float bulletSpeed = 0;
  float bulletLifetime = 0;
};

}  // namespace shamble
