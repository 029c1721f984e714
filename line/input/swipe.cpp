#include "line/input/swipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace shamble {

namespace {

Swipe::SelectedButtonHook& SelectedButton() {
  static Swipe::SelectedButtonHook hook;
  return hook;
}

}  // namespace

void Swipe::SetSelectedButtonHook(SelectedButtonHook hook) {
  static bool clearsOnReset = false;
  if (!clearsOnReset) {
    clearsOnReset = true;
    engine::Engine::resetting().Add([] { SelectedButton() = nullptr; });
  }
  SelectedButton() = std::move(hook);
}

bool Swipe::BeganOnSelectedButton(int fingerId) const {
  if (!engine::Input::IsPointerOverUI(fingerId)) return false;
  const auto& hook = SelectedButton();
  if (!hook) return false;
  bool selected = false;
  engine::Engine::Guard("Swipe selected button", [&] { selected = hook(); });
  return selected;
}

void Swipe::Update() {
  ReadInput();
}

void Swipe::OnDisable() {
  ClearFlags();
  Reset();
  wasOverButton = false;
}

void Swipe::ClearFlags() {
  tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;
}

void Swipe::Reset() {
  startTouch = {};
  swipeDelta = {};
  isDragging = false;
  tapTimer = 0.0f;
}

void Swipe::ReadInput() {
  // The touch list belongs to frames; a read from a fixed step keeps this frame's flags.
  if (engine::Time::inFixedTimeStep()) return;
  const std::int64_t frame = engine::Time::frameCount();
  if (readFrame_ == frame) return;
  if (!isActiveAndEnabled()) {
    // A reader that does not run reports nothing, rather than the flags of its last frame.
    ClearFlags();
    return;
  }
  readFrame_ = frame;

  tapTimer = std::max(0.0f, tapTimer - engine::Time::deltaTime());
  ClearFlags();

  const bool hasTouch = engine::Input::touchCount() > 0;
  engine::Touch touch;
  if (hasTouch) {
    touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        tapTimer = maxTapTimer;
        isDragging = true;
        startTouch = touch.position;
        wasOverButton = BeganOnSelectedButton(touch.fingerId);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        tap = !wasOverButton && tapTimer > 0.0f;
        isDragging = false;
        tapTimer = 0.0f;
        break;
      default:
        break;
    }
  }

  swipeDelta = {};
  if (isDragging || tap) {
    if (hasTouch) swipeDelta = touch.position - startTouch;
    if (tap) {
      if (swipeDelta.sqrMagnitude() >= swipeThreshold)
        tap = false;  // the finger travelled too far for a tap
      else
        return;
    }
  }
  if (!isDragging) return;

  if (swipeDelta.sqrMagnitude() >= swipeThreshold) {
    if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
      // Along the line's axis: no swipe, and the drag goes on.
      if (curDir == MoveDir::Left || curDir == MoveDir::Right) return;
      swipeLeft = swipeDelta.x < 0.0f;
      swipeRight = !swipeLeft;
    } else {
      if (curDir == MoveDir::Up || curDir == MoveDir::Down) return;
      swipeDown = swipeDelta.y < 0.0f;
      swipeUp = !swipeDown;
    }
    Reset();
  }
}

bool Swipe::Tap() {
  ReadInput();
  return tap;
}
bool Swipe::SwipeLeft() {
  ReadInput();
  return swipeLeft;
}
bool Swipe::SwipeRight() {
  ReadInput();
  return swipeRight;
}
bool Swipe::SwipeUp() {
  ReadInput();
  return swipeUp;
}
bool Swipe::SwipeDown() {
  ReadInput();
  return swipeDown;
}
engine::Vector2 Swipe::SwipeDelta() {
  ReadInput();
  return swipeDelta;
}

MoveDir Swipe::SwipedDir() {
  ReadInput();
  MoveDir dir = MoveDir::None;
  if (swipeLeft) dir = MoveDir::Left;
  if (swipeRight) dir = MoveDir::Right;
  if (swipeUp) dir = MoveDir::Up;
  if (swipeDown) dir = MoveDir::Down;
  return dir;
}

}  // namespace shamble
