#include "screens/ports.h"

namespace shamble {

namespace {

DefaultScreensServicesPort defaultServices;

ScreensPorts& Installed() {
  static ScreensPorts ports{&defaultServices};
  return ports;
}

}  // namespace

const ScreensPorts& screensPorts() {
  return Installed();
}

void InstallScreensPorts(const ScreensPorts& p) {
  Installed().services = p.services ? p.services : &defaultServices;
}

}  // namespace shamble
