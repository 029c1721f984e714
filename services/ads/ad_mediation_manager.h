// The game's side of the ad-mediation SDK: starts its session at start-up, shows and preloads the
// rewarded videos of the ad zones, passes the SDK's close and failure answers to the rewards, keeps
// the network's remote configuration, raises the flag that the SDK wants the consent question, and
// registers the device for push messages. All of it is static and runs on the main thread.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/services/ad_mediation_sdk.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class AdMediationManager {
 public:
  AdMediationManager() = delete;

  struct ReceivedProduct {
    std::string productId;
    float price = 0;
    std::string priceLocale;
  };

  // Raised after the SDK's answer has been handled; nothing in the game listens.
  static engine::Event<>& OnAdWillClose();
  static engine::Event<>& OnAdFailedToDisplay();
  static engine::Event<bool>& OnAdAvailablityResponse();
  static engine::Event<const engine::RewardedAdInfo&>& OnRewardedAdCompletedWithObject();

  // Start-up, first of the start-up handlers: the SDK's callbacks and the billing library's events,
  // then the session request. The saved consent reaches the SDK once the save has loaded.
  static void Init();
  static bool SessionStarted() { return sessionStarted_; }

  // The three rewarded shows: the reward is armed, audio paused and the loading indicator shown, the
  // zone made current, then the SDK asked. Before the session has started, or for a zone capped
  // now, the show fails at once without asking the SDK. A show while another is under way (not yet
  // closed or failed) is ignored.
  static void ShowLifeSaverAd();
  static void ShowCurrencyRewardAd(bool results);
  static void ShowCoinMinerAd(AdZones minerAdZone);
  // A show is under way: asked and neither closed nor failed.
  static bool ShowUnderWay() { return showUnderWay_; }

  // Need the session (else nothing, or an empty record).
  static void PreloadAdForZoneName(AdZones zone);
  static void ShowAdForZoneName(AdZones zone);
  static engine::RewardedAdInfo GetRewardedInfoForZone(AdZones zone);
  static void ManualRegisterForPushNotifications(const std::string& gcmSenderID);
  // The SDK's own view.
  static bool IsAdAvailableForZoneID(AdZones zone);
  static void TogglePushNotificationPermissions(bool allowPermissions);
  static engine::AdGDPRState GetGDPRState();
  // The SDK asked for the consent question since start.
  static bool ShouldTriggerGDPRDialog() { return shouldTriggerGDPR_; }

  // The network's configuration value; none when absent.
  static std::optional<std::string> GetGameConfigurationValue(const std::string& key);
  // The value as a whole number, `defaultValue` when absent, 0 (with a warning) when it does not parse.
  static int GetGameConfigurationValue(const std::string& key, int defaultValue);
  static const std::map<std::string, std::string>& GlobalProperties() { return gameConfiguration_; }
  static const std::vector<ReceivedProduct>& ReceivedProducts() { return receivedProducts_; }

  // Listens to the billing library's product answers and failed transactions, once it exists.
  static void ListenToBilling();
  // The saved consent ("GDPRState" 3) told to the SDK, once per start after the save has loaded.
  static void ApplySavedConsent();

  // Forgets the state (a fresh engine: tests).
  static void Reset();

 private:
  static void ShowRewarded(AdZones zone);
  static inline bool sessionStarted_ = false;
  static inline bool shouldTriggerGDPR_ = false;
  static inline bool showUnderWay_ = false;
  static inline bool consentApplied_ = false;
  static inline std::map<std::string, std::string> gameConfiguration_;
  static inline std::vector<ReceivedProduct> receivedProducts_;
  friend struct AdMediationCallbacksAccess;
};

}  // namespace shamble
