// The platform services' answers to the foundation's calls (the services port of foundation/ports.h):
// product updates and restores reach the purchasing client and the billing library. Installed from
// app/wiring.cpp.
#pragma once
#include "foundation/default_ports.h"

namespace shamble {

class GameServicesPort : public DefaultServicesPort {
 public:
  // GameManager, when the game scene has loaded: the purchasing client fetches the store's prices.
  void CheckforProductUpdates() override;
  // The button key "RestorePurchase": the store returns what the account owns.
  void RestorePurchases() override;
  // Start-up: the notification definitions' texts, then the five reminders left afresh.
  void InitializeNotifications() override;
  void PushNotificationsOnGameInit() override;
  // The start-up scene: the player signed in to the game services.
  void StartAuthentication() override;

  // Rewarded videos: the ad network's session (first at start-up), the zone table's listener and
  // its view lists in the save.
  void AdMediationInit() override;
  void AdZoneOnInit() override;
  void AdZoneOnSaveDataInitialize() override;

  // The hub's events (a restored character): to the analytics.
  void TrackEvent(const std::string& event, const std::string& key, const std::string& value) override;
};

}  // namespace shamble
