// The run's two bullet pools, the humans' and the zombies', shared by every weapon: hands out free
// bullets, turns bullets back near a point, and clears them all when the game restarts.
#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "field/weapons/bullet.h"

namespace shamble {

class BulletsManager : public engine::Component {
 public:
  // The layer the zombies' bullets fly on: it raises no contacts with zombie bodies, so a zombie's
  // own bullets never kill zombies (whatever the zombie's contact does).
  static constexpr const char* kZombieBulletLayer = "ZombieBullet";

  // Authored: the pooled bullet objects, inactive while free.
  std::vector<engine::Ref<Bullet>> humanBullets;
  std::vector<engine::Ref<Bullet>> zombieBullets;

  // Launches the first free bullet of the side's pool with the requested type and shows the muzzle
  // flash facing fwd (at fxSpawnPos for a human bullet, at the bullet's spawn point for a zombie
  // bullet). With no free bullet nothing happens; a point or direction that is not a number drops the
  // shot with a warning (it would corrupt the bullet's rotation). Returns the bullet, or nullptr.
  Bullet* ShootBullet(engine::Transform* spawner, const engine::Vector3& spawnPos,
                      const engine::Vector3& fxSpawnPos, const engine::Vector3& fwd, float speed,
                      float lifetime, bool humanBullet, Bullet::BulletType type);
  // Switches off every flying bullet, humans' first.
  void DisableAllBullets();
  // Turns back the other side's flying bullets within sqrt(rangeSqr) of position that are not
  // already moving away across the plane through position with normal `right`; true when any was.
  bool TryBounceBullet(const engine::Vector3& position, const engine::Vector3& right, float rangeSqr,
                       bool bHuman);

  // Flying bullets of a pool (tests and the shot log).
  static int ActiveCount(const std::vector<engine::Ref<Bullet>>& pool);

  // Puts every zombie bullet (with its children) on kZombieBulletLayer, the zombies' bullets' own layer
  // (it meets every layer; the zombie's contact spares the line that fired it). Safe to repeat.
  void SetUpZombieBulletLayer();

  // Creation (on an active object): SetUpZombieBulletLayer for the pools authored so far.
  void Awake() override;
  // Once, before its first frame update: listens for restart-game (DisableAllBullets).
  void Start() override;
  // When disabled or deactivated: stops listening.
  void OnDisable() override;

 private:
  engine::Event<>::Id restartListener_ = 0;
};

}  // namespace shamble
