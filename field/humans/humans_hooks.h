// What the humans ask of the parts of the play field built after them: the armed humans' registry
// (CopManager) chooses the zombie the bat-wielding human chases. Empty until that registry exists.
#pragma once
#include <functional>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace shamble {

struct HumansHooks {
  // CopManager.FindClosestZombie(position, copRule): the zombie's body object, or nullptr when there
  // is none. Left empty while there is no CopManager (the bat-wielding human then stands).
  std::function<engine::GameObject*(const engine::Vector3& position, bool copRule)> FindClosestZombie;
};

// The process-wide hook table.
HumansHooks& humansHooks();
// Puts every hook back to its empty default (tests).
void ResetHumansHooks();

}  // namespace shamble
