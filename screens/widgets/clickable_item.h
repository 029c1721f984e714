// A pressable item that hands its pointer events to the visual responders (UIAnim) on its object and
// runs `OnClickedEvent` on a click while enabled, making itself the selected object.
#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "screens/widgets/ui_anim.h"

namespace shamble {

class ClickableItem : public engine::Component,
                      public engine::PointerClickHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler {
 public:
  engine::Event<> OnClickedEvent;
  bool isEnabled() const { return isEnabled_; }
  void SetEnabled(bool enabled) { isEnabled_ = enabled; }

  // Creation: gathers the UIAnim components on the same object.
  void Awake() override;
  // UI step, real time: a click while enabled selects the item and runs its actions.
  void OnPointerClick(engine::PointerEventData& e) override;
  // UI step, real time: passed to every responder, enabled or not.
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  std::vector<engine::Ref<UIAnim>> _UIAnims;
  bool isEnabled_ = true;
};

}  // namespace shamble
