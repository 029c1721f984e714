// Pointer events a component can take: implement the handler and the event system calls it on the
// first object, from the one hit up through its parents, that has a component taking that event.
#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

// What a handler learns about the pointer. Positions are screen pixels, origin bottom left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  // The object the pointer is over (the hit graphic's), the one that took the press, and the one
  // dragged.
  GameObject* pointerEnter = nullptr;
  GameObject* pointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  // Fingers on the screen when the event was sent.
  int touchCount = 0;
  // A handler sets this to stop the event going further (drag passes on to a parent scroll view).
  bool used = false;
};

// Each hook below runs in the UI step (after the late updates), on real time, only for components
// that are active and enabled.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  // A finger touched down over this object.
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // The finger that pressed this object lifted (wherever it is now).
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // The finger that pressed this object lifted over it without dragging something else.
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  // The pointer came over this object or a child.
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  // The pointer left this object and its children (a lifted finger leaves too).
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  // The pressing finger moved past the drag threshold.
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // Each frame the dragging finger moved.
  virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  // The dragging finger lifted.
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  // This object became the selected one.
  virtual void OnSelect() = 0;
};
class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  // Another object (or none) became the selected one.
  virtual void OnDeselect() = 0;
};

}  // namespace engine
