// The menus' touch reader: a first-finger drag of more than `sensitivity` pixels raises "SwipeLeft",
// "SwipeRight", "SwipeUp" or "SwipeDown" on the event bus, at most once per touch (the collection
// screen turns its pages with the first two).
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "line/input/swipe_state.h"

namespace shamble {

class GenericSwipe : public engine::Component {
 public:
  // Distance in pixels the finger must pass (strictly) before a swipe is raised.
  float sensitivity = 150.0f;

  // Marks the frame in which a touch began (it is not a tap in the player's sense).
  bool Tap() const { return s.tap; }
  // The direction flags are never set: the menus hear the bus events instead.
  bool SwipeLeft() const { return s.swipeLeft; }
  bool SwipeRight() const { return s.swipeRight; }
  bool SwipeUp() const { return s.swipeUp; }
  bool SwipeDown() const { return s.swipeDown; }
  // The current touch's position minus where it began; (0, 0) without a drag.
  engine::Vector2 SwipeDelta() const { return s.swipeDelta; }

  // Each frame (scaled time, though nothing here depends on it); only while active and enabled.
  void Update() override;
  // When disabled or its object deactivated: forgets the current drag.
  void OnDisable() override;

 private:
  SwipeState s;
};

}  // namespace shamble
