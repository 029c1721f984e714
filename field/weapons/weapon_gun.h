// A gun: one bullet along the aim per shot, one shot sound.
#pragma once
#include "field/weapons/weapon.h"

namespace shamble {

class WeaponGun : public Weapon {
 public:
  void ShootWeapon(engine::Transform* owner, engine::Transform* spawnPos, engine::Transform* fxSpawnPos,
                   const engine::Vector3& fwd) override;

 protected:
  void ReadBulletValues(const WeaponsDataObject& info) override;
};

}  // namespace shamble
