// On the main screen: while it shows, the game cameras are off and game time stands still.
#pragma once
#include "engine/core/object.h"
#include "foundation/util/external_reference.h"

namespace shamble {

class DisableGame : public engine::Component {
 public:
  // The registry of the game's cameras (filled by their ReferenceSetter components).
  ExternalReference* cameraRegistry = nullptr;

  // Skips the pause of the next enabling once.
  bool ignoreOnce = false;

  // true: cameras on and game time resumed; false: cameras off and game time paused.
  void Enable(bool enable);
  // Shown (the screen manager activates the main screen): the game stops, unless ignoreOnce.
  void OnEnable() override;
  // Left (or destroyed): the game goes on.
  void OnDisable() override;
};

}  // namespace shamble
