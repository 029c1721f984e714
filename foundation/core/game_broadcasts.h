// The game flow hub's static broadcasts (start-up, restart, the player's death and first move, the
// music and sound-effect switches), kept apart so the save registry and audio can follow them
// without depending on the hub itself.
#pragma once
#include "engine/core/event.h"

namespace shamble {

struct GameBroadcasts {
  // The hub's start step, once: the start-up handlers.
  static engine::Event<> onInitializeGame;
  // Button "RestartGame".
  static engine::Event<> onRestartGame;
  // The player's line reported "PlayerDeath".
  static engine::Event<> onPlayerDeath;
  // The player's line reported "PlayerStartMoving".
  static engine::Event<> onPlayerStartMoving;
  // Sound effects switched on (true) or off.
  static engine::Event<bool> onSFXChanged;
  // Music switched on (true) or off.
  static engine::Event<bool> onAudioChanged;

  // Drops every subscriber of all six (the engine's reset between tests).
  static void ClearAll();
};

}  // namespace shamble
