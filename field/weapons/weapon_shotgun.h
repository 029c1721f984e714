// A shotgun: a fan of three bullets from one point (along the aim, then 30 degrees to either side),
// each with its own muzzle flash, and one shot sound.
#pragma once
#include "field/weapons/weapon.h"

namespace shamble {

class WeaponShotgun : public Weapon {
 public:
  static constexpr float kSpreadDegrees = 30.0f;

  void ShootWeapon(engine::Transform* owner, engine::Transform* spawnPos, engine::Transform* fxSpawnPos,
                   const engine::Vector3& fwd) override;

 protected:
  void ReadBulletValues(const WeaponsDataObject& info) override;
};

}  // namespace shamble
