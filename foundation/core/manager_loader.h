// In the first scene: frame pacing, the roster, the coin state (the save manager's first use), and
// the splash scene.
#pragma once
#include "engine/core/object.h"
#include "foundation/roster/characters_data_object.h"

namespace shamble {

class ManagerLoader : public engine::Component {
 public:
  CharactersDataObject* characterDataObject = nullptr;

 protected:
  // Creation: 60 frames a second, no vertical sync, the screen never sleeps, the roster built.
  void Awake() override;
  // Start: coins and coin doubler read (bringing up the save manager), then "Splash" loaded.
  void Start() override;
};

}  // namespace shamble
