/*
 * Keeps one port pointer that starts at a built-in logging port; installing swaps it without
 * taking ownership, so an installed port must outlive its stay there.
 */
#include "screens/rewarded_video_port.h"

#include <string>

#include "engine/core/log.h"

namespace shamble {

namespace {
DefaultRewardedVideoPort defaultPort;
RewardedVideoPort* installed = &defaultPort;
}  // namespace

void DefaultRewardedVideoPort::ShowCoinMinerAd(AdZones zone, Reward) {
  engine::Log::Info(std::string("[Advertising] No ad service: no video for zone ") + AdZoneName(zone));
}

RewardedVideoPort& rewardedVideoPort() {
  return *installed;
}

void InstallRewardedVideoPort(RewardedVideoPort* port) {
  installed = port ? port : &defaultPort;
}

}  // namespace shamble
