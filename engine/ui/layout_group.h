// Layout groups arrange the active children of their object in a row, a column or a grid; a content
// size fitter sizes its object to what its content asks for. Both run in the layout pass, only
// after something marked the canvas dirty.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public LayoutSource {
 public:
  // Changing these through the setters lays out again; direct writes need MarkDirty().
  Padding padding;
  // Where the block of children sits when it is smaller than the group.
  TextAlign childAlignment = TextAlign::TopLeft;
  void MarkDirty();

  // Places the children (the layout pass calls this, children first).
  virtual void Arrange() = 0;
  // The size the children need, padding included (valid after CalculateLayoutInput*).
  float minWidth() const override { return min_.x; }
  float preferredWidth() const override { return preferred_.x; }
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return min_.y; }
  float preferredHeight() const override { return preferred_.y; }
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

  // When enabled or disabled: the layout is due again.
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }

 protected:
  // Puts a child's rectangle (anchored top left) with its top-left corner at (x, -y) from the
  // group's top-left corner.
  void Place(GameObject& child, float x, float y, float w, float h, bool setSize);
  // Offset of a block of `used` inside `available` for the alignment on an axis (0 x, 1 y).
  float AlignOffset(int axis, float available, float used) const;
  // A copy's padding and alignment.
  void CopyLayoutTo(LayoutGroup& copy) const;
  Vector2 min_{0, 0};
  Vector2 preferred_{0, 0};
};

// A row (horizontal) or a column (vertical) of children in child order.
class LinearLayoutGroup : public LayoutGroup {
 public:
  explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}
  float spacing = 0;
  // Sets each child's size along / across the axis to its preferred size (else sizes stay).
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  void CalculateLayoutInputHorizontal() override { CalculateAxis(0); }
  void CalculateLayoutInputVertical() override { CalculateAxis(1); }
  void Arrange() override;
  // Copying a live object (Templates::Instantiate): a row or column of the same kind and settings.
  Component* CloneTo(GameObject& copy) const override;

 private:
  // What the children need along one axis (0 x, 1 y), padding included.
  void CalculateAxis(int axis);
  bool horizontal_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void Arrange() override;
  // Columns and rows of the last arrangement.
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Copying a live object (Templates::Instantiate): the same cells and constraint.
  Component* CloneTo(GameObject& copy) const override;

 private:
  int ColumnsFor(float width, int count) const;
  int columns_ = 1, rows_ = 0;
};

// Sizes its object's rectangle to the preferred (or minimum) size of its content on each axis.
class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;
  // The layout pass calls this after the object's own layout inputs are known.
  void Apply();
  // When enabled on an active object: the layout is due again.
  void OnEnable() override;
  // Copying a live object (Templates::Instantiate): the same fits.
  Component* CloneTo(GameObject& copy) const override;
};

}  // namespace engine
