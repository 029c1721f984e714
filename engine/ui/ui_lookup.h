// Finding UI objects: by slash path under a root, by tag, by component among active descendants.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class RectTransform;

class UiLookup {
 public:
  // The object at "A/B/C" under `root` (names of active or inactive children, first match per step);
  // nullptr when any step is missing. An empty path is the root itself.
  static GameObject* Find(GameObject* root, std::string_view path);
  // The object at "/Canvas/A/B": the first step names the object of a canvas alive (drawn or not,
  // lowest sorting order first), the rest is a path under it as Find takes it; nullptr when any step
  // is missing.
  static GameObject* FindUnderCanvas(std::string_view path);
  // A UI element's path from its canvas's object ("/UICanvas/NotchPosition/Header").
  static std::string PathOf(const GameObject* obj);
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
