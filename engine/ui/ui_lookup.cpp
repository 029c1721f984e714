#include "engine/ui/ui_lookup.h"

#include "engine/ui/rect_transform.h"

namespace engine {

GameObject* UiLookup::Find(GameObject* root, std::string_view path) {
  GameObject* at = root;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty()) continue;
    GameObject* next = nullptr;
    for (int i = 0; i < at->childCount() && !next; ++i) {
      GameObject* c = at->GetChild(i);
      if (c && !c->destroyPending() && c->name() == step) next = c;
    }
    at = next;
  }
  return at;
}

RectTransform* UiLookup::GetTransform(GameObject* root, std::string_view path) {
  GameObject* obj = Find(root, path);
  return obj ? obj->GetComponent<RectTransform>() : nullptr;
}

GameObject* UiLookup::FindWithTag(const std::string& tag) {
  auto all = GameObject::FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
