// The collection screen's responder on its swipe area: it keeps whether a finger holds the area and
// pages the collections on the bus events "SwipeRight" (previous) and "SwipeLeft" (next).
#pragma once
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "screens/widgets/ui_anim.h"

namespace shamble {

// What the collection screen offers its responder.
class CollectionPaging {
 public:
  virtual ~CollectionPaging() = default;
  virtual void OnPreviousCollectionSelected() = 0;
  virtual void OnNextCollectionSelected() = 0;
};

class UIClickableResponseHandler : public UIAnim {
 public:
  // --- authored ---
  // The collection screen (a component that offers CollectionPaging).
  engine::Ref<engine::Component> collectionScript;
  engine::Ref<engine::RectTransform> rectTransform;

  bool IsFocused() const { return isFocused; }

  // Creation: takes its own rectangle.
  void Awake() override;
  // Enabled: listens for the two swipe events; disabled or destroyed: stops.
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerDown(engine::PointerEventData& e) override { isFocused = true; }
  void OnPointerUp(engine::PointerEventData& e) override { isFocused = false; }
  void OnPointerEnter(engine::PointerEventData& e) override {
    if (isFocused) OnPointerDown(e);
  }
  void OnPointerExit(engine::PointerEventData& e) override {
    if (isFocused) OnPointerUp(e);
  }

 private:
  void Previous();
  void Next();
  bool isFocused = false;
};

}  // namespace shamble
