// The one place the game's ports get their implementations: the app calls WireGame once at start-up,
// before the first scene loads, and WireGameScene when the game scene has built its acts and lines.
// Floors not built yet keep their thin defaults; a floor that is built adds its implementation here.
#pragma once

namespace shamble {

class ActsManager;
class ZombieLinesMngr;

// Installs every floor's implementations (the play field's registries for the line and the field,
// the game scene's acts and player line); every other port stays its thin default.
void WireGame();
// Points the game scene's ports at the scene's acts manager and lines manager (either may be null).
void WireGameScene(ActsManager* acts, ZombieLinesMngr* lines);

}  // namespace shamble
