// Connects the game scene's threats once the whole scene is built: the armed humans' registry to the
// zombie lines, the bullet pools and the armed body pools; the acts' threat routines to the player's
// controller, the air strikes and the enemy spawn points. (The calls between them go through the
// ports that app/wiring.cpp installs.)
#pragma once
#include "engine/core/object.h"

namespace shamble {

class CopManager;

class ThreatWiring : public engine::Component {
 public:
  // Builds the registry object "CopManager" with this component on it; returns the registry.
  static CopManager* AddToScene();
  // Finds the scene's lines manager, bullet pools, air strikes, acts manager and human registry and
  // connects them (each link only when both ends exist). Safe to repeat.
  static void Wire();

  // Once, before the first frame update, when every part of the scene exists: Wire.
  void Start() override;
};

}  // namespace shamble
