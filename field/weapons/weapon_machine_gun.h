// A machine gun: a burst of `shots` bullets along the aim fixed when the burst starts, 0.3 s apart,
// each with its own shot sound; the bullets leave from wherever the spawn point is at that moment.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "field/weapons/weapon.h"

namespace shamble {

class WeaponMachineGun : public Weapon {
 public:
  static constexpr double kSecondsBetweenShots = 0.3;

  // Authored: bullets per burst (0 or less fires nothing).
  int shots = 3;

  // Starts a burst of its own, beside any still running; the first bullet leaves at once.
  void ShootWeapon(engine::Transform* owner, engine::Transform* spawnPos, engine::Transform* fxSpawnPos,
                   const engine::Vector3& fwd) override;
  bool BurstRunning() const { return RunningBursts() > 0; }
  int RunningBursts() const;

  // Creation: as every weapon's, and room for a few bursts at once.
  void Awake() override;
  // Each frame (scaled time; not while inactive): fires each burst's next bullet once 0.3 s of game time
  // have passed since its last.
  void Update() override;
  // When disabled or its object is switched off: every burst stops.
  void OnDisable() override;

 protected:
  void ReadBulletValues(const WeaponsDataObject& info) override;

 private:
  struct Burst {
    int shotsLeft = 0;
    double nextShotAt = 0;
    engine::Vector3 fwd{};
    engine::Ref<engine::GameObject> owner;
    engine::Ref<engine::GameObject> spawn;
    engine::Ref<engine::GameObject> fx;
  };
  void FireOne(Burst& burst);

  // A shooter asks for a few bursts at once at most: room for them is kept from creation on.
  static constexpr std::size_t kBurstRoom = 4;
  // Ended bursts stay as free slots for the next requests.
  std::vector<Burst> bursts_;
};

}  // namespace shamble
