// The phone's back key (Escape on the desktop): released outside the run's HUD and the game-over
// screen, it quits the game. The player's controller runs it first in its own frame update.
#pragma once

namespace shamble {

class BackKey {
 public:
  // True (and the game is asked to quit) when the back key was released this frame while the screen
  // manager shows neither the HUD nor the game-over screen. Both the player's controller and the
  // desktop's controls ask: once the game is quitting, a second ask does nothing (one log line).
  static bool QuitIfReleased();
};

}  // namespace shamble
