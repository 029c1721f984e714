// A machine gun: a burst of `shots` bullets along the aim fixed when the burst starts, 0.3 s apart,
// each with its own shot sound; the bullets leave from wherever the spawn point is at that moment.
#pragma once
#include <cstdint>

#include "field/weapons/weapon.h"

namespace shamble {

class WeaponMachineGun : public Weapon {
 public:
  static constexpr double kSecondsBetweenShots = 0.3;

  // Authored: bullets per burst (0 or less fires nothing).
  int shots = 3;

  // Starts a burst (replacing one still running); the first bullet leaves at once.
  void ShootWeapon(engine::Transform* owner, engine::Transform* spawnPos, engine::Transform* fxSpawnPos,
                   const engine::Vector3& fwd) override;
  bool BurstRunning() const { return shotsLeft_ > 0; }

  // Each frame (scaled time; not while inactive): fires the burst's next bullet once 0.3 s of game time have
  // passed.
  void Update() override;
  // When disabled or its object is switched off: the burst stops.
  void OnDisable() override;

 protected:
  void ReadBulletValues(const WeaponsDataObject& info) override;

 private:
  void FireOne();

  int shotsLeft_ = 0;
  double nextShotAt_ = 0;
  engine::Vector3 burstFwd_{};
  engine::Ref<engine::GameObject> owner_;
  engine::Ref<engine::GameObject> spawn_;
  engine::Ref<engine::GameObject> fx_;
};

}  // namespace shamble
