// On the main screen: while it shows, the game cameras are off and game time stands still.
#pragma once
#include "engine/core/object.h"
#include "foundation/util/external_reference.h"

namespace shamble {

class DisableGame : public engine::Component {
 public:
  // The registry of the game's cameras (filled by their ReferenceSetter components).
  ExternalReference* cameraRegistry = nullptr;

  // true: cameras on and game time resumed; false: cameras off and game time paused.
  void Enable(bool enable);
};

}  // namespace shamble
