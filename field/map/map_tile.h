// A map section: a square piece of beach, 8 units on a side (a block section spans several), holding
// its obstacles, spawn points and limbo obstacles.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "field/pickups/limbo.h"
#include "field/map/obstacle.h"
#include "field/spawning/spawn_point.h"

namespace shamble {

class MapTile : public engine::Component {
 public:
  static constexpr float kSectionSize = 8.0f;

  std::vector<engine::Ref<Obstacle>> obstacles;
  std::vector<engine::Ref<SpawnPoint>> spawnPoints;
  std::vector<engine::Ref<Limbo>> limbos;

  // Stamps the obstacles, registers the spawn points, sets up the limbo obstacles.
  void Restart();
  // Takes the spawn points away from the spawner, the limbo obstacles down, and switches the section
  // off.
  void Disable();
  // Authoring: collects every obstacle, spawn point and limbo below the section (inactive ones too)
  // and puts the obstacles on layer "DeathZone".
  void InitializeObs();
};

}  // namespace shamble
