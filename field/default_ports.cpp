/*
 * Holds the table of ports the field calls through, filled with the defaults until others are
 * installed, so callers can use a port without a null check. The one default with logic here reads
 * the brain stock from the save.
 */
#include "field/default_ports.h"

#include "foundation/save/save_manager.h"

namespace shamble {

int DefaultFieldProgressionPort::BrainPowerups() {
  // Before the save is up, or while it shuts down, the stock reads as 0 and the instance is not
  // requested.
  if (!SaveManager::Initialized() || SaveManager::Quitting()) return 0;
  SaveManager* save = SaveManager::Instance();
  return save ? static_cast<int>(save->GetIntSaveData("BrainPowerups", 0)) : 0;
}

namespace {

DefaultFieldScreensPort defaultScreens;
DefaultFieldProgressionPort defaultProgression;
DefaultFieldServicesPort defaultServices;
DefaultActsPort defaultActs;
DefaultPlayerLinePort defaultPlayer;
DefaultHumansRegistryPort defaultHumans;
DefaultAirStrikesPort defaultAirStrikes;
DefaultCopsPort defaultCops;
FieldPorts installed{&defaultScreens, &defaultProgression, &defaultServices,   &defaultActs,
                     &defaultPlayer,  &defaultHumans,      &defaultAirStrikes, &defaultCops};

}  // namespace

const FieldPorts& fieldPorts() {
  return installed;
}

// Replaces the whole table: a port left null goes back to its default, even if an earlier call had
// installed one. Only pointers are kept, so the ports must outlive their use.
void InstallFieldPorts(const FieldPorts& p) {
  installed.screens = p.screens ? p.screens : &defaultScreens;
  installed.progression = p.progression ? p.progression : &defaultProgression;
  installed.services = p.services ? p.services : &defaultServices;
  installed.acts = p.acts ? p.acts : &defaultActs;
  installed.player = p.player ? p.player : &defaultPlayer;
  installed.humans = p.humans ? p.humans : &defaultHumans;
  installed.airStrikes = p.airStrikes ? p.airStrikes : &defaultAirStrikes;
  installed.cops = p.cops ? p.cops : &defaultCops;
}

}  // namespace shamble
