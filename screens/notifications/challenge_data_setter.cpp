/*
 * Runs one showing of the challenge banner as a chain of sequences. RefreshInformation switches
 * the object on and starts Refresh, which fills in the labels at the end of the frame and then
 * either starts Show or closes at once. Show slides the banner in, holds it while isOnPause is set
 * or closeFlag is clear, slides it out and calls Closed. The hide methods only change those two
 * flags, which Show polls each frame. open_ keeps an opening from being reported to
 * GameNotifications twice, whether it ends in Closed or in OnDisable.
 */
#include "screens/notifications/challenge_data_setter.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/number_format.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/game_manager.h"
#include "progression/challenges/achievement_manager.h"
#include "progression/ports.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/game_notifications.h"
#include "screens/widgets/progress_bar.h"

namespace shamble {

namespace {

bool OnResultsOrCollection() {
  return UIScreenManager::IsOnResults() || UIScreenManager::IsOnZombipedia();
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* g = obj.get()) g->SetActive(on);
}

}  // namespace

bool ChallengeDataSetter::CanShow() {
  return UIScreenManager::CanShowChallenges();
}

void ChallengeDataSetter::RefreshInformation() {
  if (!progressionPorts().screens->PassedTutorial(challengeTutorial)) return;
  // A banner still sliding out makes way for this one (its close is this one's to tell).
  StopSequence(showSequence_);
  // Closed leaves the object switched off, so it is switched on again before a sequence starts on
  // it.
  gameObject()->SetActive(true);
  open_ = true;
  closeFlag = false;
  StartSequence(Refresh());
}

void ChallengeDataSetter::ShowChallengeOnPause() {
  isOnPause = true;
  RefreshInformation();
}

void ChallengeDataSetter::HideChallengeOnPause() {
  isOnPause = false;
  closeFlag = true;
}

void ChallengeDataSetter::OnForceHide() {
  isOnPause = false;
  closeFlag = true;
}

// Reads the state the animator is in at this moment, so Show sets "Show" and lets two frames pass
// before it asks. Without a playable animator the wait is 0 seconds.
float ChallengeDataSetter::ClipLength() const {
  engine::Animator* a = animator.get();
  if (!a || !a->controller() || a->layerCount() == 0) return 0.0f;
  return std::max(0.0f, a->GetCurrentAnimatorStateInfo(0).length);
}

engine::Sequence ChallengeDataSetter::Refresh() {
  co_await engine::EndOfFrame();
  const float p = AchievementManager::GetCurrentAchievementPercent();
  if (engine::TextLabel* t = descriptionText.get())
    t->setText(AchievementManager::GetCurrentAchievementText());
  if (ProgressBar* bar = progressBar.get()) bar->SetProgress(p);
  SetActive(doneHolder, false);
  SetActive(particlesHolder, false);
  SetActive(completeContainer, true);
  if (engine::TextLabel* r = rewardAmount.get()) {
    char digits[engine::NumberFormat::kMaxN0];
    engine::NumberFormat::N0(digits, sizeof digits, AchievementManager::GetCurrentAchievementRewardAmount());
    r->setText(std::string("+") + digits);
  }
  if (p >= 1.0f) {
    SetActive(doneHolder, true);
    SetActive(particlesHolder, true);
  }
  // With p = 0.6 on the results screen both tests are false and the banner closes unseen; with p =
  // 1 the first one holds.
  const bool completeOnResults = OnResultsOrCollection() && p >= 1.0f;
  const bool inPlay = !UIScreenManager::IsOnResults() && CanShow();
  if (completeOnResults || inPlay) {
    StopSequence(showSequence_);
    showSequence_ = StartSequence(Show());
    co_return;
  }
  // Nothing to show here: the banner closes at once, so the queue goes on.
  isOnPause = false;
  // IsPanelAnimating reads both flags, so they return to idle before Closed lets the queue look
  // for its next request.
  closeFlag = true;
  Closed();
}

engine::Sequence ChallengeDataSetter::Show() {
  if (engine::Animator* a = animator.get()) a->SetBool("Show", true);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  co_await engine::WaitRealSeconds(ClipLength());
  const float p = AchievementManager::GetCurrentAchievementPercent();
  if (OnResultsOrCollection() && p >= 1.0f) {
    // The hold below now lasts until HideChallengeOnPause or OnForceHide clears the flag.
    isOnPause = true;
    if (GameManager* hub = GameManager::Initialized() ? GameManager::Instance() : nullptr)
      hub->onButtonPressed("Challenges");
  }
  if (p == 1.0f && completeClip)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(completeClip);
  timer_ = kHoldSeconds;
  while (isOnPause || !closeFlag) {
    co_await engine::NextFrame();
    // Unscaled time keeps the timer going while the game stands still. At zero it only sets
    // closeFlag; isOnPause can still keep the banner in.
    timer_ = std::max(0.0f, timer_ - engine::Time::unscaledDeltaTime());
    if (timer_ <= 0.0f) closeFlag = true;
  }
  if (engine::Animator* a = animator.get()) a->SetBool("Show", false);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  co_await engine::WaitRealSeconds(ClipLength());
  showSequence_ = engine::SequenceHandle();
  Closed();
}

// open_ is cleared before the object is switched off, so OnDisable finds nothing left to report.
void ChallengeDataSetter::Closed() {
  const bool wasOpen = open_;
  open_ = false;
  if (wasOpen) GameNotifications::NotificationClosed();
  // Last: switching the banner off ends the sequence that runs this.
  gameObject()->SetActive(false);
}

void ChallengeDataSetter::OnDisable() {
  if (!open_) return;
  open_ = false;
  isOnPause = false;
  closeFlag = true;
  showSequence_ = engine::SequenceHandle();
  GameNotifications::NotificationClosed();
}

}  // namespace shamble
