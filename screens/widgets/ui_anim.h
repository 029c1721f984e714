// Base of the visual responders a ClickableItem passes its pointer events to (scaling, tinting,
// the collection screen's focus), with a selected state.
#pragma once
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace shamble {

class UIAnim : public engine::Component {
 public:
  // --- authored ---
  float Duration = 0.25f;

  bool IsInSelectedState() const { return _IsInSelectedState; }

  // Passed on by the item on the same object, in the UI step (real time); empty here.
  virtual void OnPointerDown(engine::PointerEventData& e) {}
  virtual void OnPointerUp(engine::PointerEventData& e) {}
  virtual void OnPointerEnter(engine::PointerEventData& e) {}
  virtual void OnPointerExit(engine::PointerEventData& e) {}
  virtual void OnSelected() { _IsInSelectedState = true; }
  virtual void OnDeselected() { _IsInSelectedState = false; }

 protected:
  bool _IsInSelectedState = false;
};

}  // namespace shamble
