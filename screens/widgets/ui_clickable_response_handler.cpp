/*
 * Turns swipe events into paging calls on the collection screen, listening only while enabled.
 * Each subscription made on enabling has its match on disabling, so an event added to one list
 * must be added to the other.
 */
#include "screens/widgets/ui_clickable_response_handler.h"

#include "foundation/core/event_manager.h"

namespace shamble {

void UIClickableResponseHandler::Awake() {
  if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
}

void UIClickableResponseHandler::OnEnable() {
  EventManager::StartListening("SwipeRight", this, &UIClickableResponseHandler::Previous);
  EventManager::StartListening("SwipeLeft", this, &UIClickableResponseHandler::Next);
}

void UIClickableResponseHandler::OnDisable() {
  EventManager::StopListening("SwipeRight", this, &UIClickableResponseHandler::Previous);
  EventManager::StopListening("SwipeLeft", this, &UIClickableResponseHandler::Next);
}

void UIClickableResponseHandler::Previous() {
  // An empty reference, or a component that does not offer CollectionPaging, makes the swipe do
  // nothing.
  if (auto* paging = dynamic_cast<CollectionPaging*>(collectionScript.get()))
    paging->OnPreviousCollectionSelected();
}

void UIClickableResponseHandler::Next() {
  if (auto* paging = dynamic_cast<CollectionPaging*>(collectionScript.get()))
    paging->OnNextCollectionSelected();
}

}  // namespace shamble
