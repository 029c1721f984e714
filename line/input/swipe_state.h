// What both touch readers keep of the first finger between frames: this frame's flags and the drag
// under way (where it began, how far it has gone).
#pragma once
#include "engine/core/math.h"

namespace shamble {

struct SwipeState {
  bool tap = false;
  bool swipeLeft = false;
  bool swipeRight = false;
  bool swipeUp = false;
  bool swipeDown = false;
  bool isDragging = false;
  engine::Vector2 startTouch;
  engine::Vector2 swipeDelta;

  // All five flags off (at the start of each frame).
  void ClearFlags() { tap = swipeLeft = swipeRight = swipeUp = swipeDown = false; }
  // Forgets the drag: start and delta to (0, 0), not dragging.
  void ResetDrag() {
    startTouch = {};
    swipeDelta = {};
    isDragging = false;
  }
};

}  // namespace shamble
