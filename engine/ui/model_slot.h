// Where the interface shows a character model: the model's object hangs under the slot's UI object, and
// the window draws its renderers on the slot's layers (the game's "ZombieUI" mask) at the slot, in the
// canvas's order: over what the canvas drew before the slot, under what it draws after it and under
// canvases in front. Headless the slot holds its model and nothing is drawn.
#pragma once
#include "engine/core/object.h"

namespace engine {

class ModelSlot : public Component {
 public:
  // The layers drawn (bit i for layer i): renderers on other layers under the slot are left out.
  int cullingMask = -1;
  // World units of the model shown over the slot's height; the model's origin stands at the middle
  // of the slot's bottom edge.
  float viewHeight = 2.2f;

  // Puts `model` under the slot (its local pose reset) and keeps it as the slot's model; nullptr
  // empties the slot (the old model stays where it is). Returns the model.
  GameObject* Hold(GameObject* model);
  GameObject* model() const { return model_.get(); }
  // Whether the model is still there, under the slot.
  bool holding() const;

  Component* CloneTo(GameObject& copy) const override;
  void RemapClonedReferences(const CloneMap& map) override;

 private:
  Ref<GameObject> model_;
};

}  // namespace engine
