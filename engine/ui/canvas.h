// The root of a UI tree in screen space: its rectangle covers the screen at the reference resolution,
// scaled to fit, and it holds the elements that take hits.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Graphic;
class RectTransform;

class Canvas : public Component {
 public:
  // Size in canvas units of the phone's portrait screen; the shorter fit decides the scale.
  Vector2 referenceResolution{1080.0f, 1920.0f};
  // Canvases with a higher order draw and take hits above the others.
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's own rectangle (added at creation when missing).
  RectTransform* rect() const { return rect_; }

  // Creation: adds the rectangle when missing and joins the list of canvases (even while disabled).
  void Awake() override;
  // When destroyed: leaves the list.
  void OnDestroy() override;
  // Copying a live object (Templates::Instantiate): the same reference size and order.
  Component* CloneTo(GameObject& copy) const override;

  // Every canvas alive, lowest sorting order first (creation order among equal orders).
  static const std::vector<Canvas*>& All();

 private:
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
