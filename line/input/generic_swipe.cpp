/*
 * Follows the first touch from frame to frame and raises one of four named events once its drag is
 * longer than the sensitivity. The drag's start lives in the shared state between updates, so
 * disabling the component, which clears it, ends the gesture.
 */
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

void GenericSwipe::OnDisable() {
  s.ClearFlags();
  s.ResetDrag();
}

void GenericSwipe::Update() {
  s.ClearFlags();

  const bool hasTouch = engine::Input::touchCount() > 0;
  engine::Touch touch;
  if (hasTouch) {
    touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
      s.tap = true;
      s.isDragging = true;
      s.startTouch = touch.position;
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      // The reset comes before the distance is measured, so movement first seen in the lifting
      // frame raises nothing.
      s.ResetDrag();
    }
  }

  s.swipeDelta = {};
  if (s.isDragging && hasTouch) s.swipeDelta = touch.position - s.startTouch;

  if (s.swipeDelta.sqrMagnitude() > sensitivity * sensitivity) {
    // The drag is forgotten before the event goes out, so one touch raises one event even when a
    // listener runs this reader again.
    const engine::Vector2 d = s.swipeDelta;
    s.ResetDrag();
    // A drag of (-160, 40) raises SwipeLeft; a tie such as (120, 120) falls to the vertical branch
    // and raises SwipeUp.
    if (std::fabs(d.x) > std::fabs(d.y))
      EventManager::TriggerEvent(d.x < 0.0f ? kSwipeLeft : kSwipeRight);
    else
      EventManager::TriggerEvent(d.y < 0.0f ? kSwipeDown : kSwipeUp);
  }
}

}  // namespace shamble
