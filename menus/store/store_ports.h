// What the store asks of parts of the game built apart from it: the rewarded-video ad zones. The
// port starts as a thin default (no video is available);
// the owner installs its real one from app/wiring.cpp, tests install doubles with ScopedStorePorts.
#pragma once
#include "foundation/roster/shared_types.h"

namespace shamble {

// The ad zones and the rewarded video for coins.
class StoreAdsPort {
 public:
  virtual ~StoreAdsPort() = default;
  // AdZoneManager.IsAdAvailable: a rewarded video of the zone can be shown now (within its caps).
  virtual bool IsAdAvailable(AdZones zone) = 0;
  // UIScreenManager.WatchVideoForCurrency: shows the zone's rewarded video; its reward pays the coins.
  virtual void WatchVideoForCurrency(AdZones zone) = 0;
};

// No ad network: no video is ever available, and a show request only logs.
class DefaultStoreAdsPort : public StoreAdsPort {
 public:
  bool IsAdAvailable(AdZones) override { return false; }
  void WatchVideoForCurrency(AdZones zone) override;
};

struct StorePorts {
  StoreAdsPort* ads = nullptr;
};

// The installed ports; a member never installed is its default.
const StorePorts& storePorts();
// Installs every member given; members left null get their defaults.
void InstallStorePorts(const StorePorts& ports);

// Installs ports for a scope (tests) and puts the former ones back when it goes.
class ScopedStorePorts {
 public:
  explicit ScopedStorePorts(const StorePorts& ports) : saved_(storePorts()) { InstallStorePorts(ports); }
  ~ScopedStorePorts() { InstallStorePorts(saved_); }
  ScopedStorePorts(const ScopedStorePorts&) = delete;
  ScopedStorePorts& operator=(const ScopedStorePorts&) = delete;

 private:
  StorePorts saved_;
};

}  // namespace shamble
