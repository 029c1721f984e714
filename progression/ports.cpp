#include "progression/ports.h"

#include "field/ports.h"
#include "foundation/ports.h"
#include "line/ports.h"

namespace shamble {

namespace {

DefaultProgressionScreensPort defaultScreens;
DefaultProgressionServicesPort defaultServices;
ProgressionPorts installed{&defaultScreens, &defaultServices};

ProgressionPorts WithDefaults(const ProgressionPorts& p) {
  return {p.screens ? p.screens : &defaultScreens, p.services ? p.services : &defaultServices};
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

const ProgressionPorts& progressionPorts() {
  return installed;
}

void InstallProgressionPorts(const ProgressionPorts& ports) {
  installed = WithDefaults(ports);
}

ScopedProgressionPorts::ScopedProgressionPorts(const ProgressionPorts& ports) : previous_(installed) {
  InstallProgressionPorts(ports);
}

ScopedProgressionPorts::~ScopedProgressionPorts() {
  installed = previous_;
}

}  // namespace shamble
