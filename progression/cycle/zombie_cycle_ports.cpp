/*
 * Forwards questions about the featured character and store status to the static manager,
 * converting enums to and from int; without an initialized SaveManager the status is 0.
 */
#include "progression/cycle/zombie_cycle_ports.h"

#include "foundation/save/save_manager.h"
#include "progression/cycle/zombie_cycle_manager.h"

namespace shamble {

bool GameZombieCyclePort::IsCurrentZombieCharacter(Characters character) {
  return ZombieCycle_Manager::IsCurrentZombieCharacter(static_cast<int>(character));
}

int ZombieCycleRosterPort::GetZombieStatus(Characters c) {
  if (!SaveManager::Initialized()) return 0;
  return static_cast<int>(ZombieCycle_Manager::GetZombieStatus(CharacterName(c)));
}

}  // namespace shamble
