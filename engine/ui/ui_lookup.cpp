/*
 * Resolves slash paths by walking child names down from a root, and builds them by walking parents
 * up. FindUnderCanvas picks a canvas by the first step and leaves the rest to Find, so a path from
 * PathOf that starts at a canvas can be looked up again.
 */
#include "engine/ui/ui_lookup.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

GameObject* UiLookup::Find(GameObject* root, std::string_view path) {
  GameObject* at = root;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty steps are skipped, so "A//B/" finds the same object as "A/B".
    if (step.empty()) continue;
    GameObject* next = nullptr;
    // The first match is final: if two children are named A and only the second holds B, "A/B"
    // finds nothing.
    for (int i = 0; i < at->childCount() && !next; ++i) {
      GameObject* c = at->GetChild(i);
      if (c && !c->destroyPending() && c->name() == step) next = c;
    }
    at = next;
  }
  return at;
}

GameObject* UiLookup::FindUnderCanvas(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (first.empty()) return nullptr;
  for (Canvas* c : Canvas::All()) {
    GameObject* root = c->gameObject();
    if (!c->isPresent() || !root || !root->isPresent() || root->name() != first) continue;
    // A miss here moves on to the next canvas of the same name.
    if (GameObject* found = Find(root, rest)) return found;
  }
  return nullptr;
}

std::string UiLookup::PathOf(const GameObject* obj) {
  const GameObject* top = obj;
  int steps = 0;
  for (; top && top->parent() && !top->GetComponent<Canvas>(); top = top->parent()) ++steps;
  std::string path;
  // Climbs afresh for each step to write the top first: for C in A/B/C, i runs 2, 1, 0 and gives
  // A, B, C.
  for (int i = steps; i >= 0; --i) {
    const GameObject* at = obj;
    for (int k = 0; k < i; ++k) at = at->parent();
    path += '/';
    path += at->name();
  }
  return obj ? path : std::string();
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
