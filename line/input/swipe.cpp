#include "line/input/swipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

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

bool Swipe::BeganOnSelectedButton(int fingerId, engine::Vector2 at) const {
  if (!engine::Input::IsPointerOverUI(fingerId)) return false;
  const auto& hook = SelectedButton();
  if (!hook) {
    // The UI's selected object, when it is an enabled button (wherever it is on the screen)...
    if (engine::GameObject* selected = engine::EventSystem::selectedGameObject())
      if (const auto* button = selected->GetComponent<engine::Button>();
          button && button->isActiveAndEnabled())
        return true;
    // ...or the button under the finger: the UI step comes after this frame's updates, so the press
    // has not selected its button yet, and the button under the finger is the one it will select.
    engine::Graphic* top = engine::EventSystem::RaycastTop(at);
    engine::GameObject* owner =
        top ? engine::EventSystem::HandlerFor<engine::Button>(top->gameObject()) : nullptr;
    const engine::Button* button = owner ? owner->GetComponent<engine::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->IsInteractable();
  }
  bool selected = false;
  engine::Engine::Guard("Swipe selected button", [&] { selected = hook(); });
  return selected;
}

void Swipe::Update() {
  ReadInput();
}

void Swipe::OnDisable() {
  s.ClearFlags();
  Reset();
  wasOverButton = false;
}

void Swipe::Reset() {
  s.ResetDrag();
  tapTimer = 0.0f;
}

void Swipe::ReadInput() {
  // The touch list belongs to frames; a read from a fixed step keeps this frame's flags.
  if (engine::Time::inFixedTimeStep()) return;
  const std::int64_t frame = engine::Time::frameCount();
  if (readFrame_ == frame) return;
  if (!isActiveAndEnabled()) {
    // A reader that does not run reports nothing, rather than the flags of its last frame.
    s.ClearFlags();
    return;
  }
  readFrame_ = frame;

  tapTimer = std::max(0.0f, tapTimer - engine::Time::deltaTime());
  s.ClearFlags();

  const bool hasTouch = engine::Input::touchCount() > 0;
  engine::Touch touch;
  if (hasTouch) {
    touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        tapTimer = maxTapTimer;
        s.isDragging = true;
        s.startTouch = touch.position;
        wasOverButton = BeganOnSelectedButton(touch.fingerId, touch.position);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        s.tap = !wasOverButton && tapTimer > 0.0f;
        s.isDragging = false;
        tapTimer = 0.0f;
        break;
      default:
        break;
    }
  }

  s.swipeDelta = {};
  if (s.isDragging || s.tap) {
    if (hasTouch) s.swipeDelta = touch.position - s.startTouch;
    if (s.tap) {
      if (s.swipeDelta.sqrMagnitude() >= swipeThreshold)
        s.tap = false;  // the finger travelled too far for a tap
      else
        return;
    }
  }
  if (!s.isDragging) return;

  if (s.swipeDelta.sqrMagnitude() >= swipeThreshold) {
    if (std::fabs(s.swipeDelta.x) > std::fabs(s.swipeDelta.y)) {
      // Along the line's axis: no swipe, and the drag goes on.
      if (curDir == MoveDir::Left || curDir == MoveDir::Right) return;
      s.swipeLeft = s.swipeDelta.x < 0.0f;
      s.swipeRight = !s.swipeLeft;
    } else {
      if (curDir == MoveDir::Up || curDir == MoveDir::Down) return;
      s.swipeDown = s.swipeDelta.y < 0.0f;
      s.swipeUp = !s.swipeDown;
    }
    Reset();
  }
}

bool Swipe::Tap() {
  ReadInput();
  return s.tap;
}
bool Swipe::SwipeLeft() {
  ReadInput();
  return s.swipeLeft;
}
bool Swipe::SwipeRight() {
  ReadInput();
  return s.swipeRight;
}
bool Swipe::SwipeUp() {
  ReadInput();
  return s.swipeUp;
}
bool Swipe::SwipeDown() {
  ReadInput();
  return s.swipeDown;
}
engine::Vector2 Swipe::SwipeDelta() {
  ReadInput();
  return s.swipeDelta;
}

MoveDir Swipe::SwipedDir() {
  ReadInput();
  MoveDir dir = MoveDir::None;
  if (s.swipeLeft) dir = MoveDir::Left;
  if (s.swipeRight) dir = MoveDir::Right;
  if (s.swipeUp) dir = MoveDir::Up;
  if (s.swipeDown) dir = MoveDir::Down;
  return dir;
}

}  // namespace shamble
