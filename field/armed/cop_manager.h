// The run's registry of armed humans: knows every pre-made armed body (four containers, one per
// kind), tells an armed human (and the bat-wielding human) which zombie to chase, finds the armed
// human nearest to a point for the ranged zombies, and hands its bullet pools to their weapons.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace shamble {

class BulletsManager;
class Humanoid;
class Zombie;
class ZombieLinesMngr;

class CopManager : public engine::Component {
 public:
  // Zombies of a line the target choice looks at (from the head).
  static constexpr int kTargetWindow = 10;

  // Authored.
  engine::Ref<ZombieLinesMngr> zombieLines;
  engine::Ref<BulletsManager> bulletsMngr;
  engine::Ref<engine::GameObject> copsContainer, swatContainer, armyContainer, navyContainer;
  // Every body under the four containers (inactive ones included), found when the scene starts.
  std::vector<engine::Ref<Humanoid>> allArmedHumans;

  // The registry of the current scene, or nullptr.
  static CopManager* Instance() { return instance_.get(); }

  // The zombie to chase: the line whose head is nearest (the earlier controller on a tie), then a
  // random zombie among its first ten: the back half for cops, the front half (head included) for
  // the others. nullptr when no enabled controller has a zombie.
  Zombie* FindClosestZombie(const engine::Vector3& pos, bool isCop) const;
  // The transform of the nearest armed human that is active and still a human (the first on ties).
  engine::Transform* FindClosestArmedHuman(const engine::Vector3& pos) const;
  // Does nothing; kept for the authored button that once called it.
  void SpawnFirstBatch() {}
  // The player's line has a head whose object is active.
  bool PlayerHeadActive() const;
  // Fills allArmedHumans from the four containers and gives every armed body this registry and
  // every weapon without pools the bullet pools. Safe to repeat (the scene wiring calls it again).
  void CollectArmedHumans();

  // Creation: this becomes the scene's registry.
  void Awake() override;
  // Once, before its first frame update (the scene is built): CollectArmedHumans.
  void Start() override;
  // When destroyed: the scene has no registry any more.
  void OnDestroy() override;

 private:
  static inline engine::Ref<CopManager> instance_;
};

}  // namespace shamble
