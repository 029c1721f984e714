#include "field/spawning/beach_background_spawner.h"

#include "engine/core/scene.h"

namespace shamble {

void BeachBackgroundSpawner::Start() {
  if (sceneryTemplate.empty()) return;
  // An unknown name is logged by Instantiate and places nothing.
  engine::Templates::Instantiate(sceneryTemplate, gameObject());
}

}  // namespace shamble
