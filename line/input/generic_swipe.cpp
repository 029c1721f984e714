#include "line/input/generic_swipe.h"

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "foundation/core/event_manager.h"

namespace shamble {

namespace {
const std::string kSwipeLeft = "SwipeLeft";
const std::string kSwipeRight = "SwipeRight";
const std::string kSwipeUp = "SwipeUp";
const std::string kSwipeDown = "SwipeDown";
}  // namespace

void GenericSwipe::Reset() {
  startTouch = {};
  swipeDelta = {};
  isDragging = false;
}

void GenericSwipe::OnDisable() {
  tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;
  Reset();
}

void GenericSwipe::Update() {
  tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;

  const bool hasTouch = engine::Input::touchCount() > 0;
  engine::Touch touch;
  if (hasTouch) {
    touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
      tap = true;
      isDragging = true;
      startTouch = touch.position;
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      isDragging = false;
      Reset();
    }
  }

  swipeDelta = {};
  if (isDragging && hasTouch) swipeDelta = touch.position - startTouch;

  if (swipeDelta.sqrMagnitude() > sensitivity * sensitivity) {
    // Reset before raising: a listener that reads the delta or disables this reader finds it done.
    const engine::Vector2 d = swipeDelta;
    Reset();
    if (std::fabs(d.x) > std::fabs(d.y))
      EventManager::TriggerEvent(d.x < 0.0f ? kSwipeLeft : kSwipeRight);
    else
      EventManager::TriggerEvent(d.y < 0.0f ? kSwipeDown : kSwipeUp);
  }
}

}  // namespace shamble
