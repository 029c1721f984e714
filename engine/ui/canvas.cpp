#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/presentation/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
std::vector<Canvas*>& List() {
  static std::vector<Canvas*> list = [] {
    std::vector<Canvas*> v;
    v.reserve(8);
    return v;
  }();
  return list;
}
}  // namespace

float Canvas::scaleFactor() const {
  float sx = static_cast<float>(Screen::width()) / std::max(1.0f, referenceResolution.x);
  float sy = static_cast<float>(Screen::height()) / std::max(1.0f, referenceResolution.y);
  return std::min(sx, sy);
}

void Canvas::Awake() {
  UiSystem::EnsureInstalled();
  rect_ = GetComponent<RectTransform>();
  if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
  rect_->ownCanvas_ = this;
  rect_->pivot = Vector2(0, 0);
  float k = scaleFactor();
  rect_->sizeDelta = Vector2(Screen::width() / k, Screen::height() / k);
  auto& list = List();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  UiSystem::MarkLayoutDirty();
}

Component* Canvas::CloneTo(GameObject& copy) const {
  auto* c = copy.AddComponent<Canvas>();
  c->referenceResolution = referenceResolution;
  c->sortingOrder = sortingOrder;
  return c;
}

void Canvas::OnDestroy() {
  // The rectangle may have gone first: only a live one on this object is told.
  if (auto* r = GetComponent<RectTransform>(); r && r == rect_) r->ownCanvas_ = nullptr;
  auto& list = List();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Canvas*>& Canvas::All() {
  // Orders may change at any time: a stable insertion sort in place (a handful of canvases).
  auto& l = List();
  for (size_t i = 1; i < l.size(); ++i)
    for (size_t j = i; j > 0 && l[j - 1]->sortingOrder > l[j]->sortingOrder; --j) std::swap(l[j - 1], l[j]);
  return l;
}

}  // namespace engine
