/*
 * Turns pointer events into guarded calls of the click listeners, checking interactability at the
 * moment of the click.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Component* Button::CloneTo(GameObject& copy) const {
  auto* b = copy.AddComponent<Button>();
  b->interactable = interactable;
  b->onClick.AddListenersOf(onClick);
  return b;
}

void Button::Press() {
  if (!IsInteractable()) return;
  Engine::Guard("Button.onClick", [&] { onClick.Invoke(); });
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}
void Button::OnPointerDown(PointerEventData&) {
  // Stays false when the button cannot be pressed; disabling it later does not clear the flag, the
  // lift does.
  pressed_ = IsInteractable();
}
void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
}

}  // namespace engine
