// The rewarded videos the screens and menus offer (the giveaway, the watch-to-skip offer): a zone's
// configured reward and the capped show path of the ad service, which calls the handler with the
// zone's reward once a video of that zone has paid. The ad service installs its own from
// app/wiring.cpp; until then the thin default shows no video and pays nothing.
#pragma once
#include <functional>

#include "foundation/roster/shared_types.h"

namespace shamble {

class RewardedVideoPort {
 public:
  using Reward = std::function<void(int amount)>;
  virtual ~RewardedVideoPort() = default;
  // AdZoneManager.GetRewardAmountForZone.
  virtual int GetRewardAmountForZone(AdZones zone) = 0;
  // Advertising.PostMinerAd := onReward, then AdMediationManager.ShowCoinMinerAd(zone).
  virtual void ShowCoinMinerAd(AdZones zone, Reward onReward) = 0;
};

// No ad service: no amount, no video (one log line per request), nothing paid.
class DefaultRewardedVideoPort : public RewardedVideoPort {
 public:
  int GetRewardAmountForZone(AdZones) override { return 0; }
  void ShowCoinMinerAd(AdZones zone, Reward) override;
};

RewardedVideoPort& rewardedVideoPort();
// nullptr puts the default back.
void InstallRewardedVideoPort(RewardedVideoPort* port);

class ScopedRewardedVideoPort {
 public:
  explicit ScopedRewardedVideoPort(RewardedVideoPort* port) : before_(&rewardedVideoPort()) {
    InstallRewardedVideoPort(port);
  }
  ~ScopedRewardedVideoPort() { InstallRewardedVideoPort(before_); }
  ScopedRewardedVideoPort(const ScopedRewardedVideoPort&) = delete;
  ScopedRewardedVideoPort& operator=(const ScopedRewardedVideoPort&) = delete;

 private:
  RewardedVideoPort* before_;
};

}  // namespace shamble
