/*
 * Stands between the game and the ad SDK. Init hooks up the callbacks, applies the saved consent
 * and starts the session; most requests do nothing until the SDK reports that session as started.
 * A rewarded show sets a flag that the close or failure callback clears, so one video is under way
 * at a time. All state is static, and the callbacks reach it through a helper struct.
 */
#include "services/ads/ad_mediation_manager.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/shown_text.h"
#include "foundation/common/logging.h"
#include "foundation/save/save_manager.h"
#include "services/ads/ad_zone_manager.h"
#include "services/ads/advertising.h"
#include "services/purchasing/purchasing_manager.h"

namespace shamble {

namespace {

constexpr const char* kName = "AdMediationManager";

engine::AdMediationSdk& Sdk() {
  return *engine::AdMediationSdk::getInstance();
}

AdZoneManager* Zones() {
  return AdZoneManager::Instance();
}

// Gives no value when the zone manager is missing or knows no id for the zone; callers hand that
// on to the SDK as it is.
std::optional<std::string> ZoneId(AdZones zone) {
  AdZoneManager* zones = Zones();
  const std::string* id = zones ? zones->FindZoneID(zone) : nullptr;
  if (!id) return std::nullopt;
  return *id;
}

// A fresh engine (tests) is a new start of the game.
[[maybe_unused]] const bool kResetHook = [] {
  // The state is static and would otherwise carry over from one engine to the next.
  engine::Engine::resetting().Add([] { AdMediationManager::Reset(); });
  return true;
}();

}  // namespace

// The SDK's eight callbacks, on the main thread.
struct AdMediationCallbacksAccess {
  // Opens the gate that the preload, show and info calls check, then has the zone manager preload
  // its videos.
  static void SessionStart() {
    AdMediationManager::sessionStarted_ = true;
    if (AdZoneManager* zones = Zones()) zones->PreloadVideos();
  }
  static void LoginError(engine::AdSessionError error) {
    Logging::Log(Logging::Level::Warning, kName,
                 std::string("Session login error: ") + engine::AdSessionErrorName(error));
  }
  static void Availability(bool available, const std::string&, const std::string&) {
    AdMediationManager::OnAdAvailablityResponse().Invoke(available);
  }
  static void WillClose() {
    // The flag is cleared before anyone is told, so a listener that asks for another video at once
    // is not turned away.
    AdMediationManager::showUnderWay_ = false;
    Advertising::AdClosed();
    AdMediationManager::OnAdWillClose().Invoke();
  }
  static void FailedToDisplay() {
    // A failed show ends the same way as a closed one; if the flag stayed set, every later show
    // would be ignored.
    AdMediationManager::showUnderWay_ = false;
    Advertising::AdFailed();
    AdMediationManager::OnAdFailedToDisplay().Invoke();
  }
  static void RewardedCompleted(const engine::RewardedAdInfo& record) {
    // Only told on: the reward is paid when the video closes.
    AdMediationManager::OnRewardedAdCompletedWithObject().Invoke(record);
  }
  static void Configuration(const engine::AdConfiguration& configuration) {
    AdMediationManager::gameConfiguration_ = configuration;
  }
  static void GDPRRequested() { AdMediationManager::shouldTriggerGDPR_ = true; }

  static void ProductsReceived(const std::vector<MarketProduct>& products) {
    auto& list = AdMediationManager::receivedProducts_;
    // Each delivery replaces the previous list instead of adding to it.
    list.clear();
    for (const MarketProduct& p : products) {
      if (p.ProductIdentifier().empty()) continue;
      bool known = false;
      // For a repeated identifier the first entry wins; the later ones are dropped.
      for (const auto& r : list) known = known || r.productId == p.ProductIdentifier();
      if (known) continue;
      list.push_back({p.ProductIdentifier(), p.Price(), p.PriceLocale().empty() ? "USD" : p.PriceLocale()});
    }
  }
};

engine::Event<>& AdMediationManager::OnAdWillClose() {
  // A local static is made at first use, so the event exists however early another part of the
  // program subscribes.
  static engine::Event<> e;
  return e;
}
engine::Event<>& AdMediationManager::OnAdFailedToDisplay() {
  static engine::Event<> e;
  return e;
}
engine::Event<bool>& AdMediationManager::OnAdAvailablityResponse() {
  static engine::Event<bool> e;
  return e;
}
engine::Event<const engine::RewardedAdInfo&>& AdMediationManager::OnRewardedAdCompletedWithObject() {
  static engine::Event<const engine::RewardedAdInfo&> e;
  return e;
}

// Clears flags, configuration and products; the four events keep their listeners.
void AdMediationManager::Reset() {
  sessionStarted_ = shouldTriggerGDPR_ = showUnderWay_ = consentApplied_ = false;
  gameConfiguration_.clear();
  receivedProducts_.clear();
}

void AdMediationManager::Init() {
  // Both flags are cleared before the SDK is touched, so a start reported from here on is not
  // wiped out.
  sessionStarted_ = false;
  showUnderWay_ = false;
  using A = AdMediationCallbacksAccess;
  engine::AdMediationCallbacks callbacks;
  callbacks.SessionStartReceived = &A::SessionStart;
  callbacks.SessionLoginError = &A::LoginError;
  callbacks.AdAvailabilityResponse = &A::Availability;
  callbacks.AdWillClose = &A::WillClose;
  callbacks.AdFailedToDisplay = &A::FailedToDisplay;
  callbacks.RewardedAdCompleted = &A::RewardedCompleted;
  callbacks.GameConfigurationReceived = &A::Configuration;
  callbacks.GDPRConsentRequested = &A::GDPRRequested;
  // The callbacks go in before the session starts, or its start could be reported to nobody and
  // the gated calls would stay closed.
  Sdk().SetCallbacks(callbacks);
  // The billing library is not made here: made before the purchasing client listens, it would hand
  // the purchases it delivers again at its set-up to nobody.
  if (PurchasingManager::Initialized()) ListenToBilling();
  // The consent the player gave at an earlier start, once the save is there to say so.
  consentApplied_ = false;
  SaveManager* save = SaveManager::Instance();
  // With the save already loaded the consent is applied now, ahead of the session start; otherwise
  // it waits for the load event.
  if (save && save->dataLoadedFlag()) {
    ApplySavedConsent();
  } else {
    // The flag's address serves only as the listener's owner tag. Removing by it first keeps a
    // second Init from subscribing twice.
    SaveManager::onDataLoaded.RemoveAll(&consentApplied_);
    SaveManager::onDataLoaded.Add([] { ApplySavedConsent(); }, &consentApplied_);
  }
  if (!sessionStarted_) Sdk().StartSession();
}

// Can be called repeatedly: the old listeners, tagged with the product list's address, are removed
// before new ones are added. Until purchasing is initialized it does nothing, so it has to be
// called again after that.
void AdMediationManager::ListenToBilling() {
  if (!PurchasingManager::Initialized()) return;
  PurchasingManager* billing = PurchasingManager::Instance();
  if (!billing) return;
  billing->OnProductsReceived.RemoveAll(&receivedProducts_);
  billing->OnTransactionFailed.RemoveAll(&receivedProducts_);
  billing->OnProductsReceived.Add(&AdMediationCallbacksAccess::ProductsReceived, &receivedProducts_);
  billing->OnTransactionFailed.Add([](const std::string&, const std::string&, int) {}, &receivedProducts_);
}

void AdMediationManager::ApplySavedConsent() {
  // Init clears this flag, so the consent is handled at most once per Init.
  if (consentApplied_) return;
  SaveManager* save = SaveManager::Instance();
  // Leaving before the flag is set lets a later call try again once the save has loaded.
  if (!save || !save->dataLoadedFlag()) return;
  consentApplied_ = true;
  SaveManager::onDataLoaded.RemoveAll(&consentApplied_);
  // Only an accepted consent is ever saved; any other value tells the SDK nothing.
  if (save->GetIntSaveData("GDPRState", -1) == static_cast<int>(engine::AdGDPRState::CONSENT_GIVEN))
    Sdk().SetGDPRState(engine::AdGDPRState::CONSENT_GIVEN);
}

void AdMediationManager::ShowLifeSaverAd() {
  ShowRewarded(AdZones::SAVE_ME);
}

void AdMediationManager::ShowCurrencyRewardAd(bool results) {
  ShowRewarded(results ? AdZones::PREMIUM_RESULTS : AdZones::PREMIUM);
}

void AdMediationManager::ShowCoinMinerAd(AdZones minerAdZone) {
  ShowRewarded(minerAdZone);
}

// The common path of the rewarded shows. It ends in one of three ways: ignored while another video
// is under way, failed at once without a session or an available ad, or handed to the SDK, whose
// callbacks then report the end.
void AdMediationManager::ShowRewarded(AdZones zone) {
  // A second tap while a video is on its way would arm a second reward for one video.
  if (showUnderWay_) {
    engine::Log::Info(std::string("[AdMediationManager] A video is already under way; the show of ") +
                      AdZoneName(zone) + " is ignored");
    return;
  }
  // Another chance to pass on the consent before a video is shown, in case it has not been applied
  // yet.
  ApplySavedConsent();
  Advertising::AdShow();
  AdZoneManager* zones = Zones();
  // The zone is recorded before the checks, so it is already set when a failure is reported below.
  if (zones) zones->SetCurrentAdZone(zone);
  // Without a zone manager there is no cap to ask about, and the session alone decides.
  if (!sessionStarted_ || (zones && !zones->IsAdAvailable(zone))) {
    engine::Log::Info(std::string("[AdMediationManager] No video for ") + AdZoneName(zone) +
                      (sessionStarted_ ? ": its cap is reached" : ": the ad session has not started"));
    // The same two notices, in the same order, as when the SDK fails to display, so listeners need
    // not tell the cases apart. The flag is not set yet and needs no clearing.
    Advertising::AdFailed();
    OnAdFailedToDisplay().Invoke();
    return;
  }
  // Set before the call: should the SDK report a failure from inside it, the callback's clearing
  // must come last, or the flag would stay set.
  showUnderWay_ = true;
  Sdk().ShowRewardedAd(ZoneId(zone));
}

void AdMediationManager::PreloadAdForZoneName(AdZones zone) {
  if (!sessionStarted_) return;
  Sdk().PreloadAd(ZoneId(zone));
}

void AdMediationManager::ShowAdForZoneName(AdZones zone) {
  if (!sessionStarted_) return;
  Sdk().ShowAd(ZoneId(zone));
}

engine::RewardedAdInfo AdMediationManager::GetRewardedInfoForZone(AdZones zone) {
  // Before the session starts the caller gets a default record, not an error.
  if (!sessionStarted_) return {};
  return Sdk().GetRewardedInfo(ZoneId(zone));
}

void AdMediationManager::ManualRegisterForPushNotifications(const std::string& gcmSenderID) {
  if (!sessionStarted_) return;
  Sdk().RegisterForPushNotifications(gcmSenderID);
}

bool AdMediationManager::IsAdAvailableForZoneID(AdZones zone) {
  // Unlike the calls above, this one asks the SDK whether or not the session has started.
  return Sdk().IsAdAvailable(ZoneId(zone));
}

void AdMediationManager::TogglePushNotificationPermissions(bool allowPermissions) {
  // The value sent is inverted: allowed goes out as 0, not allowed as 1.
  Sdk().SendCustomEvent(2, allowPermissions ? 0 : 1);
}

engine::AdGDPRState AdMediationManager::GetGDPRState() {
  return Sdk().GetGDPRState();
}

std::optional<std::string> AdMediationManager::GetGameConfigurationValue(const std::string& key) {
  auto it = gameConfiguration_.find(key);
  // A missing key gives no value, which differs from a key whose text is empty.
  if (it == gameConfiguration_.end()) return std::nullopt;
  return it->second;
}

// The default is used only for a missing key. "12" and "+12" give 12, while "12a", an empty text
// or a number too large for int give 0 and a warning.
int AdMediationManager::GetGameConfigurationValue(const std::string& key, int defaultValue) {
  auto it = gameConfiguration_.find(key);
  if (it == gameConfiguration_.end()) return defaultValue;
  const std::string& text = it->second;
  int value = 0;
  const char* end = text.data() + text.size();
  const char* begin = text.data();
  // from_chars does not accept a leading plus, so it is stepped over here.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Stopping before the end means trailing characters, so the whole text has to be a number.
  if (ec != std::errc() || ptr != end || begin == end) {
    // Kept as it has always been: 0, not the default.
    Logging::LogWarning(
        "AdMediationManager.GetGameConfigurationValue(string): Could not parse paramter with key [" +
        engine::ShownText(key) + "] value [" + engine::ShownText(text) + "].");
    return 0;
  }
  return value;
}

}  // namespace shamble
