// Puts the play field into the game scene: the path and spawn managers, the beach and its layout
// manager, the copies of every effect in the effect pools, the human registry with its body pools,
// the armed humans' registry with the threats' wiring, and the ambient life of the beach, from the
// authored records "beach", "humans" and "field_scene".
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/camera.h"

namespace shamble {

class FXManager;

class FieldScene {
 public:
  // Builds into the scene being built. `camera` is the view test's camera; `fx` the scene's effect
  // pools (nullptr: no pools to fill).
  static void Build(engine::Camera* camera, FXManager* fx);
  // Fills each pool of `fx` with its authored number of effect copies, switched off.
  static void FillEffectPools(FXManager& fx);
};

}  // namespace shamble
