#include "services/game_services_port.h"

#include "services/ads/ad_mediation_manager.h"
#include "services/ads/ad_zone_manager.h"
#include "services/purchasing/purchasing_client.h"
#include "services/purchasing/purchasing_manager.h"

namespace shamble {

void GameServicesPort::CheckforProductUpdates() {
  if (PurchasingClient* client = PurchasingClient::Instance()) client->CheckforProductUpdates();
  // The billing library exists from here on: the ad wrapper keeps the store's products.
  AdMediationManager::ListenToBilling();
}

void GameServicesPort::RestorePurchases() {
  // The client first: it takes the restored purchases the store sends back.
  PurchasingClient::Instance();
  if (PurchasingManager* billing = PurchasingManager::Instance()) billing->RestorePurchases();
}

void GameServicesPort::AdMediationInit() {
  AdMediationManager::Init();
}

void GameServicesPort::AdZoneOnInit() {
  if (AdZoneManager* zones = AdZoneManager::Instance()) zones->OnInit();
}

void GameServicesPort::AdZoneOnSaveDataInitialize() {
  if (AdZoneManager* zones = AdZoneManager::Instance()) zones->onSaveDataInitialize();
}

}  // namespace shamble
