/*
 * Carries one rewarded video from its start to its payout, with awardReward_ as the state the
 * steps share. AdShow sets the flag; then either AdClosed pays through onRewardRecieved and runs
 * the waiting callbacks, or AdFailed clears the flag and drops them. The reward type chooses the
 * payer: coins, the revive, or the single PostMinerAd callback.
 */
#include "services/ads/advertising.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/ports.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "progression/score/score_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "services/ads/ad_zone_manager.h"
#include "services/ports.h"

namespace shamble {

namespace {

// The initialiser runs during static initialisation and hooks Reset to the engine's reset event;
// the variable itself is never read.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] { Advertising::Reset(); });
  return true;
}();

std::string ActiveScreenName() {
  engine::GameObject* screen = UIScreenManager::ActiveScreen();
  return screen ? screen->name() : std::string("none");
}

void PayCoins(int amount) {
  SaveManager* save = SaveManager::Instance();
  if (!save || amount <= 0) return;
  // The balance grows first; the header's roll-out then counts it in and tells "UpdateCurrency".
  Currency::Add(*save, Currency::kCoins, amount, "videos");
  ScoreManager::LoadCoinAmount();
  save->SaveData();
  foundationPorts().screens->onCoinPresentation(amount, engine::Vector3{}, false);
}

void PayCallback(int amount) {
  // Taken out first: the callback may set a new one for its next video.
  std::function<void(int)> pending = std::move(Advertising::PostMinerAd);
  Advertising::PostMinerAd = nullptr;
  if (pending) pending(amount);
}

}  // namespace

void Advertising::Reset() {
  awardReward_ = false;
  onAdClosed_.clear();
  PostMinerAd = nullptr;
}

void Advertising::AddOnAdClosed(const void* owner, std::function<void()> callback) {
  // Removing first keeps one entry per owner and moves an owner that adds again to the end of the
  // order. An empty callback therefore just unregisters the owner.
  RemoveOnAdClosed(owner);
  if (callback) onAdClosed_.push_back({owner, std::move(callback)});
}

void Advertising::RemoveOnAdClosed(const void* owner) {
  std::erase_if(onAdClosed_, [owner](const ClosedCallback& c) { return c.owner == owner; });
}

void Advertising::PauseAudio() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PauseAllAudio(true);
}

void Advertising::UnPauseAudio() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PauseAllAudio(false);
}

void Advertising::AdShow() {
  awardReward_ = true;
  PauseAudio();
  servicesPorts().screens->ShowLoadingIndicator();
}

void Advertising::AdClosed() {
  UnPauseAudio();
  servicesPorts().screens->HideLoadingIndicator();
  // Paid whether or not the network saw the video to its end: only a display failure cancels it.
  if (awardReward_) onRewardRecieved("", 0);
  if (onAdClosed_.empty()) return;
  // The list is moved out before the loop, so a callback can add or remove entries without
  // disturbing the iteration. What it adds waits for the next video.
  std::vector<ClosedCallback> callbacks = std::move(onAdClosed_);
  onAdClosed_.clear();
  for (auto& c : callbacks)
    if (c.call) c.call();
}

void Advertising::AdFailed() {
  // Disarmed first, so a close answer that comes after the failure pays nothing.
  awardReward_ = false;
  UnPauseAudio();
  servicesPorts().screens->HideLoadingIndicator();
  OkDialogText box;
  box.titleKey = "NO_VIDEOS_AVAILABLE_TITLE";
  box.textKey = "NO_VIDEOS_AVAILABLE_DESC";
  box.buttonKey = "OKAY";
  box.title = TextLocalizer::GetLocalizedString(box.titleKey);
  box.text = TextLocalizer::GetLocalizedString(box.textKey);
  box.button = TextLocalizer::GetLocalizedString(box.buttonKey);
  box.aboveHeader = false;
  servicesPorts().screens->ShowOkDialog(box);
  onAdClosed_.clear();
  // Dropped too: left pending, a later video of its kind would call back a screen that asked long
  // ago. Every caller sets it again right before its own video.
  PostMinerAd = nullptr;
}

void Advertising::onRewardRecieved(std::string rewardType, int rewardAmount) {
  // Keeps a repeated close from paying again: once a payout has finished, nothing more is paid
  // until AdShow arms the flag.
  if (!awardReward_) return;
  AdZoneManager* zones = AdZoneManager::Instance();
  // The zone is read at payout, not when the video starts, so currentZone must still name the zone
  // of the video being closed. The arguments count only when the table's rewards are off or there
  // is no zone manager.
  if (zones && zones->UseAdZoneRewards()) {
    const AdZones zone = zones->GetCurrentAdZone();
    const std::string* type = zones->GetRewardTypeForZone(zone);
    rewardType = type ? *type : std::string();
    rewardAmount = zones->GetRewardAmountForZone(zone);
  }
  if (rewardType == "Currency") {
    PayCoins(rewardAmount);
  } else if (rewardType == "Life_Saver") {
    UIScreenManager::onSaveVideoRewarded();
  } else if (rewardType == "CoinMiner" || rewardType == "Giveaway" || rewardType == "Skip Upgrade") {
    // These three kinds share one callback slot, so the amount goes to whichever callback was set
    // last. A "Giveaway" row with a rewardAmount of 3 calls it with 3.
    PayCallback(rewardAmount);
  } else {
    engine::Log::Warning("[Advertising] Nothing pays a reward of type \"" + rewardType + "\"");
  }
  // Raised even when no payer matched the type. AdZoneManager records the view against the zone's
  // cap on this event.
  EventManager::TriggerEvent("RewardedAdCompleted");
  awardReward_ = false;
  servicesPorts().analytics->TrackEvent("WatchedAd", {{"RewardType", rewardType},
                                                      {"RewardAmount", std::to_string(rewardAmount)},
                                                      {"Screen", ActiveScreenName()}});
}

}  // namespace shamble
