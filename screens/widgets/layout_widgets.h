// Small layout helpers designers put on the interface: square fitting, following, matching and sizing
// of rectangles, the tall-screen adaptation, a stand-in that drives a label living elsewhere, and a
// sprite cut from a sheet.
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/presentation/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace shamble {

class MaintainRatio : public engine::Component {
 public:
  bool useWidth = false;
  bool flag = false;
  void Update() override;
};

class MoveToTransform : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> startTransform;
  engine::Ref<engine::RectTransform> targetTransform;
  float t = 0.0f;
  void Update() override;
};

// On a screen more than twice as tall as wide, one container takes another's layout.
class NotchResizer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> containerToResize;
  engine::Ref<engine::GameObject> containerToMatch;
  void Start() override;
};

// Stands in the layout for a label placed elsewhere: the label follows its rectangle and the layout
// reads the label's sizes through it.
class TextBox : public engine::Component, public engine::LayoutSource {
 public:
  engine::Ref<engine::TextLabel> text;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float minWidth() const override;
  float preferredWidth() const override;
  float flexibleWidth() const override;
  float minHeight() const override;
  float preferredHeight() const override;
  float flexibleHeight() const override;
  int layoutPriority() const override;

 private:
  float Width(float labelValue) const;
  float Height(float labelValue) const;
  unsigned seenVersion_ = ~0u;
};

class SizeToChild : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> child;
  engine::Vector2 offset{0, 0};
  void Update() override;
};

class CenterOn : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> centerTransform;
  engine::Vector2 offset{0, 0};
  void Update() override;
};

// Phones with a notch of that maker only; nothing here.
class ShrinkOnIphoneX : public engine::Component {
 public:
  float shrinkWidth = 0.0f;
};

// Shows the cell `coord` of `texture` cut in a grid of `grid` cells.
class SpriteSegment : public engine::Component {
 public:
  engine::Texture2DPtr texture;
  engine::Vector2 grid{1, 1};
  engine::Vector2 coord{0, 0};
  void Start() override;
};

}  // namespace shamble
