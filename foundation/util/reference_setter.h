// Registers an object in a shared registry while this component is enabled: `objectRef` when it is
// set, else the scene object that carries the component.
#pragma once
#include "engine/core/object.h"
#include "foundation/util/external_reference.h"

namespace shamble {

class ReferenceSetter : public engine::Component {
 public:
  engine::Ref<engine::Object> objectRef;
  // The shared record, as Resources::Load or Resources::Put hands it out (it outlives the scene).
  ExternalReference* externalReference = nullptr;

  // On enabling (and on the object's activation): adds the object to the registry.
  void OnEnable() override;
  // On disabling, deactivation or destruction: removes the object it added.
  void OnDisable() override;

 private:
  engine::Ref<engine::Object> registered_;
};

}  // namespace shamble
