// Every analytics event of the game goes through here to the engine's analytics service: a name with
// its parameters in order (one to five pairs, or a whole list the caller keeps and may refill after
// the call), or a milestone without parameters. Nothing is kept between calls. The ports at the end
// route the lower floors' events (the hub's restore, the progression's unlocks and upgrades, the store
// client's purchases, the tutorial's progress) here; app/wiring.cpp installs them.
#pragma once
#include <string>
#include <string_view>

#include "engine/services/analytics_service.h"
#include "foundation/default_ports.h"
#include "progression/default_ports.h"
#include "services/ports.h"

namespace shamble {

using AnalyticsValue = engine::AnalyticsValue;
using AnalyticsDictionary = engine::AnalyticsParams;

class AnalyticsManager {
 public:
  static void TrackEvent(std::string_view name, std::string key1, AnalyticsValue value1);
  static void TrackEvent(std::string_view name, std::string key1, AnalyticsValue value1, std::string key2,
                         AnalyticsValue value2);
  static void TrackEvent(std::string_view name, std::string key1, AnalyticsValue value1, std::string key2,
                         AnalyticsValue value2, std::string key3, AnalyticsValue value3);
  static void TrackEvent(std::string_view name, std::string key1, AnalyticsValue value1, std::string key2,
                         AnalyticsValue value2, std::string key3, AnalyticsValue value3, std::string key4,
                         AnalyticsValue value4);
  static void TrackEvent(std::string_view name, std::string key1, AnalyticsValue value1, std::string key2,
                         AnalyticsValue value2, std::string key3, AnalyticsValue value3, std::string key4,
                         AnalyticsValue value4, std::string key5, AnalyticsValue value5);
  // The caller's parameters as they are; written before the call returns.
  static void TrackEvent(std::string_view name, const AnalyticsDictionary& eventData);
  static void RegisterMilestone(std::string_view name);
};

// The store client's events (its parameters are texts).
class AnalyticsServicesPort : public ServicesAnalyticsPort {
 public:
  void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
};

// The progression's unlock and upgrade events; its achievements keep their default.
class AnalyticsProgressionPort : public DefaultProgressionServicesPort {
 public:
  void TrackEvent(const std::string& event, const Params& params) override;
};

}  // namespace shamble
