// A trigger box on a named layer with a tag, as the field's obstacles, limbo bars, pickups and floor
// are, for the line tests' queries and contacts.
#pragma once
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace shamble::line_test {

inline engine::GameObject* TriggerBox(engine::Vector3 at, engine::Vector3 half, const char* layer,
                                      const char* tag) {
  engine::GameObject* o = engine::GameObject::Create(tag);
  o->transform().setPosition(at);
  o->setLayer(engine::LayerMask::NameToLayer(layer));
  o->setTag(tag);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = half * 2.0f;
  return o;
}

}  // namespace shamble::line_test
