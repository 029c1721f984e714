/*
 * Holds the process-wide port table, which starts out pointing at this file's own default objects,
 * and the few default answers that reach the foundation's managers.
 */
#include "foundation/default_ports.h"

#include "engine/core/engine.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/roster/shared_types.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"

namespace shamble {

void DefaultProgressionPort::RefreshInformation() {
  EventManager::TriggerEvent("CheckForDailyLogin");
}

void DefaultProgressionPort::DailyLoginInit() {
  // Both results are dropped on purpose: Instance() finds or creates the manager, and that effect
  // is what is wanted here.
  SaveManager::Instance();
  TimeManager::Instance();
}

void DefaultProgressionPort::LoadCoinAmount() {
  if (SaveManager* save = SaveManager::Instance()) save->GetIntSaveData("Coins", 0);
}

void DefaultProgressionPort::RefreshCoinDoubleInfo() {
  if (SaveManager* save = SaveManager::Instance()) save->GetBoolSaveData("CoinDoubler", false);
}

namespace {

DefaultProgressionPort defaultProgression;
DefaultScreensPort defaultScreens;
DefaultServicesPort defaultServices;
FoundationPorts installed{&defaultProgression, &defaultScreens, &defaultServices};

}  // namespace

const FoundationPorts& foundationPorts() {
  return installed;
}

void InstallFoundationPorts(const FoundationPorts& ports) {
  // A null entry selects the default, so the table never holds a null port and installing an empty
  // table restores all defaults. Only the pointer is kept, so an installed port must outlive its
  // use.
  installed.progression = ports.progression ? ports.progression : &defaultProgression;
  installed.screens = ports.screens ? ports.screens : &defaultScreens;
  installed.services = ports.services ? ports.services : &defaultServices;
}

}  // namespace shamble
