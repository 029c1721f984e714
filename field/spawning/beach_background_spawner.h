// Places one copy of an authored piece of scenery under its object when the scene starts.
#pragma once
#include <string>

#include "engine/core/object.h"

namespace shamble {

class BeachBackgroundSpawner : public engine::Component {
 public:
  // The name of the scenery template.
  std::string sceneryTemplate;

 protected:
  // First frame: one copy of the template as a child; an empty or unknown name places nothing.
  void Start() override;
};

}  // namespace shamble
