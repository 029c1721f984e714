/*
 * Answers how large an object should be along an axis by asking its components that act as a
 * LayoutSource, and falls back to the object's current rectangle when none has an opinion.
 */
#include "engine/ui/layout_element.h"

#include "engine/ui/rect_transform.h"

namespace engine {

Component* LayoutElement::CloneTo(GameObject& copy) const {
  auto* e = copy.AddComponent<LayoutElement>();
  e->ignoreLayout = ignoreLayout;
  e->minWidthValue = minWidthValue;
  e->preferredWidthValue = preferredWidthValue;
  e->flexibleWidthValue = flexibleWidthValue;
  e->minHeightValue = minHeightValue;
  e->preferredHeightValue = preferredHeightValue;
  e->flexibleHeightValue = flexibleHeightValue;
  e->priority = priority;
  return e;
}

bool IgnoresLayout(const GameObject& obj) {
  auto* e = obj.GetComponent<LayoutElement>();
  return e && e->enabled() && e->ignoreLayout;
}

float LayoutSize(const GameObject& obj, int axis, bool preferred) {
  float best = -1;
  int bestPriority = -1000000;
  for (auto& c : obj.components()) {
    if (c->destroyPending() || !c->enabled()) continue;
    auto* src = dynamic_cast<LayoutSource*>(c.get());
    if (!src) continue;
    float v = axis == 0 ? (preferred ? src->preferredWidth() : src->minWidth())
                        : (preferred ? src->preferredHeight() : src->minHeight());
    // Dropped before priorities are compared, so a LayoutElement left at -1 on this axis does not
    // hide a label's answer.
    if (v < 0) continue;
    // Priority beats size; only equal priorities take the larger value. A label asking 120 at
    // priority 0 loses to a LayoutElement asking 80 at priority 1.
    if (src->layoutPriority() > bestPriority || (src->layoutPriority() == bestPriority && v > best)) {
      best = v;
      bestPriority = src->layoutPriority();
    }
  }
  if (best >= 0) return best;
  auto* r = obj.GetComponent<RectTransform>();
  if (!r) return 0;
  Vector2 s = r->rectSize();
  return axis == 0 ? s.x : s.y;
}

}  // namespace engine
