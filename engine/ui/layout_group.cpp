/*
 * Measures and places the children of rows, columns and grids, and resizes objects to fit their
 * content. The CalculateLayoutInput methods store the needed size, padding included, in min_ and
 * preferred_. Arrange then takes the rectangle's actual size, finds where the aligned block starts
 * and positions each child through Place. A row or column reads preferred_ while arranging, so its
 * inputs must be calculated first; a grid counts its children again instead.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Active children the layout places, in child order.
template <class F>
void ForLaidOut(const GameObject& obj, F&& f) {
  for (int i = 0; i < obj.childCount(); ++i) {
    GameObject* c = obj.GetChild(i);
    // Requiring a RectTransform here lets the callbacks and Place use that component without a
    // null check.
    if (!c || !c->activeSelf() || IgnoresLayout(*c) || !c->GetComponent<RectTransform>()) continue;
    f(*c);
  }
}
int CountLaidOut(const GameObject& obj) {
  int n = 0;
  ForLaidOut(obj, [&](GameObject&) { ++n; });
  return n;
}
}  // namespace

void LayoutGroup::CopyLayoutTo(LayoutGroup& copy) const {
  copy.padding = padding;
  copy.childAlignment = childAlignment;
}

Component* LinearLayoutGroup::CloneTo(GameObject& copy) const {
  LinearLayoutGroup* g = nullptr;
  // The exact type picks the class of the copy. The row and column classes fix their direction in
  // their constructors, so only a plain LinearLayoutGroup passes horizontal_ on.
  if (typeid(*this) == typeid(HorizontalLayoutGroup))
    g = copy.AddComponent<HorizontalLayoutGroup>();
  else if (typeid(*this) == typeid(VerticalLayoutGroup))
    g = copy.AddComponent<VerticalLayoutGroup>();
  else
    g = copy.AddComponent<LinearLayoutGroup>(horizontal_);
  CopyLayoutTo(*g);
  g->spacing = spacing;
  g->controlChildWidth = controlChildWidth;
  g->controlChildHeight = controlChildHeight;
  return g;
}

Component* GridLayoutGroup::CloneTo(GameObject& copy) const {
  auto* g = copy.AddComponent<GridLayoutGroup>();
  CopyLayoutTo(*g);
  g->cellSize = cellSize;
  g->spacing = spacing;
  g->constraint = constraint;
  g->constraintCount = constraintCount;
  return g;
}

Component* ContentSizeFitter::CloneTo(GameObject& copy) const {
  auto* f = copy.AddComponent<ContentSizeFitter>();
  f->horizontalFit = horizontalFit;
  f->verticalFit = verticalFit;
  return f;
}

void LayoutGroup::MarkDirty() {
  UiSystem::MarkDirty(gameObject(), false);
}

void LayoutGroup::Place(GameObject& child, float x, float y, float w, float h, bool setSize) {
  auto* r = child.GetComponent<RectTransform>();
  r->anchorMin = Vector2(0, 1);
  r->anchorMax = Vector2(0, 1);
  if (setSize) r->sizeDelta = Vector2(w, h);
  // Read after the anchors and sizeDelta are written, because the pivot offset must match the size
  // the child ends up with.
  Vector2 s = r->rectSize(), pv = r->pivot;
  // y counts down from the group's top while the rectangle's y grows upward, hence the minus
  // signs. The position is that of the pivot, not the corner: x = 10, y = 20 with a 100 by 40
  // child and a centred pivot gives (60, -40).
  r->anchoredPosition = Vector2(x + s.x * pv.x, -y - s.y * (1 - pv.y));
}

// Relies on TextAlign listing its values row by row, three to a row. Right is 5, so x gets 5 % 3 =
// 2 and y gets 5 / 3 = 1: with 300 available and 200 used the offsets are 100 and 50. A block
// larger than the space gets a negative offset unless aligned to the start.
float LayoutGroup::AlignOffset(int axis, float available, float used) const {
  int a = static_cast<int>(childAlignment);
  int pos = axis == 0 ? a % 3 : a / 3;  // 0 start (left / top), 1 middle, 2 end
  return (available - used) * 0.5f * static_cast<float>(pos);
}

void LinearLayoutGroup::CalculateAxis(int axis) {
  const bool control = axis == 0 ? controlChildWidth : controlChildHeight;
  const bool along = (axis == 0) == horizontal_;
  float minSum = 0, prefSum = 0, minMax = 0, prefMax = 0;
  int n = 0;
  ForLaidOut(*gameObject(), [&](GameObject& c) {
    Vector2 size = c.GetComponent<RectTransform>()->rectSize();
    // A child whose size is not controlled reports its current size as both minimum and preferred.
    float pf = control ? LayoutSize(c, axis, true) : (axis == 0 ? size.x : size.y);
    float mn = control ? LayoutSize(c, axis, false) : pf;
    minSum += mn;
    prefSum += pf;
    minMax = std::max(minMax, mn);
    prefMax = std::max(prefMax, pf);
    ++n;
  });
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  // Gaps lie only between children, and the n > 1 test keeps an empty group from getting a
  // negative one. Children of 50, 60 and 70 with spacing 10 and padding 5 on each side need 180 +
  // 20 + 10 = 210 along the axis, but 70 + 10 = 80 across it.
  float gaps = along && n > 1 ? spacing * static_cast<float>(n - 1) : 0.0f;
  float mn = pad + (along ? minSum + gaps : minMax), pf = pad + (along ? prefSum + gaps : prefMax);
  (axis == 0 ? min_.x : min_.y) = mn;
  (axis == 0 ? preferred_.x : preferred_.y) = pf;
}

void LinearLayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  Vector2 size = self->rectSize();
  float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
  // preferred_ includes the padding, so it comes off again to leave the children and their gaps.
  // An outdated value would shift a middle or end aligned block.
  float usedMain =
      horizontal_ ? preferred_.x - padding.left - padding.right : preferred_.y - padding.top - padding.bottom;
  float pos = horizontal_ ? padding.left + AlignOffset(0, innerW, usedMain)
                          : padding.top + AlignOffset(1, innerH, usedMain);
  ForLaidOut(*gameObject(), [&](GameObject& c) {
    auto* r = c.GetComponent<RectTransform>();
    Vector2 s = r->rectSize();
    float w = controlChildWidth ? LayoutSize(c, 0, true) : s.x;
    float h = controlChildHeight ? LayoutSize(c, 1, true) : s.y;
    // One flag covers both axes: when only one is controlled, the other is written back with the
    // size measured above.
    bool setSize = controlChildWidth || controlChildHeight;
    if (horizontal_) {
      Place(c, pos, padding.top + AlignOffset(1, innerH, h), w, h, setSize);
      pos += w + spacing;
    } else {
      Place(c, padding.left + AlignOffset(0, innerW, w), pos, w, h, setSize);
      pos += h + spacing;
    }
  });
}

int GridLayoutGroup::ColumnsFor(float width, int count) const {
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up, so 7 children in 3 rows take (7 + 2) / 3 = 3 columns.
    return std::max(1, (count + rows - 1) / rows);
  }
  float inner = width - padding.left - padding.right;
  // The last column has no gap after it, so one spacing is added to the width: 320 inside with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from costing a
  // column on an exact fit.
  int cols = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
  return std::max(1, cols);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  int n = CountLaidOut(*gameObject());
  int cols = 1;
  // A flexible grid asks for a roughly square shape without looking at its width: 10 children give
  // ceil(3.16) = 4 columns. The 0 passed for a fixed row count is harmless, as that case ignores
  // the width.
  if (constraint == Constraint::FixedColumnCount)
    cols = std::max(1, constraintCount);
  else if (constraint == Constraint::FixedRowCount)
    cols = ColumnsFor(0, n);
  else
    cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(n, 1))))));
  float pad = padding.left + padding.right;
  min_.x = pad + cellSize.x;
  preferred_.x = pad + cols * cellSize.x + (cols - 1) * spacing.x;
  // A fixed column count cannot wrap into fewer columns, so the minimum rises from one cell to the
  // full width.
  if (constraint == Constraint::FixedColumnCount) min_.x = preferred_.x;
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = CountLaidOut(*gameObject());
  auto* self = GetComponent<RectTransform>();
  // For a flexible grid the row count follows from the current width, so the width must be settled
  // before this runs.
  int cols = ColumnsFor(self ? self->rectSize().x : preferred_.x, n);
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  float pad = padding.top + padding.bottom;
  min_.y = preferred_.y = pad + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  int n = CountLaidOut(*gameObject());
  Vector2 size = self->rectSize();
  // Capped at the child count so that alignment works on the columns in use: 2 children with room
  // for 5 columns are centred as 2. It stays at least 1, which the divisions below need.
  columns_ = std::min(ColumnsFor(size.x, n), std::max(n, 1));
  rows_ = n == 0 ? 0 : (n + columns_ - 1) / columns_;
  float usedW = columns_ * cellSize.x + (columns_ - 1) * spacing.x;
  float usedH = rows_ * cellSize.y + std::max(0, rows_ - 1) * spacing.y;
  float x0 = padding.left + AlignOffset(0, size.x - padding.left - padding.right, usedW);
  float y0 = padding.top + AlignOffset(1, size.y - padding.top - padding.bottom, usedH);
  int i = 0;
  ForLaidOut(*gameObject(), [&](GameObject& c) {
    int col = i % columns_, row = i / columns_;
    Place(c, x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y,
          true);
    ++i;
  });
}

void ContentSizeFitter::OnEnable() {
  UiSystem::MarkDirty(gameObject(), false);
}

void ContentSizeFitter::Apply() {
  auto* r = GetComponent<RectTransform>();
  if (!r) return;
  Vector2 sd = r->sizeDelta;
  Vector2 anchorSpan{0, 0};
  // sizeDelta is what the size adds to the span between the anchors, so that span is subtracted
  // below. With a parent 400 wide, anchors from 0 to 1 and a wanted width of 300, sizeDelta.x
  // becomes -100.
  if (auto* parent = r->parentRect()) {
    Vector2 ps = parent->rectSize(), lo = r->anchorMin, hi = r->anchorMax;
    anchorSpan = {ps.x * (hi.x - lo.x), ps.y * (hi.y - lo.y)};
  }
  // Width first: a wrapped label's height depends on it.
  if (horizontalFit != Fit::Unconstrained) {
    sd.x = LayoutSize(*gameObject(), 0, horizontalFit == Fit::PreferredSize) - anchorSpan.x;
    r->sizeDelta = sd;
  }
  if (verticalFit != Fit::Unconstrained) {
    sd.y = LayoutSize(*gameObject(), 1, verticalFit == Fit::PreferredSize) - anchorSpan.y;
    r->sizeDelta = sd;
  }
}

}  // namespace engine
