// A pressable UI element: its click listeners run when a finger presses and lifts over it while it
// is interactable (and every canvas group above lets it be).
#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Button : public Component,
               public PointerClickHandler,
               public PointerDownHandler,
               public PointerUpHandler {
 public:
  // Add, Remove(id) and Clear (remove all) the click listeners.
  Event<> onClick;
  bool interactable = true;
  // Interactable here and under every canvas group above, and active and enabled.
  bool IsInteractable() const;
  // Held down by a finger right now.
  bool pressed() const { return pressed_; }
  // Runs the click listeners as a tap would (when interactable).
  void Press();

  // UI step, real time: a tap over the button.
  void OnPointerClick(PointerEventData& e) override;
  // UI step, real time: the finger goes down / lifts.
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  // Copying a live object (Templates::Instantiate): interactable as this one, with its click
  // listeners (a press of the copy runs what a press of this one runs).
  Component* CloneTo(GameObject& copy) const override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
