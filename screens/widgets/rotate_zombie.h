// On an interface element over a shown zombie model: a horizontal drag spins the model (dragging right
// turns it left), letting go turns it back to its neutral facing, and a plain tap sends a screen link
// to the button router. The model turns on real time.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace shamble {

class RotateZombie : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerClickHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
 public:
  // --- authored ---
  engine::Ref<engine::GameObject> target;
  // How fast the model turns towards the wanted rotation (share of the way per second).
  float speed = 5.0f;
  // The router key sent on a tap ("" sends nothing).
  std::string screenLink;

  // The wanted rotation: all zero (none) until the first drag.
  engine::Quaternion targetRotation{0, 0, 0, 0};
  // A press began that has not turned into a drag.
  bool doCallback = false;

  bool HasTarget() const;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData&) override {}
  // Each frame: the model turns towards the wanted rotation, once there is one.
  void Update() override;
  Component* CloneTo(engine::GameObject& copy) const override;
  void RemapClonedReferences(const engine::CloneMap& map) override;
};

}  // namespace shamble
