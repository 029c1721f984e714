// What the screens ask of the platform services above them: analytics events with typed parameters
// (the tutorial's progress), the run analytics' send when a run ends for good, and the boosts used.
// Thin defaults send nothing; app/wiring.cpp installs the services' answers, tests install doubles
// with ScopedScreensPorts.
#pragma once
#include <string_view>

#include "engine/services/analytics_service.h"

namespace shamble {

class ScreensServicesPort {
 public:
  virtual ~ScreensServicesPort() = default;
  // AnalyticsManager.TrackEvent with the parameters in order.
  virtual void TrackEvent(std::string_view name, const engine::AnalyticsParams& params) = 0;
  // GameAnalyticManager.SendStats: the player declined to continue.
  virtual void SendStats() = 0;
  // GameAnalyticManager.UsedBoost: the brain button's boost ("Brain").
  virtual void UsedBoost(std::string_view boost) = 0;
};

class DefaultScreensServicesPort : public ScreensServicesPort {
 public:
  void TrackEvent(std::string_view, const engine::AnalyticsParams&) override {}
  void SendStats() override {}
  void UsedBoost(std::string_view) override {}
};

struct ScreensPorts {
  ScreensServicesPort* services = nullptr;
};

// The installed ports (a member never installed is its default).
const ScreensPorts& screensPorts();
void InstallScreensPorts(const ScreensPorts& ports);

// Installs ports for a scope (a test) and puts back the former ones when it ends.
class ScopedScreensPorts {
 public:
  explicit ScopedScreensPorts(const ScreensPorts& ports) : saved_(screensPorts()) {
    InstallScreensPorts(ports);
  }
  ~ScopedScreensPorts() { InstallScreensPorts(saved_); }
  ScopedScreensPorts(const ScopedScreensPorts&) = delete;
  ScopedScreensPorts& operator=(const ScopedScreensPorts&) = delete;

 private:
  ScreensPorts saved_;
};

}  // namespace shamble
