// The acts manager's threat routines: armed humans of each kind (burst, then single spawns on the
// kind's cooldown), enemy lines and air strikes, driven by the timers and flags the act change sets.
// Not built yet: each routine ends at once.
#include "field/acts/acts_manager.h"

namespace shamble {

engine::Sequence ActsManager::ArmedHumanRoutine(ArmedHumanType) {
  co_return;
}

engine::Sequence ActsManager::EnemyLineRoutine() {
  co_return;
}

engine::Sequence ActsManager::AirStrikeRoutine() {
  co_return;
}

}  // namespace shamble
