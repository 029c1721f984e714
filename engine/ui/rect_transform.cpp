#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

RectValue& RectValue::operator=(Vector2 v) {
  if (v_ == v) return *this;
  v_ = v;
  if (owner_) {
    ++owner_->version_;
    UiSystem::MarkLayoutDirty();
  }
  return *this;
}

Vector2 RectFrame::Inverse(Vector2 p) const {
  float det = axisX.x * axisY.y - axisY.x * axisX.y;
  if (std::fabs(det) < 1e-12f) return {0, 0};
  Vector2 d = p - origin;
  return {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
}

RectTransform* RectTransform::parentRect() const {
  const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::rectSize() const {
  const RectTransform* parent = parentRect();
  if (!parent || GetComponent<Canvas>()) return sizeDelta;
  Vector2 p = parent->rectSize();
  Vector2 lo = anchorMin, hi = anchorMax, sd = sizeDelta;
  return {p.x * (hi.x - lo.x) + sd.x, p.y * (hi.y - lo.y) + sd.y};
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

void RectTransform::Stretch() {
  anchorMin = Vector2(0, 0);
  anchorMax = Vector2(1, 1);
  sizeDelta = Vector2(0, 0);
  anchoredPosition = Vector2(0, 0);
}

Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(const Vector3& s) { transform().setLocalScale(s); }
float RectTransform::localZ() const { return transform().localPosition().z; }
void RectTransform::setLocalZ(float z) {
  Vector3 p = transform().localPosition();
  p.z = z;
  transform().setLocalPosition(p);
}

RectFrame RectTransform::CanvasFrame() const {
  const Transform& t = transform();
  Vector3 s = t.localScale();
  float angle = t.localEulerAngles().z * Mathf::Deg2Rad;
  float c = std::cos(angle), sn = std::sin(angle);
  RectFrame local;
  local.axisX = {c * s.x, sn * s.x};
  local.axisY = {-sn * s.y, c * s.y};
  const RectTransform* parent = GetComponent<Canvas>() ? nullptr : parentRect();
  if (!parent) {
    // The canvas's own space: its bottom-left corner is the canvas origin.
    Vector2 size = sizeDelta, pv = pivot;
    local.origin = {size.x * pv.x, size.y * pv.y};
    local.axisX = {1, 0};
    local.axisY = {0, 1};
    return local;
  }
  Vector2 ps = parent->rectSize(), pmin = parent->rectMin();
  Vector2 lo = anchorMin, hi = anchorMax, pv = pivot, ap = anchoredPosition;
  Vector2 ref{lo.x + (hi.x - lo.x) * pv.x, lo.y + (hi.y - lo.y) * pv.y};
  local.origin = {pmin.x + ps.x * ref.x + ap.x, pmin.y + ps.y * ref.y + ap.y};
  RectFrame pf = parent->CanvasFrame();
  RectFrame out;
  out.origin = pf.Apply(local.origin);
  out.axisX = pf.axisX * local.axisX.x + pf.axisY * local.axisX.y;
  out.axisY = pf.axisX * local.axisY.x + pf.axisY * local.axisY.y;
  return out;
}

void RectTransform::GetCanvasCorners(Vector2 out[4]) const {
  RectFrame f = CanvasFrame();
  Vector2 mn = rectMin(), s = rectSize();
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
  Vector2 p = ScreenToLocal(screen), mn = rectMin(), s = rectSize();
  return p.x >= mn.x && p.y >= mn.y && p.x <= mn.x + s.x && p.y <= mn.y + s.y;
}

void RectTransform::setCanvasPosition(Vector2 p) {
  const RectTransform* parent = GetComponent<Canvas>() ? nullptr : parentRect();
  Vector2 delta = p - canvasPosition();
  if (parent) {
    RectFrame pf = parent->CanvasFrame();
    delta = pf.Inverse(pf.origin + delta);
  }
  anchoredPosition = Vector2(anchoredPosition) + delta;
}

Canvas* RectTransform::canvas() const {
  for (const GameObject* g = gameObject(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) return c;
  return nullptr;
}

void RectTransform::MarkLayoutDirty() { UiSystem::MarkLayoutDirty(); }

}  // namespace engine
