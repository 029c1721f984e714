/*
 * Drives the results screen from three sides: OnEnable prepares each showing, the buttons start
 * sharing, the video or the next run, and outside events hide what has been used up. Work that
 * must wait runs in sequences on real time or on the screenshot being written. The share reward
 * listener lasts from Awake to OnDestroy, while the ad listener lasts only from the button press
 * until the ad closes.
 */
#include "screens/run/post_match_information_updater.h"

#include "engine/core/log.h"
#include "engine/ui/number_format.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/ports.h"
#include "progression/score/score_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/ports.h"

namespace shamble {

namespace {

bool TutorialCompleted() {
  return foundationPorts().screens->IsTutorialCompleted();
}

void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
  if (engine::GameObject* o = obj.get()) o->SetActive(shown);
}

}  // namespace

void PostMatchInformationUpdater::Awake() {
  // The flag keeps a second Awake from registering the listener twice.
  if (listening_) return;
  EventManager::StartListening("ShareRewardAwarded", this,
                               &PostMatchInformationUpdater::OnShareRewardAwarded);
  listening_ = true;
}

void PostMatchInformationUpdater::OnDestroy() {
  if (listening_)
    EventManager::StopListening("ShareRewardAwarded", this,
                                &PostMatchInformationUpdater::OnShareRewardAwarded);
  listening_ = false;
  // The ad callback captures this object, so it must not remain subscribed if the screen is
  // destroyed while a video is still open.
  screensPorts().ads->UnsubscribeAdClosed(this);
}

void PostMatchInformationUpdater::OnEnable() {
  UIScreenManager::SetHeaderDataImmediate();
  hasSharedThisRun = false;
  SetShown(shareButtonReward, TutorialCompleted());
  if (screensPorts().banners->ActiveChallengeProgress() >= 1.0f)
    StartSequence(QueueBannerLater());
  else
    EventManager::TriggerEvent("CheckRatingsPossibility");
  screensPorts().giveaway->RollGiveaway(false);
}

engine::Sequence PostMatchInformationUpdater::QueueBannerLater() {
  co_await engine::WaitRealSeconds(kBannerDelay);
  screensPorts().banners->QueueChallengeBanner();
}

void PostMatchInformationUpdater::PlayStinger() {
  screensPorts().sharing->TakeScreenShot(ScoreManager::GetCurScore(), ScoreManager::GetHighScore());
  if (stingerClip)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(stingerClip);
  if (engine::Animator* flash = flashAnimator.get()) flash->SetTrigger("Flash");
  ShowWatchButton();
}

void PostMatchInformationUpdater::ShowWatchButton() {
  SetShown(watchAdButton, TutorialCompleted());
}

std::string PostMatchInformationUpdater::ShareDescription(int score) {
  char digits[engine::NumberFormat::kMaxN0];
  engine::NumberFormat::N0(digits, sizeof digits, score);
  return LanguageData::GetLocalizedString("SHARE_DESC_ANDROID", {digits});
}

void PostMatchInformationUpdater::Share() {
  StartSequence(ShareSequence());
}

engine::Sequence PostMatchInformationUpdater::ShareSequence() {
  SetShown(fade, true);
  // Sharing waits for the picture to be written; the fade stays up until the share call has
  // returned.
  co_await screensPorts().sharing->WriteScreenshot();
  const std::string title = LanguageData::GetLocalizedString("GAME_NAME");
  const std::string description = ShareDescription(ScoreManager::GetCurScore());
  std::string error;
  // A failed share leaves hasSharedThisRun untouched, so a later successful try still counts as
  // the first.
  if (!screensPorts().sharing->Share(title, description, error)) {
    engine::Log::Error("[PostMatchInformationUpdater] Share failed: " + error);
    SetShown(fade, false);
    co_return;
  }
  // Only the first successful share of a showing sets the return flag. A second one still shares
  // but does not set it again; OnEnable clears the state for the next showing.
  if (!hasSharedThisRun) GameManager::IsReturningFromShare(true);
  hasSharedThisRun = true;
  SetShown(fade, false);
}

void PostMatchInformationUpdater::OnShareRewardAwarded() {
  engine::GameObject* badge = shareButtonReward.get();
  // Nothing to do when the badge is already hidden, as it is before the tutorial is completed.
  if (badge && badge->activeSelf() && isActiveAndEnabled()) StartSequence(HideRewardLater());
}

engine::Sequence PostMatchInformationUpdater::HideRewardLater() {
  co_await engine::WaitRealSeconds(kRewardBadgeDelay);
  SetShown(shareButtonReward, false);
}

void PostMatchInformationUpdater::WatchAdForCoins() {
  // Subscribed before the video is requested, so even a close reported during that call reaches
  // AdFinished.
  screensPorts().ads->SubscribeAdClosed(this, [this] { AdFinished(); });
  foundationPorts().screens->WatchVideoForCurrency(true);
}

void PostMatchInformationUpdater::AdFinished() {
  // Runs on the close alone and does not look at whether coins were paid.
  SetShown(watchAdButton, false);
  screensPorts().ads->UnsubscribeAdClosed(this);
}

void PostMatchInformationUpdater::Continue() {
  EventManager::TriggerEvent("UpdateCurrency");
  if (GameManager* hub = GameManager::Instance()) hub->onButtonPressed("RestartGame");
}

}  // namespace shamble
