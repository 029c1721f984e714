// The game's scenes and templates, built from the authored values in assets/scenes.json.
#pragma once
#include <string>

namespace shamble {

// Registers the three start-up scenes ("Managers", "Splash", "Game") and the manager templates.
void RegisterGameScenes();
// The name of the scene the game starts in.
std::string FirstSceneName();

}  // namespace shamble
