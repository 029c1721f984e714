// The game's own tags, physics layers and layer collision pairs, given to the engine once at start-up
// (the engine knows only the built-in ones every game has). The app calls it before the first scene
// loads; so does every test program that builds the game's objects.
#pragma once

namespace shamble {

// Defines the game's tags and layers and sets the collision pairs it ignores. Safe to repeat.
void RegisterGameVocabulary();

}  // namespace shamble
