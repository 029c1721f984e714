/*
 * Turns drags and the glide after them into changes of the content's anchored position. OnDrag and
 * LateUpdate both move through MoveContent, which limits the movement per axis; OnDrag also builds
 * the velocity that LateUpdate later spends. The normalized getters and setters measure with the
 * same Bounds, after asking for layout. The dragging flag holds the glide back while a drag is
 * under way.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// Callers must have checked that content and view exist. Taking min and max of two opposite
// corners copes with content mirrored by a negative scale, but assumes it is not rotated against
// the view.
void ScrollRect::Bounds(Vector2& cMin, Vector2& cMax, Vector2& vMin, Vector2& vMax) const {
  RectTransform* v = view();
  Vector2 corners[4];
  content->GetCanvasCorners(corners);
  RectFrame vf = v->CanvasFrame();
  Vector2 a = vf.Inverse(corners[0]), b = vf.Inverse(corners[2]);
  cMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
  cMax = {std::max(a.x, b.x), std::max(a.y, b.y)};
  vMin = v->rectMin();
  vMax = vMin + v->rectSize();
}

float ScrollRect::Normalized(int axis) const {
  if (!content || !view()) return 0;
  UiSystem::Layout();
  Vector2 cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  float cs = axis == 0 ? cMax.x - cMin.x : cMax.y - cMin.y;
  float vs = axis == 0 ? vMax.x - vMin.x : vMax.y - vMin.y;
  // The small margin also keeps the divisor below away from zero.
  if (cs <= vs + 1e-4f) return 0;
  float off = axis == 0 ? vMin.x - cMin.x : vMin.y - cMin.y;
  // Content 300 wide in a view 100 wide, with its low edge 50 before the view's, gives 50 / 200 =
  // 0.25. The result is not clamped.
  return off / (cs - vs);
}

void ScrollRect::SetNormalized(int axis, float t) {
  if (!content || !view()) return;
  UiSystem::Layout();
  Vector2 cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  float cs = axis == 0 ? cMax.x - cMin.x : cMax.y - cMin.y;
  float vs = axis == 0 ? vMax.x - vMin.x : vMax.y - vMin.y;
  if (cs <= vs) return;
  // The inverse of Normalized: t 0.25 with 200 units of spare content puts the low edge 50 before
  // the view's. The difference is added to the anchored position unconverted, so content's parent
  // is expected to share the view's scale and rotation.
  float want = (axis == 0 ? vMin.x : vMin.y) - Mathf::Clamp01(t) * (cs - vs);
  float now = axis == 0 ? cMin.x : cMin.y;
  Vector2 ap = content->anchoredPosition;
  if (axis == 0)
    ap.x += want - now;
  else
    ap.y += want - now;
  content->anchoredPosition = ap;
  // Computing the position measures the layout again for both axes, so it is skipped when nobody
  // listens.
  if (!onValueChanged.Empty()) onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalizedPosition() const {
  return Normalized(0);
}
void ScrollRect::setHorizontalNormalizedPosition(float v) {
  SetNormalized(0, v);
}
float ScrollRect::verticalNormalizedPosition() const {
  return Normalized(1);
}
void ScrollRect::setVerticalNormalizedPosition(float v) {
  SetNormalized(1, v);
}

Vector2 ScrollRect::MoveContent(Vector2 delta) {
  if (!content || !view()) return delta;
  // Cleared before the remainder is worked out, so movement on a locked axis is not reported as
  // blocked.
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Vector2 cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  Vector2 applied = delta;
  for (int axis = 0; axis < 2; ++axis) {
    float lo = axis == 0 ? cMin.x : cMin.y, hi = axis == 0 ? cMax.x : cMax.y;
    float vlo = axis == 0 ? vMin.x : vMin.y, vhi = axis == 0 ? vMax.x : vMax.y;
    float d = axis == 0 ? delta.x : delta.y;
    // The content may move while it still covers the view: its low edge at most at the view's low
    // edge, its high edge at least at the view's high edge (content smaller than the view stays).
    float maxD = vlo - lo, minD = vhi - hi;
    // View 0 to 100 and content -50 to 250 allow -150 to 50, so a move of 80 applies 50 and
    // returns 30. Content found out of bounds is pulled back even by a zero move.
    if (hi - lo <= vhi - vlo)
      d = 0;
    else
      d = Mathf::Clamp(d, std::min(minD, maxD), std::max(minD, maxD));
    if (axis == 0)
      applied.x = d;
    else
      applied.y = d;
  }
  if (applied.x != 0 || applied.y != 0) {
    content->anchoredPosition = Vector2(content->anchoredPosition) + applied;
    if (!onValueChanged.Empty()) onValueChanged.Invoke(normalizedPosition());
  }
  return delta - applied;
}

void ScrollRect::OnPointerDown(PointerEventData&) {
  StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  const Canvas* c = view() ? view()->canvas() : nullptr;
  float k = c ? c->scaleFactor() : 1.0f;
  // Pointer movement is in pixels: 30 pixels at scale 1.5 move the content by 20 units.
  Vector2 d = e.delta / (k > 0 ? k : 1.0f);
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  MoveContent(d);
  float dt = Time::unscaledDeltaTime();
  // Blends toward the finger's speed to smooth out single jerky frames. The weight is 0.16 for a
  // 0.016 s frame and reaches 1 at 0.1 s.
  if (dt > 0) velocity = Vector2::Lerp(velocity, d / dt, Mathf::Clamp01(dt * 10.0f));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia) StopMovement();
}

void ScrollRect::LateUpdate() {
  if (dragging_ || (velocity.x == 0 && velocity.y == 0)) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  Vector2 rest = MoveContent(velocity * dt);
  // The power makes the decay independent of frame rate: two steps of 0.5 s keep the same share as
  // one of 1 s.
  float keep = std::pow(decelerationRate, dt);
  velocity = velocity * keep;
  // An axis stops when it meets its bound. The speed floor is needed because the decay alone only
  // approaches zero.
  if (rest.x != 0 || std::fabs(velocity.x) < 1.0f) velocity.x = 0;
  if (rest.y != 0 || std::fabs(velocity.y) < 1.0f) velocity.y = 0;
}

Component* ScrollRect::CloneTo(GameObject& copy) const {
  auto* s = copy.AddComponent<ScrollRect>();
  // These still refer to the original's rectangles until RemapClonedReferences runs on the copy.
  s->content = content;
  s->viewport = viewport;
  s->horizontal = horizontal;
  s->vertical = vertical;
  s->inertia = inertia;
  s->decelerationRate = decelerationRate;
  s->onValueChanged.AddListenersOf(onValueChanged);
  return s;
}

void ScrollRect::RemapClonedReferences(const CloneMap& map) {
  content = map.Map(content);
  viewport = map.Map(viewport);
}

void ScrollRect::OnDisable() {
  // If the drag's end is not delivered after hiding, a flag left set would keep LateUpdate from
  // gliding.
  dragging_ = false;
  StopMovement();
}

}  // namespace engine
