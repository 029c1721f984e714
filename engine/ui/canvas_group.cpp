#include "engine/ui/canvas_group.h"

namespace engine {

namespace {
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
  ForGroups(obj, [&](const CanvasGroup& g) { return on = g.interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* obj) {
  bool on = true;
  ForGroups(obj, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
  return on;
}

}  // namespace engine
