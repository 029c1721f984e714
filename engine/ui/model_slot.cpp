/*
 * Hangs a model under the slot's object and tells, by walking up the model's parents, whether it
 * is still there.
 */
#include "engine/ui/model_slot.h"

namespace engine {

GameObject* ModelSlot::Hold(GameObject* model) {
  model_ = model;
  if (!model) return nullptr;
  // The slot's own object cannot become its own child, so it leaves the slot empty.
  if (model == gameObject()) {
    model_.reset();
    return nullptr;
  }
  model->SetParent(gameObject(), false);
  model->transform().setLocalPosition({0, 0, 0});
  model->transform().setLocalRotation(Quaternion::identity());
  return model;
}

bool ModelSlot::holding() const {
  GameObject* m = model_.get();
  if (!m) return false;
  for (const GameObject* p = m->parent(); p; p = p->parent())
    if (p == gameObject()) return true;
  return false;
}

Component* ModelSlot::CloneTo(GameObject& copy) const {
  auto* slot = copy.AddComponent<ModelSlot>();
  slot->cullingMask = cullingMask;
  slot->viewHeight = viewHeight;
  // Still refers to the source's model until RemapClonedReferences maps it.
  slot->model_ = model_;
  return slot;
}

void ModelSlot::RemapClonedReferences(const CloneMap& map) {
  model_ = map.Map(model_);
}

}  // namespace engine
