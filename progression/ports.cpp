#include "progression/ports.h"

#include "field/field_hooks.h"
#include "foundation/core/neighbours.h"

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
  return neighbours().screens.IsTutorialCompleted();
}

bool DefaultProgressionScreensPort::PassedTutorial(const std::string& step) {
  return fieldHooks().PassedTutorial(step);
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
