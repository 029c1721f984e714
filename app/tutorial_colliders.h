// The first run's guided-movement places on the beach, built into the game scene from the
// "colliders" of assets/tutorials.json.
#pragma once

namespace shamble {

// One trigger per authored place; a malformed entry is logged and left out.
void BuildTutorialColliders();

}  // namespace shamble
