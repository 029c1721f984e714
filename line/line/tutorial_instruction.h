// What a tutorial trigger asks the player to do; the line hands it to the player's controller.
#pragma once

namespace shamble {

enum class TutorialInstruction : int {
  none = 0,
  swipeLeft = 1,
  swipeRight = 2,
  swipeUp = 3,
  swipeDown = 4,
  tap = 5
};

}  // namespace shamble
