/*
 * Passes each call on to the manager that does the work and keeps no state of its own. Managers
 * reached through Instance() are tested for null, so a call to an absent one does nothing; the ad
 * mediation and the analytics are called statically.
 */
#include "services/game_services_port.h"

#include "services/ads/ad_mediation_manager.h"
#include "services/ads/ad_zone_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/notifications/notification_manager.h"
#include "services/notifications/push_notification_manager.h"
#include "services/purchasing/purchasing_client.h"
#include "services/purchasing/purchasing_manager.h"
#include "services/social/social_manager.h"

namespace shamble {

// The ad wrapper starts listening even when there is no purchasing client, because that step is
// outside the null test. It comes second, after the client has been asked for the products.
void GameServicesPort::CheckforProductUpdates() {
  if (PurchasingClient* client = PurchasingClient::Instance()) client->CheckforProductUpdates();
  // The billing library exists from here on: the ad wrapper keeps the store's products.
  AdMediationManager::ListenToBilling();
}

// The client is fetched only for the effect of Instance(), so its result is dropped. The restore
// itself depends on the billing manager alone.
void GameServicesPort::RestorePurchases() {
  // The client first: it takes the restored purchases the store sends back.
  PurchasingClient::Instance();
  if (PurchasingManager* billing = PurchasingManager::Instance()) billing->RestorePurchases();
}

void GameServicesPort::InitializeNotifications() {
  if (NotificationManager* notifications = NotificationManager::Instance()) notifications->InitializeNotifications();
}

void GameServicesPort::PushNotificationsOnGameInit() {
  if (PushNotificationManager* reminders = PushNotificationManager::Instance()) reminders->OnGameInit();
}

void GameServicesPort::StartAuthentication() {
  if (SocialManager* social = SocialManager::Instance()) social->StartAuthentication();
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

// Uses the overload for a single pair, so the event carries exactly one parameter, with a text
// value.
void GameServicesPort::TrackEvent(const std::string& event, const std::string& key,
                                  const std::string& value) {
  AnalyticsManager::TrackEvent(event, key, value);
}

}  // namespace shamble
