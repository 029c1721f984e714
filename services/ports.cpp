/*
 * Holds the one set of installed ports and the logging defaults behind it. Readers go through
 * servicesPorts() and owners replace the set through InstallServicesPorts(), which fills gaps with
 * the defaults so that no member is ever null. The set stores plain pointers and owns nothing, so
 * an installed port must outlive its installation.
 */
#include "services/ports.h"

#include "engine/core/log.h"

namespace shamble {

namespace {

DefaultPurchaseScreensPort defaultScreens;
DefaultPurchaseTutorialPort defaultTutorial;
DefaultServicesAnalyticsPort defaultAnalytics;
DefaultStoreCollectionPort defaultCollection;

// A function-local static, built on the first call and already pointing at the defaults, so the
// ports can be used before anything is installed.
ServicesPorts& Installed() {
  static ServicesPorts ports{&defaultScreens, &defaultTutorial, &defaultAnalytics, &defaultCollection};
  return ports;
}

}  // namespace

void DefaultPurchaseScreensPort::ShowLoadingIndicator() {
  engine::Log::Info("[LoadingIndicator] Show");
}
void DefaultPurchaseScreensPort::HideLoadingIndicator() {
  engine::Log::Info("[LoadingIndicator] Hide");
}
void DefaultPurchaseScreensPort::ShowOkDialog(const OkDialogText& d) {
  engine::Log::Info("[PopupManager] OK dialog \"" + d.titleKey + "\": " + d.title + " / " + d.text);
}
void DefaultPurchaseScreensPort::CloseAllPopups() {
  engine::Log::Info("[PopupManager] Close all popups");
}

void DefaultPurchaseTutorialPort::MadePurchase() {
  engine::Log::Info("[TutorialManager] Made a purchase");
}

// Overrides the base version, which would forward to TrackEvent, so that the log tells milestones
// from events.
void DefaultServicesAnalyticsPort::RegisterMilestone(const std::string& milestone) {
  engine::Log::Info("[Analytics] milestone " + milestone);
}

void DefaultServicesAnalyticsPort::TrackEvent(const std::string& eventName,
                                              const AnalyticsParameters& parameters) {
  // Builds one line in parameter order: event "buy" with id=7 gives "[Analytics] buy id=7".
  std::string line = "[Analytics] " + eventName;
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  engine::Log::Info(line);
}

engine::Sequence DefaultStoreCollectionPort::PurchaseZombieThroughStore(Characters character) {
  engine::Log::Info(std::string("[ZombieCollectionScreen] Store purchase of ") + CharacterName(character));
  // The co_return makes this function a coroutine, which ends without waiting for a frame.
  co_return;
}

const ServicesPorts& servicesPorts() {
  return Installed();
}

// Replaces the whole set, not just the members given: passing only screens puts tutorial,
// analytics and collection back to their defaults.
void InstallServicesPorts(const ServicesPorts& p) {
  ServicesPorts& in = Installed();
  in.screens = p.screens ? p.screens : &defaultScreens;
  in.tutorial = p.tutorial ? p.tutorial : &defaultTutorial;
  in.analytics = p.analytics ? p.analytics : &defaultAnalytics;
  in.collection = p.collection ? p.collection : &defaultCollection;
}

}  // namespace shamble
