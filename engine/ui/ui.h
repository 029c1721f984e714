// The interface rectangle of a UI object (anchors, pivot, size) and the rich-text label that shows
// its text. Headless they keep state; the window lays them out and draws them.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// Placement of a UI object inside its parent's rectangle. Its scale is the object's local scale.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // The rectangle's size: the parent rectangle's size between the anchors plus sizeDelta; without
  // a parent rectangle the size is sizeDelta.
  Vector2 rectSize() const;
  float rectWidth() const { return rectSize().x; }
  float rectHeight() const { return rectSize().y; }

  Vector3 localScale() const;
  void setLocalScale(const Vector3& s);
};

// A rich-text label: its text may carry markup tags, kept as given.
class TextLabel : public Component {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }

 private:
  std::string text_;
};

}  // namespace engine
