#include "foundation/default_ports.h"

#include "engine/core/engine.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/roster/shared_types.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"

namespace shamble {

namespace {

// The zombie of the cycle's save keys, and one int list per roster member: store status, upgrade level
// and eight mission slots. Only the Civilian is owned on a fresh save.
void RegisterZombieCycleKeys() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  save->ForceSetSaveData("ZombieCycle_Index", -1);
  save->ForceSetSaveData("ZombieCycle_CurrentZombie", -1);
  save->ForceSetSaveDataLong("ZombieCycle_StartTime", 0);
  save->ForceSetSaveData("ZombieCycle_DialogDisplayed", false);
  save->ForceSetSaveData("ZombieCyclePermission_Triggered", false);
  GameManager* hub = GameManager::Instance();
  CharactersDataObject* roster =
      hub && hub->characterDataObject ? hub->characterDataObject : CharactersDataObject::Load();
  if (!roster) return;
  roster->Initialize();
  for (Characters c : roster->CharactersList()) {
    bool civilian = c == Characters::Civilian;
    auto list = std::make_shared<std::vector<std::int32_t>>(10, 0);
    (*list)[0] =
        civilian ? static_cast<int>(ZombieStatus::AVAILABLE) : static_cast<int>(ZombieStatus::NOT_PURCHASED);
    (*list)[1] = civilian ? 1 : 0;
    save->ForceSetListSaveData(CharacterName(c), list);
  }
}

}  // namespace

void DefaultProgressionPort::RefreshInformation() {
  EventManager::TriggerEvent("CheckForDailyLogin");
}

void DefaultProgressionPort::DailyLoginInit() {
  SaveManager::Instance();
  TimeManager::Instance();
}

void DefaultProgressionPort::ZombieCycleOnSaveDataInitialize() {
  RegisterZombieCycleKeys();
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
  installed.progression = ports.progression ? ports.progression : &defaultProgression;
  installed.screens = ports.screens ? ports.screens : &defaultScreens;
  installed.services = ports.services ? ports.services : &defaultServices;
}

}  // namespace shamble
