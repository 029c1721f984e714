// Lays out the zombie lines of a scene: the lines manager with its three power-up pools and coins
// container, the player's controller and line, and the enemy controllers (`AIZombieController`) with
// their lines (free).
#pragma once
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace shamble {

class CharactersDataObject;
class PickupDataObject;
class ZombieController;
class ZombieDataObject;
class ZombieLinesMngr;

struct ZombieLinesSetup {
  const ZombieDataObject* zombieVars = nullptr;
  const CharactersDataObject* roster = nullptr;
  const PickupDataObject* pickups = nullptr;
  int enemyControllers = 5;
  int poolSize = 8;  // objects in each power-up pool
  engine::Vector3 playerStart{24.0f, 0.0f, 10.0f};
  // The player's controller; when none is given, the player's own controller with a touch reader on
  // its object.
  ZombieController* (*makePlayerController)(engine::GameObject& holder) = nullptr;
  // The game camera's rig and the camera in it, for the player's controller (none: no camera moves).
  engine::GameObject* cameraRig = nullptr;
  engine::GameObject* camera = nullptr;

  // Builds everything under a new object "ZombieLines" under `parent` (a root when none).
  ZombieLinesMngr* Build(engine::GameObject* parent = nullptr) const;
};

}  // namespace shamble
