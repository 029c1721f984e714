// One rewarded video's life as game effects: the reward is armed when the video is shown, the zone's
// reward paid when it closes (coins, the revive of a dead run, or the pending reward callback of the
// miner, the giveaway or the upgrade skip), and cancelled when it cannot be shown, with the box that
// no video is available. Static; main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace shamble {

class Advertising {
 public:
  Advertising() = delete;

  // The one pending reward callback: set just before a show by the coin miner, the giveaway and the
  // upgrade skip; called with the reward amount when a reward of their kinds is paid, then cleared.
  static inline std::function<void(int)> PostMinerAd;

  // Close callbacks, run in the order added when a video closes (after its reward), then dropped; a
  // display failure drops them uncalled. Each owner has at most one: adding again replaces it.
  static void AddOnAdClosed(const void* owner, std::function<void()> callback);
  static void RemoveOnAdClosed(const void* owner);
  static std::size_t PendingOnAdClosed() { return onAdClosed_.size(); }

  // The reward is armed (a video was shown and has neither paid nor failed).
  static bool RewardArmed() { return awardReward_; }

  // Before the SDK is asked to show: arm the reward, pause all audio, show the loading indicator.
  static void AdShow();
  // The SDK's "ad will close": audio and indicator back, the armed reward paid, the close callbacks.
  static void AdClosed();
  // The SDK's "ad failed to display" (or a show refused before asking it): disarmed, audio and
  // indicator back, the no-video box, close callbacks and the pending reward callback dropped.
  static void AdFailed();
  // Pays the reward when armed: with the zone table's rewards, its type and amount for the current
  // zone replace the ones given. Then "RewardedAdCompleted", disarm, and "WatchedAd".
  static void onRewardRecieved(std::string rewardType, int rewardAmount);

  static void PauseAudio();
  static void UnPauseAudio();

  // Forgets the state (a fresh engine: tests).
  static void Reset();

 private:
  struct ClosedCallback {
    const void* owner;
    std::function<void()> call;
  };
  static inline bool awardReward_ = false;
  static inline std::vector<ClosedCallback> onAdClosed_;
};

}  // namespace shamble
