// Finding UI objects: by slash path under a root, by tag, by component among active descendants.
#pragma once
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class RectTransform;

class UiLookup {
 public:
  // The object at "A/B/C" under `root` (names of active or inactive children, first match per step);
  // nullptr when any step is missing. An empty path is the root itself.
  static GameObject* Find(GameObject* root, std::string_view path);
  // The rectangle of the object at the path, or nullptr when missing or without one.
  static RectTransform* GetTransform(GameObject* root, std::string_view path);
  // The first active object with the tag, or nullptr.
  static GameObject* FindWithTag(const std::string& tag);
  // The first component of type T on `obj` or its active descendants (depth first, child order).
  template <class T>
  static T* InActiveDescendants(GameObject* obj) {
    return obj ? obj->GetComponentInChildren<T>(false) : nullptr;
  }
};

}  // namespace engine
