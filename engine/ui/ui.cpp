/*
 * Works out a rectangle's size from its parent's, recursively up the tree, and passes local scale
 * straight through to the transform.
 */
#include "engine/ui/ui.h"

namespace engine {

Vector2 RectTransform::rectSize() const {
  const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!parentRect) return sizeDelta;
  Vector2 p = parentRect->rectSize();
  // Anchors 0 to 1 in a 1080-wide parent with sizeDelta.x -80 give 1000.
  return {p.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vector3 RectTransform::localScale() const {
  return transform().localScale();
}

void RectTransform::setLocalScale(const Vector3& s) {
  transform().setLocalScale(s);
}

}  // namespace engine
