// The sizes a UI object asks of the layout around it: minimum, preferred and flexible width and
// height, with a priority when several components on one object answer.
#pragma once
#include "engine/core/object.h"

namespace engine {

// Answered by labels, layout groups and LayoutElement; a negative value means "no opinion".
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // Called by the layout pass before the sizes are read (bottom up, children first).
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  virtual int layoutPriority() const = 0;
};

// Authored sizes that override what the object's other components ask for.
class LayoutElement : public Component, public LayoutSource {
 public:
  bool ignoreLayout = false;
  float minWidthValue = -1, preferredWidthValue = -1, flexibleWidthValue = -1;
  float minHeightValue = -1, preferredHeightValue = -1, flexibleHeightValue = -1;
  int priority = 1;
  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
  // Copying a live object (Templates::Instantiate): the same sizes and priority.
  Component* CloneTo(GameObject& copy) const override;
};

// The size the layout gives an object along an axis (0 x, 1 y): the highest-priority answer of
// its components, else its rectangle's size. `preferred` false asks the minimum.
float LayoutSize(const GameObject& obj, int axis, bool preferred);
// Whether an enabled LayoutElement tells the layout to leave the object alone.
bool IgnoresLayout(const GameObject& obj);

}  // namespace engine
