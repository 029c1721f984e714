/*
 * Places rectangles that are defined relative to their parents, and converts points between local,
 * canvas and screen space. Resolve does the core work: it walks up the parents to the top
 * rectangle, then comes back down building size and frame. Apart from the remembered parent
 * rectangle nothing is cached, so each size or position query repeats that walk. Writes to the
 * placement values pass through RectValue, which raises the version and reports the layout as
 * dirty.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

RectValue& RectValue::operator=(Vector2 v) {
  // Writing an equal value changes neither the version nor the layout state, so code may assign
  // the same placement repeatedly without causing a new layout.
  if (v_ == v) return *this;
  v_ = v;
  if (owner_) {
    ++owner_->version_;
    owner_->MarkLayoutDirty(sizing_);
  }
  return *this;
}

Component* RectTransform::CloneTo(GameObject& copy) const {
  auto* r = copy.GetComponent<RectTransform>();  // at most one rectangle per object
  if (!r) r = copy.AddComponent<RectTransform>();
  // These go through RectValue, so values that differ also raise the copy's version. Scale,
  // rotation and z belong to the transform and are not copied here.
  r->anchorMin = anchorMin.get();
  r->anchorMax = anchorMax.get();
  r->anchoredPosition = anchoredPosition.get();
  r->pivot = pivot.get();
  r->sizeDelta = sizeDelta.get();
  return r;
}

// Solves the two axis equations by Cramer's rule. With origin (10, 0), axes (2, 0) and (0, 2), the
// point (14, 6) gives det 4 and the local point (2, 3).
Vector2 RectFrame::Inverse(Vector2 p) const {
  float det = axisX.x * axisY.y - axisY.x * axisX.y;
  if (std::fabs(det) < 1e-12f) return {0, 0};
  Vector2 d = p - origin;
  return {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
}

RectTransform* RectTransform::parentRect() const {
  const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  if (!parent) return nullptr;
  // The weak reference reads as null once the remembered rectangle is destroyed, or if the parent
  // had none; then the lookup runs again and finds one added later.
  if (parent == parentObj_)
    if (RectTransform* r = parentRect_.get()) return r;
  RectTransform* r = parent->GetComponent<RectTransform>();
  parentObj_ = parent;
  parentRect_ = r;
  return r;
}

void RectTransform::Resolve(Vector2& size, RectFrame* frame) const {
  constexpr int kMaxDepth = 64;
  const RectTransform* chain[kMaxDepth];
  int n = 0;
  // Bounds the walk to the array; `this` is always stored, so n is at least 1 and chain[n - 1] is
  // valid.
  for (const RectTransform* r = this; r && n < kMaxDepth; r = r->ownCanvas_ ? nullptr : r->parentRect())
    chain[n++] = r;
  // The top of the chain: a canvas, or a rectangle with no parent rectangle; its size is sizeDelta.
  const RectTransform* top = chain[n - 1];
  Vector2 sz = top->sizeDelta;
  RectFrame f;
  // Its bottom-left corner is the canvas origin.
  if (frame) {
    Vector2 pv = top->pivot;
    f.origin = {sz.x * pv.x, sz.y * pv.y};
  }
  for (int i = n - 2; i >= 0; --i) {
    const RectTransform* r = chain[i];
    Vector2 lo = r->anchorMin, hi = r->anchorMax, sd = r->sizeDelta;
    Vector2 ps = sz;
    // At this point sz still holds the parent's size. Parent width 800 with anchors 0 to 1 and
    // sizeDelta -20 gives 780; with both anchors at 0.5, sizeDelta 100 gives 100.
    sz = {ps.x * (hi.x - lo.x) + sd.x, ps.y * (hi.y - lo.y) + sd.y};
    if (!frame) continue;
    const RectTransform* parent = chain[i + 1];
    Vector2 ppv = parent->pivot, pv = r->pivot, ap = r->anchoredPosition;
    Vector2 pmin{-ppv.x * ps.x, -ppv.y * ps.y};
    Vector2 ref{lo.x + (hi.x - lo.x) * pv.x, lo.y + (hi.y - lo.y) * pv.y};
    // The pivot in the parent's space: parent's low corner, plus the point between the anchors
    // picked by this pivot, plus the anchored position. Parent width 800 and pivot 0.5, anchors 0
    // to 1, own pivot 0.5, offset 10: -400 + 400 + 10 = 10.
    Vector2 origin{pmin.x + ps.x * ref.x + ap.x, pmin.y + ps.y * ref.y + ap.y};
    const Transform& t = r->transform();
    Vector3 sc = t.localScale();
    Vector2 lx{sc.x, 0}, ly{0, sc.y};
    if (Vector3 e = t.localEulerAngles(); e.z != 0) {
      float a = e.z * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
      lx = {c * sc.x, sn * sc.x};
      ly = {-sn * sc.y, c * sc.y};
    }
    RectFrame out;
    // All three parts need the parent's frame, so they are built in `out` before f is replaced.
    // The axes are directions and leave out the origin.
    out.origin = f.Apply(origin);
    out.axisX = f.axisX * lx.x + f.axisY * lx.y;
    out.axisY = f.axisX * ly.x + f.axisY * ly.y;
    f = out;
  }
  size = sz;
  if (frame) *frame = f;
}

Vector2 RectTransform::rectSize() const {
  Vector2 s;
  Resolve(s, nullptr);
  return s;
}

Vector2 RectTransform::rectMin() const {
  Vector2 s = rectSize(), pv = pivot;
  return {-pv.x * s.x, -pv.y * s.y};
}

Vector2 RectTransform::offsetMin() const {
  Vector2 s = sizeDelta, pv = pivot, ap = anchoredPosition;
  return {ap.x - s.x * pv.x, ap.y - s.y * pv.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 s = sizeDelta, pv = pivot, ap = anchoredPosition;
  return {ap.x + s.x * (1 - pv.x), ap.y + s.y * (1 - pv.y)};
}

// Moves the low edges and keeps the high ones. The difference must be taken before sizeDelta is
// written, because offsetMin reads it. With pivot 0.5, sizeDelta -20 and position 0, the low edge
// is 10; setting 30 gives sizeDelta -40 and position 10, and the high edge stays at -10.
void RectTransform::setOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin(), pv = pivot;
  sizeDelta = Vector2(sizeDelta) - d;
  anchoredPosition = Vector2(anchoredPosition) + Vector2(d.x * (1 - pv.x), d.y * (1 - pv.y));
}

void RectTransform::setOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax(), pv = pivot;
  sizeDelta = Vector2(sizeDelta) + d;
  anchoredPosition = Vector2(anchoredPosition) + Vector2(d.x * pv.x, d.y * pv.y);
}

// The pivot is kept: with sizeDelta and position at zero, both offsets are zero for any pivot.
void RectTransform::Stretch() {
  anchorMin = Vector2(0, 0);
  anchorMax = Vector2(1, 1);
  sizeDelta = Vector2(0, 0);
  anchoredPosition = Vector2(0, 0);
}

Vector3 RectTransform::localScale() const {
  return transform().localScale();
}
void RectTransform::setLocalScale(const Vector3& s) {
  transform().setLocalScale(s);
}
float RectTransform::localZ() const {
  return transform().localPosition().z;
}
void RectTransform::setLocalZ(float z) {
  Vector3 p = transform().localPosition();
  p.z = z;
  transform().setLocalPosition(p);
}

RectFrame RectTransform::CanvasFrame() const {
  Vector2 size;
  RectFrame f;
  Resolve(size, &f);
  return f;
}

// The corners pass through the frame, so they follow rotation and scale. ScrollRect::Bounds relies
// on entries 0 and 2 being opposite corners.
void RectTransform::GetCanvasCorners(Vector2 out[4]) const {
  Vector2 s;
  RectFrame f;
  Resolve(s, &f);
  Vector2 pv = pivot, mn{-pv.x * s.x, -pv.y * s.y};
  out[0] = f.Apply(mn);
  out[1] = f.Apply({mn.x, mn.y + s.y});
  out[2] = f.Apply({mn.x + s.x, mn.y + s.y});
  out[3] = f.Apply({mn.x + s.x, mn.y});
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
  GetCanvasCorners(out);
  const Canvas* c = canvas();
  float k = c ? c->scaleFactor() : 1.0f;
  for (int i = 0; i < 4; ++i) out[i] = out[i] * k;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
  const Canvas* c = canvas();
  float k = c ? c->scaleFactor() : 1.0f;
  return CanvasFrame().Inverse(screen / (k > 0 ? k : 1.0f));
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  const Canvas* c = canvas();
  float k = c ? c->scaleFactor() : 1.0f;
  return CanvasFrame().Apply(local) * k;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  const Canvas* c = canvas();
  float k = c ? c->scaleFactor() : 1.0f;
  Vector2 s;
  RectFrame f;
  Resolve(s, &f);
  // A rectangle scaled to nothing (a board shrunk away) covers no point.
  if (std::fabs(f.axisX.x * f.axisY.y - f.axisY.x * f.axisX.y) < 1e-12f) return false;
  Vector2 p = f.Inverse(screen / (k > 0 ? k : 1.0f)), pv = pivot, mn{-pv.x * s.x, -pv.y * s.y};
  // Tested in local space, so a rotated rectangle is hit by its true shape. Edges count as inside;
  // a negative size contains nothing.
  return p.x >= mn.x && p.y >= mn.y && p.x <= mn.x + s.x && p.y <= mn.y + s.y;
}

void RectTransform::setCanvasPosition(Vector2 p) {
  const RectTransform* parent = ownCanvas_ ? nullptr : parentRect();
  Vector2 delta = p - canvasPosition();
  if (parent) {
    RectFrame pf = parent->CanvasFrame();
    // Inverse subtracts the origin, so adding it first converts a pure offset. Under a parent
    // scaled by 2, a canvas move of 10 becomes an anchored move of 5.
    delta = pf.Inverse(pf.origin + delta);
  }
  anchoredPosition = Vector2(anchoredPosition) + delta;
}

Canvas* RectTransform::canvas() const {
  const RectTransform* r = this;
  for (int guard = 0; r && guard < 64; ++guard, r = r->parentRect())
    if (r->ownCanvas_) return r->ownCanvas_;  // cleared when the canvas goes
  return nullptr;
}

void RectTransform::MarkLayoutDirty(bool sizing) {
  if (gameObject()) UiSystem::MarkDirty(gameObject(), sizing);
}

void RectTransform::OnDestroy() {
  // Marks the parent, since this object is the one going away.
  if (gameObject() && gameObject()->parent()) UiSystem::MarkDirty(gameObject()->parent(), false);
}

}  // namespace engine
