// Clips what is drawn below to this object's rectangle; hits outside it do not reach the children.
#pragma once
#include "engine/core/object.h"

namespace engine {

class Mask : public Component {
 public:
  // False: the mask object's own graphic is not drawn (the clip still applies).
  bool showMaskGraphic = true;

  // Copying a live object (Templates::Instantiate): the same clip.
  Component* CloneTo(GameObject& copy) const override {
    auto* m = copy.AddComponent<Mask>();
    m->showMaskGraphic = showMaskGraphic;
    return m;
  }
};

}  // namespace engine
