// Registers an object in a shared registry while this component is enabled: `objectRef` when it is
// set, else the scene object that carries the component.
#pragma once
#include <memory>

#include "engine/object.h"
#include "foundation/external_reference.h"

namespace shamble {

class ReferenceSetter : public engine::Component {
 public:
  engine::Ref<engine::Object> objectRef;
  std::shared_ptr<ExternalReference> externalReference;

  // On enabling (and on the object's activation): adds the object to the registry.
  void OnEnable() override;
  // On disabling, deactivation or destruction: removes the object it added.
  void OnDisable() override;

 private:
  engine::Ref<engine::Object> registered_;
};

}  // namespace shamble
