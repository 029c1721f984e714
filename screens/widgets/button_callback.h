// A screen-link button: a click on its object's button sends `screenLink` to the game's button
// router (one frame later with `delay`).
#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace shamble {

class ButtonCallback : public engine::Component {
 public:
  // --- authored ---
  // The router key; an empty link does nothing.
  std::string screenLink;
  // Wait one frame before sending.
  bool delay = false;

  // Creation: listens to the button on the same object.
  void Awake() override;
  // Destroyed: stops listening.
  void OnDestroy() override;
  // Copying a live object: the same link.
  engine::Component* CloneTo(engine::GameObject& copy) const override;

 private:
  void OnClick();
  engine::Sequence Send(std::string link, bool wait);
  engine::Event<>::Id clickId_ = 0;
};

}  // namespace shamble
