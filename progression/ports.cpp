#include "progression/ports.h"

namespace shamble {

namespace {

ProgressionPorts Defaults() {
  static HudPort hud;
  static ScreensPort screens;
  static RunAnalyticsPort analytics;
  static SocialPort social;
  static ProgressPort progress;
  return {&hud, &screens, &analytics, &social, &progress};
}

}  // namespace

ProgressionPorts& ProgressionPorts::Get() {
  static ProgressionPorts ports = Defaults();
  return ports;
}

void ProgressionPorts::Install(const ProgressionPorts& ports) {
  ProgressionPorts& p = Get();
  if (ports.hud) p.hud = ports.hud;
  if (ports.screens) p.screens = ports.screens;
  if (ports.analytics) p.analytics = ports.analytics;
  if (ports.social) p.social = ports.social;
  if (ports.progress) p.progress = ports.progress;
}

void ProgressionPorts::Reset() {
  Get() = Defaults();
}

}  // namespace shamble
