/*
 * Keeps the shared list of graphics that take pointer hits and decides whether one of them is hit
 * at a screen pixel. Enabling, disabling, destroying or switching the raycast flag moves a graphic
 * in or out of HitTargets::List through Join and Leave. The hit test then walks from the graphic's
 * object towards its canvas, and anything on the way can refuse the hit.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_targets.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color ColorFromHex(const char* text, int length, Color fallback) {
  if (length < 1 || text[0] != '#' || (length != 7 && length != 9)) return fallback;
  // Alpha starts at 1 because the six-digit form fills three entries: "#FF8000" gives 1, 128/255
  // (about 0.502), 0 and alpha 1.
  float v[4] = {1, 1, 1, 1};
  for (int i = 0; i < (length - 1) / 2; ++i) {
    int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return fallback;
    v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {v[0], v[1], v[2], v[3]};
}

std::vector<Graphic*>& HitTargets::List() {
  static std::vector<Graphic*> list = [] {
    std::vector<Graphic*> v;
    v.reserve(256);
    return v;
  }();
  return list;
}

void Graphic::SetMaterialFloat(const std::string& name, float value) {
  for (auto& f : floats_)
    if (f.first == name) {
      f.second = value;
      return;
    }
  floats_.emplace_back(name, value);
}

float Graphic::GetMaterialFloat(const std::string& name) const {
  for (auto& f : floats_)
    if (f.first == name) return f.second;
  return 0.0f;
}

// joined_ is not copied: it records whether this very object is in the hit list.
void Graphic::CopyGraphicTo(Graphic& copy) const {
  copy.color_ = color_;
  copy.material_ = material_;
  copy.floats_ = floats_;
  copy.raycastTarget_ = raycastTarget_;
}

Component* RaycastTarget::CloneTo(GameObject& copy) const {
  auto* t = copy.AddComponent<RaycastTarget>();
  CopyGraphicTo(*t);
  return t;
}

void Graphic::setRaycastTarget(bool on) {
  raycastTarget_ = on;
  // On a disabled graphic, turning hits on just stores the flag; OnEnable joins later.
  if (on && isActiveAndEnabled())
    Join();
  else if (!on)
    Leave();
}

RectTransform* Graphic::rect() const {
  return GetComponent<RectTransform>();
}

void Graphic::Join() {
  // Keeps a graphic to one entry in the list, however often it is enabled or switched on.
  if (joined_) return;
  joined_ = true;
  HitTargets::List().push_back(this);
}

void Graphic::Leave() {
  if (!joined_) return;
  joined_ = false;
  auto& l = HitTargets::List();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Graphic::OnEnable() {
  if (raycastTarget_) Join();
}
void Graphic::OnDisable() {
  Leave();
}

bool Graphic::TakesHitAt(Vector2 screenPoint) const {
  const RectTransform* r = rect();
  if (!r || !r->ContainsScreenPoint(screenPoint)) return false;
  // Goes false above a group with ignoreParentGroups: a non-blocking group higher up no longer
  // counts, while masks and filters there still do.
  bool groupsCount = true;
  for (const GameObject* g = gameObject(); g; g = g->parent()) {
    for (auto& c : g->components()) {
      Component* comp = c.get();
      if (comp->destroyPending() || !comp->enabled()) continue;
      if (dynamic_cast<Mask*>(comp)) {
        const auto* mr = g->GetComponent<RectTransform>();
        if (mr && !mr->ContainsScreenPoint(screenPoint)) return false;
      } else if (auto* f = dynamic_cast<RaycastFilter*>(comp)) {
        if (!f->IsRaycastLocationValid(screenPoint)) return false;
      } else if (auto* cg = dynamic_cast<CanvasGroup*>(comp); cg && groupsCount) {
        if (!cg->blocksRaycasts) return false;
        if (cg->ignoreParentGroups) groupsCount = false;
      }
    }
    // Tested after the components, so masks, filters and groups on the canvas object itself still
    // apply.
    if (g->GetComponent<Canvas>()) break;
  }
  return true;
}

}  // namespace engine
