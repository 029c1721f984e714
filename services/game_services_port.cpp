#include "services/game_services_port.h"

#include "services/analytics/analytics_manager.h"
#include "services/purchasing/purchasing_client.h"
#include "services/purchasing/purchasing_manager.h"

namespace shamble {

void GameServicesPort::CheckforProductUpdates() {
  if (PurchasingClient* client = PurchasingClient::Instance()) client->CheckforProductUpdates();
}

void GameServicesPort::RestorePurchases() {
  // The client first: it takes the restored purchases the store sends back.
  PurchasingClient::Instance();
  if (PurchasingManager* billing = PurchasingManager::Instance()) billing->RestorePurchases();
}

void GameServicesPort::TrackEvent(const std::string& event, const std::string& key,
                                  const std::string& value) {
  AnalyticsManager::TrackEvent(event, key, value);
}

}  // namespace shamble
