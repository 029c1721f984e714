/*
 * Holds the one set of progression ports that the program shares and supplies defaults for the
 * gaps. Installing passes through Fill, which replaces null members, so readers of
 * progressionPorts can call a port without checking it. Several defaults forward to the ports of
 * lower floors, looked up at each call.
 */
#include "progression/ports.h"

#include "engine/core/log.h"
#include "field/ports.h"
#include "foundation/ports.h"
#include "line/ports.h"
#include "progression/default_ports.h"

namespace shamble {

namespace {

// One fallback object exists per pair of types, created on the first call and shared by later
// installations.
template <class Port, class Default>
Port* OrDefault(Port* port) {
  static Default fallback;
  return port ? port : &fallback;
}

// A new member of ProgressionPorts needs a line here, or it stays null.
void Fill(ProgressionPorts& p, const ProgressionPorts& ports) {
  p.hud = OrDefault<ScoreHudPort, DefaultScoreHudPort>(ports.hud);
  p.screens = OrDefault<ProgressionScreensPort, DefaultProgressionScreensPort>(ports.screens);
  p.analytics = OrDefault<RunAnalyticsPort, DefaultRunAnalyticsPort>(ports.analytics);
  p.social = OrDefault<SocialPort, DefaultSocialPort>(ports.social);
  p.services = OrDefault<ProgressionServicesPort, DefaultProgressionServicesPort>(ports.services);
  p.zombieCycle = OrDefault<ZombieCyclePort, DefaultZombieCyclePort>(ports.zombieCycle);
  p.timedScreens = OrDefault<TimedRewardsScreensPort, DefaultTimedRewardsScreensPort>(ports.timedScreens);
  p.reminders = OrDefault<RemindersPort, DefaultRemindersPort>(ports.reminders);
  p.minerAds = OrDefault<MinerAdsPort, DefaultMinerAdsPort>(ports.minerAds);
}

// Built on first use with the defaults already in place, so reading before any installation works.
ProgressionPorts& Installed() {
  static ProgressionPorts ports = [] {
    ProgressionPorts p;
    Fill(p, {});
    return p;
  }();
  return ports;
}

}  // namespace

bool DefaultProgressionScreensPort::IsTutorialCompleted() {
  return foundationPorts().screens->IsTutorialCompleted();
}

bool DefaultProgressionScreensPort::PassedTutorial(const std::string& step) {
  return fieldPorts().screens->PassedTutorial(step);
}

void DefaultProgressionServicesPort::TrackEvent(const std::string& event, const Params& params) {
  // The services' event takes one parameter; the rest wait for the analytics floor.
  if (!params.empty()) foundationPorts().services->TrackEvent(event, params[0].first, params[0].second);
}

void DefaultProgressionServicesPort::IncrementAchievementProgress(const char* kind, int amount) {
  linePorts().analytics->IncrementAchievementProgress(kind, amount);
}

bool DefaultTimedRewardsScreensPort::HasActivePopup() {
  return foundationPorts().screens->HasActivePopup();
}

// Asks the installed screens port, so a real one answers even while this default is in use.
bool DefaultTimedRewardsScreensPort::PassedZombieCycleTutorial() {
  return Installed().screens->IsTutorialCompleted();
}

bool DefaultTimedRewardsScreensPort::PassedDailyLoginTutorial() {
  return Installed().screens->IsTutorialCompleted();
}

void DefaultMinerAdsPort::ShowCoinMinerAd(AdZones zone) {
  engine::Log::Info(std::string("[Advertising] No video to show for ") + AdZoneName(zone));
}

const ProgressionPorts& progressionPorts() {
  return Installed();
}

// Replaces the whole set: a null member goes back to its default and does not keep the port
// installed before.
void InstallProgressionPorts(const ProgressionPorts& ports) {
  Fill(Installed(), ports);
}

// The initializer copies the current set before the body overwrites it.
ScopedProgressionPorts::ScopedProgressionPorts(const ProgressionPorts& ports) : previous_(Installed()) {
  InstallProgressionPorts(ports);
}

// The saved set is already filled, so plain assignment is enough. Nested scopes must end in
// reverse order to restore correctly.
ScopedProgressionPorts::~ScopedProgressionPorts() {
  Installed() = previous_;
}

}  // namespace shamble
