/*
 * Relays enter, exit, down and up to the UIAnim components found in Awake, and handles the click
 * itself. The enabled flag gates the click alone.
 */
#include "screens/widgets/clickable_item.h"

#include "engine/ui/event_system.h"

namespace shamble {

void ClickableItem::Awake() {
  _UIAnims.clear();
  // Held as references that are tested on each event, so a responder destroyed later is skipped.
  // One added after Awake gets no events.
  for (UIAnim* a : gameObject()->GetComponents<UIAnim>()) _UIAnims.emplace_back(a);
}

void ClickableItem::OnPointerClick(engine::PointerEventData&) {
  if (!isEnabled_) return;
  // Selecting comes first, so an action that selects another object has the last word.
  engine::EventSystem::SetSelectedGameObject(gameObject());
  OnClickedEvent.Invoke();
}

void ClickableItem::OnPointerEnter(engine::PointerEventData& e) {
  for (auto& a : _UIAnims)
    if (UIAnim* anim = a.get()) anim->OnPointerEnter(e);
}
void ClickableItem::OnPointerExit(engine::PointerEventData& e) {
  for (auto& a : _UIAnims)
    if (UIAnim* anim = a.get()) anim->OnPointerExit(e);
}
void ClickableItem::OnPointerDown(engine::PointerEventData& e) {
  for (auto& a : _UIAnims)
    if (UIAnim* anim = a.get()) anim->OnPointerDown(e);
}
void ClickableItem::OnPointerUp(engine::PointerEventData& e) {
  for (auto& a : _UIAnims)
    if (UIAnim* anim = a.get()) anim->OnPointerUp(e);
}

}  // namespace shamble
