// The menus' touch reader: a first-finger drag of more than `sensitivity` pixels raises "SwipeLeft",
// "SwipeRight", "SwipeUp" or "SwipeDown" on the event bus, at most once per touch (the collection
// screen turns its pages with the first two).
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace shamble {

class GenericSwipe : public engine::Component {
 public:
  // Distance in pixels the finger must pass (strictly) before a swipe is raised.
  float sensitivity = 150.0f;

  // Marks the frame in which a touch began (it is not a tap in the player's sense).
  bool Tap() const { return tap; }
  // The direction flags are never set: the menus hear the bus events instead.
  bool SwipeLeft() const { return swipeLeft; }
  bool SwipeRight() const { return swipeRight; }
  bool SwipeUp() const { return swipeUp; }
  bool SwipeDown() const { return swipeDown; }
  // The current touch's position minus where it began; (0, 0) without a drag.
  engine::Vector2 SwipeDelta() const { return swipeDelta; }

  // Each frame (scaled time, though nothing here depends on it); only while active and enabled.
  void Update() override;
  // When disabled or its object deactivated: forgets the current drag.
  void OnDisable() override;

 private:
  // Start and delta to (0, 0), not dragging.
  void Reset();

  bool tap = false;
  bool swipeLeft = false;
  bool swipeRight = false;
  bool swipeUp = false;
  bool swipeDown = false;
  bool isDragging = false;
  engine::Vector2 startTouch;
  engine::Vector2 swipeDelta;
};

}  // namespace shamble
