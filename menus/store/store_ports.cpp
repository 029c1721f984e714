/*
 * Keeps the single set of store ports, whose ads pointer is never null, so callers use it without
 * a check.
 */
#include "menus/store/store_ports.h"

#include <string>

#include "engine/core/log.h"

namespace shamble {

namespace {

DefaultStoreAdsPort defaultAds;
StorePorts installed{&defaultAds};

}  // namespace

void DefaultStoreAdsPort::WatchVideoForCurrency(AdZones zone) {
  engine::Log::Info(std::string("[StoreScreen] no rewarded video of ") + AdZoneName(zone) + " can be shown");
}

const StorePorts& storePorts() {
  return installed;
}

void InstallStorePorts(const StorePorts& ports) {
  // Only the pointer is kept, so a given port must outlive its installation.
  installed.ads = ports.ads ? ports.ads : &defaultAds;
}

}  // namespace shamble
