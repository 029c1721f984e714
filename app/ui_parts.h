// The interface templates' building blocks: an element placed under its parent by anchors, position
// and size, a stretched one, a plain image and a white-by-default label that takes no touch.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace shamble::ui_parts {

inline engine::RectTransform* Rect(engine::GameObject& parent, const std::string& name,
                                   engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                   engine::Vector2 position, engine::Vector2 size) {
  auto* r = engine::GameObject::Create(name, &parent)->AddComponent<engine::RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

// Both anchors at one point.
inline engine::RectTransform* Rect(engine::GameObject& parent, const std::string& name,
                                   engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  return Rect(parent, name, anchor, anchor, position, size);
}

inline engine::RectTransform* Stretched(engine::GameObject& parent, const std::string& name) {
  return Rect(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

inline engine::Image* Panel(engine::RectTransform* r, engine::Color c) {
  auto* img = r->gameObject()->AddComponent<engine::Image>();
  img->setColor(c);
  return img;
}

inline engine::TextLabel* Label(engine::RectTransform* r, const std::string& text, float size,
                                engine::Color c = {1, 1, 1, 1}) {
  auto* label = r->gameObject()->AddComponent<engine::TextLabel>();
  label->setText(text);
  label->setFontSize(size);
  label->setColor(c);
  label->setRaycastTarget(false);
  return label;
}

}  // namespace shamble::ui_parts
