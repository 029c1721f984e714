// A scroll view: dragging moves its content inside the viewport on the allowed axes, with inertia
// after the finger lifts, kept inside the content's bounds.
#pragma once
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  // Held weakly: a destroyed content or viewport counts as none.
  Ref<RectTransform> content;
  // The visible window; its own rectangle when not set.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  // Share of the velocity left after one second of gliding.
  float decelerationRate = 0.135f;
  // Canvas units per second.
  Vector2 velocity{0, 0};
  // Raised with the normalized position whenever the content moved.
  Event<Vector2> onValueChanged;

  // 0 shows the content's left (bottom) edge, 1 its right (top) edge; 0 when the content fits.
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v);
  Vector2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  // Stops gliding at once.
  void StopMovement() { velocity = {0, 0}; }
  bool dragging() const { return dragging_; }

  // UI step, real time: a press stops the glide.
  void OnPointerDown(PointerEventData& e) override;
  // UI step, real time: the drag moves the content by the finger's movement.
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  // Each frame after the updates, real time: the glide after a drag (nothing to do when still).
  void LateUpdate() override;
  // When disabled or deactivated: the drag ends and the glide stops.
  void OnDisable() override;
  // Copying a live object (Templates::Instantiate): the same settings and listeners, standing still;
  // a content or viewport inside the copied tree becomes the copy's own.
  Component* CloneTo(GameObject& copy) const override;
  void RemapClonedReferences(const CloneMap& map) override;

 private:
  RectTransform* view() const;
  // Content and view rectangles in the view's space: min and max corners.
  void Bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const;
  // Moves the content by `delta` view units on the allowed axes, kept in bounds; returns the part
  // that could not be applied.
  Vector2 MoveContent(Vector2 delta);
  float Normalized(int axis) const;
  void SetNormalized(int axis, float v);
  bool dragging_ = false;
};

}  // namespace engine
