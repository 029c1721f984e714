/*
 * Keeps the single set of ports that the collection screen calls through, beginning with the
 * defaults. Installing overwrites its pointers in place, so references from menusPorts() see the
 * change; ownership is not taken, and installed ports must outlive their use.
 */
#include "menus/ports.h"

#include "engine/core/log.h"

namespace shamble {

namespace {

DefaultCollectionMinerPort defaultMiner;
DefaultCollectionCyclePort defaultCycle;
DefaultCollectionExtrasPort defaultExtras;

MenusPorts& Installed() {
  static MenusPorts ports{&defaultMiner, &defaultCycle, &defaultExtras};
  return ports;
}

}  // namespace

void DefaultCollectionExtrasPort::ShowDailyLoginPrompt() {
  engine::Log::Info("[DailyLoginManager] Show the daily login prompt");
}

const MenusPorts& menusPorts() {
  return Installed();
}

void InstallMenusPorts(const MenusPorts& p) {
  MenusPorts& in = Installed();
  in.miner = p.miner ? p.miner : &defaultMiner;
  in.cycle = p.cycle ? p.cycle : &defaultCycle;
  in.extras = p.extras ? p.extras : &defaultExtras;
}

}  // namespace shamble
