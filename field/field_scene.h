// Puts the play field into the game scene: the path and spawn managers, the beach and its layout
// manager, the copies of every effect in the effect pools, the human registry with its body pools,
// the armed humans' registry with the threats' wiring, and the ambient life of the beach, from the
// authored records "beach", "humans" and "field_scene".
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/camera.h"

namespace shamble {

class ActsManager;
class FXManager;
class ZombieLinesMngr;

class FieldScene {
 public:
  // Builds into the scene being built. `camera` is the view test's camera; `fx` the scene's effect
  // pools (nullptr: no pools to fill).
  static void Build(engine::Camera* camera, FXManager* fx);
  // Fills each pool of `fx` with its authored number of effect copies, switched off.
  static void FillEffectPools(FXManager& fx);
  // The run's acts manager with its pickup and sand-castle pools (the coins go into the lines
  // manager's coins container, where the magnet finds them) and the human registry's pools; then
  // activated. Call after Build; app/wiring.cpp's WireGameScene points the ports at it.
  static ActsManager* BuildActs(ZombieLinesMngr* lines);
};

}  // namespace shamble
