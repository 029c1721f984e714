/*
 * Works out what the canvas groups around an object do to it, in two ways. The static queries
 * climb from the object through its parents, while LookOfCanvasNode handles one node for a caller
 * that comes down from the canvas carrying the alpha.
 */
#include "engine/ui/canvas_group.h"

#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// `f` returns false to end the climb early. A group that ignores its parents is still applied
// itself before the climb stops.
template <class F>
void ForGroups(const GameObject* obj, F&& f) {
  for (const GameObject* g = obj; g; g = g->parent()) {
    auto* cg = g->GetComponent<CanvasGroup>();
    if (cg && cg->enabled()) {
      if (!f(*cg)) return;
      if (cg->ignoreParentGroups) return;
    }
  }
}
}  // namespace

Component* CanvasGroup::CloneTo(GameObject& copy) const {
  auto* g = copy.AddComponent<CanvasGroup>();
  g->alpha = alpha;
  g->interactable = interactable;
  g->blocksRaycasts = blocksRaycasts;
  g->ignoreParentGroups = ignoreParentGroups;
  return g;
}

float CanvasGroup::AlphaAt(const GameObject* obj) {
  float a = 1.0f;
  ForGroups(obj, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* obj) {
  bool on = true;
  // The assignment is also the result: the first group that says no ends the climb.
  ForGroups(obj, [&](const CanvasGroup& g) { return on = g.interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* obj) {
  bool on = true;
  ForGroups(obj, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
  return on;
}

CanvasNodeLook LookOfCanvasNode(const GameObject& obj, float alphaAbove) {
  CanvasNodeLook look{alphaAbove, false, true};
  const bool hasRect = obj.GetComponent<RectTransform>() != nullptr;
  for (auto& c : obj.components()) {
    const Component* comp = c.get();
    if (comp->destroyPending() || !comp->enabled()) continue;
    if (auto* g = dynamic_cast<const CanvasGroup*>(comp)) {
      // With 0.5 above and an own alpha of 0.8 the result is 0.4, or 0.8 when the group ignores
      // its parents.
      look.alpha = (g->ignoreParentGroups ? 1.0f : look.alpha) * g->alpha;
    } else if (auto* m = dynamic_cast<const Mask*>(comp); m && hasRect) {
      look.drawOwn = m->showMaskGraphic;
      look.masks = true;
    }
  }
  return look;
}

}  // namespace engine
