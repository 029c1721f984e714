// Where an enemy line enters the beach: it is created at `spawnPoint` and walks to `entryPoint`.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class EnemyZombieSpawnPoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> spawnPoint;
  engine::Ref<engine::GameObject> entryPoint;
};

}  // namespace shamble
