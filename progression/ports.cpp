#include "progression/ports.h"

#include "progression/default_ports.h"

namespace shamble {

namespace {

template <class Port, class Default>
Port* OrDefault(Port* port) {
  static Default fallback;
  return port ? port : &fallback;
}

void Fill(ProgressionPorts& p, const ProgressionPorts& ports) {
  p.hud = OrDefault<ScoreHudPort, DefaultScoreHudPort>(ports.hud);
  p.screens = OrDefault<ProgressionScreensPort, DefaultProgressionScreensPort>(ports.screens);
  p.analytics = OrDefault<RunAnalyticsPort, DefaultRunAnalyticsPort>(ports.analytics);
  p.social = OrDefault<SocialPort, DefaultSocialPort>(ports.social);
  p.zombieCycle = OrDefault<ZombieCyclePort, DefaultZombieCyclePort>(ports.zombieCycle);
}

ProgressionPorts& Installed() {
  static ProgressionPorts ports = [] {
    ProgressionPorts p;
    Fill(p, {});
    return p;
  }();
  return ports;
}

}  // namespace

const ProgressionPorts& progressionPorts() {
  return Installed();
}

void InstallProgressionPorts(const ProgressionPorts& ports) {
  Fill(Installed(), ports);
}

}  // namespace shamble
