/*
 * Supplies the default brain stock, read from the save at each call, or 0 while the save manager
 * is unavailable.
 */
#include "field/airstrike/air_strike_hooks.h"

#include "foundation/save/save_manager.h"

namespace shamble {

AirStrikeHooks::AirStrikeHooks() {
  BrainPowerups = [] {
    if (!SaveManager::Initialized() || SaveManager::Quitting()) return 0;
    SaveManager* save = SaveManager::Instance();
    return save ? static_cast<int>(save->GetIntSaveData("BrainPowerups", 0)) : 0;
  };
}

}  // namespace shamble
