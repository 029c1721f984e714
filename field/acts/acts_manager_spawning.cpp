// The acts manager's spawning schedule: civilians, the initial humans, the living background, coins,
// power-ups and sand castles. Not built yet: each routine ends at once and each attempt does nothing,
// so a run has its act clock and no spawns until this file is filled.
#include "field/acts/acts_manager.h"

namespace shamble {

void ActsManager::CreateLivingBackground() {}

engine::Sequence ActsManager::SpawnInitialHumans() {
  co_return;
}

void ActsManager::ClearHumans() {}

bool ActsManager::SpawnNormalHuman() {
  return true;
}

bool ActsManager::CanSpawnDuringTutorial(const HumanoidPool&, bool) const {
  return true;
}

engine::Sequence ActsManager::CivilianRoutine() {
  co_return;
}

engine::Sequence ActsManager::CoinRoutine() {
  co_return;
}

engine::Sequence ActsManager::PowerupRoutine() {
  co_return;
}

engine::Sequence ActsManager::SandCastleRoutine() {
  co_return;
}

}  // namespace shamble
