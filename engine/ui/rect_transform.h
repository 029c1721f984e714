// Placement of a UI object inside its parent's rectangle: anchors, pivot, anchored position and size.
// Rotation and scale come from the object's transform (z rotation only); local z is kept for popups.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class RectTransform;
class Canvas;

// A rect value that tells its canvas to lay out again when it changes. Reads convert to the value
// (`Vector2 p = rect->pivot;`, `rect->pivot->x`); writes go through `=`.
class RectValue {
 public:
  // `sizing`: the value changes the rectangle's size (and so its children's).
  RectValue(RectTransform* owner, Vector2 v, bool sizing) : owner_(owner), v_(v), sizing_(sizing) {}
  RectValue(const RectValue&) = delete;
  RectValue& operator=(const RectValue& o) { return *this = o.v_; }
  RectValue& operator=(Vector2 v);
  operator Vector2() const { return v_; }
  const Vector2& get() const { return v_; }
  const Vector2* operator->() const { return &v_; }
  float x() const { return v_.x; }
  float y() const { return v_.y; }

 private:
  RectTransform* owner_;
  Vector2 v_;
  bool sizing_;
};

// A 2D affine placement: canvas point = origin + x axis * local x + y axis * local y.
struct RectFrame {
  Vector2 origin{0, 0};
  Vector2 axisX{1, 0};
  Vector2 axisY{0, 1};
  Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
  // The local point of a canvas point (the frame's origin when the frame is degenerate).
  Vector2 Inverse(Vector2 p) const;
};

class RectTransform : public Component {
 public:
  RectTransform() = default;
  RectValue anchorMin{this, {0.5f, 0.5f}, true};
  RectValue anchorMax{this, {0.5f, 0.5f}, true};
  RectValue anchoredPosition{this, {0.0f, 0.0f}, false};
  RectValue pivot{this, {0.5f, 0.5f}, false};
  RectValue sizeDelta{this, {100.0f, 100.0f}, true};

  // The rectangle's size: the parent rectangle's size between the anchors plus sizeDelta; without
  // a parent rectangle the size is sizeDelta.
  Vector2 rectSize() const;
  float rectWidth() const { return rectSize().x; }
  float rectHeight() const { return rectSize().y; }
  // The rectangle in its own space (origin at the pivot): bottom-left corner and size.
  Vector2 rectMin() const;

  // Edges relative to the anchors (bottom-left and top-right), as a stretched panel is inset.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void setOffsetMin(Vector2 v);
  void setOffsetMax(Vector2 v);
  // Stretches over the whole parent rectangle (anchors 0..1, no offsets).
  void Stretch();

  Vector3 localScale() const;
  void setLocalScale(const Vector3& s);
  // Local z (popups record their depth here); drawing and hits follow sibling order, not z.
  float localZ() const;
  void setLocalZ(float z);

  // Placement of this rectangle's space (origin at the pivot) in canvas units, through every parent
  // rectangle up to the canvas, with scale and z rotation.
  RectFrame CanvasFrame() const;
  // The four corners in canvas units: bottom left, top left, top right, bottom right.
  void GetCanvasCorners(Vector2 out[4]) const;
  // The four corners in screen pixels (origin bottom left), through the canvas's scale factor.
  void GetScreenCorners(Vector2 out[4]) const;
  // The pivot's place in canvas units; setting it moves the anchored position.
  Vector2 canvasPosition() const { return CanvasFrame().origin; }
  void setCanvasPosition(Vector2 p);
  // Whether a screen pixel lies inside the rectangle.
  bool ContainsScreenPoint(Vector2 screen) const;
  // Screen pixel <-> this rectangle's space (origin at the pivot).
  Vector2 ScreenToLocal(Vector2 screen) const;
  Vector2 LocalToScreen(Vector2 local) const;

  // The canvas this rectangle is drawn on (the nearest up the parents), or nullptr.
  Canvas* canvas() const;
  // The rectangle of the parent object, or nullptr.
  RectTransform* parentRect() const;
  // Tells the layout around this rectangle to run again before it is next drawn or hit.
  void MarkLayoutDirty(bool sizing = true);
  // When enabled or disabled (its object shown or hidden): the layout around it is due again.
  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }
  // When destroyed: the layout around it runs again.
  void OnDestroy() override;
  // Copying a live object (Templates::Instantiate): the same anchors, position, pivot and size.
  Component* CloneTo(GameObject& copy) const override;
  // Counts changes of the placement values (the "transform changed" test of a component).
  unsigned version() const { return version_; }

 private:
  friend class RectValue;
  friend class Canvas;
  // Size and placement in one walk up to the canvas.
  void Resolve(Vector2& size, RectFrame* frame) const;
  unsigned version_ = 0;
  // Set on a canvas's own rectangle: the top of every walk.
  Canvas* ownCanvas_ = nullptr;
  // The parent's rectangle, remembered while the parent stays the same.
  mutable const GameObject* parentObj_ = nullptr;
  mutable Ref<RectTransform> parentRect_;
};

}  // namespace engine
