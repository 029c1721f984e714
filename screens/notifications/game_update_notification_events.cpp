/*
 * Shows one character update at a time. UpdateInformation fills in the model, name and message,
 * switches the object on and starts Showing, which plays the sound, holds the banner, slides it
 * out and reports to GameNotifications. The "Show" state links them: OnForceHide clears it, and
 * the hold loop in Showing ends when it next tests it. open_ limits a showing to one report,
 * whether it ends in Showing or in OnDisable.
 */
#include "screens/notifications/game_update_notification_events.h"

#include <algorithm>
#include <cctype>

#include "engine/core/time.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localization/language_data.h"
#include "screens/notifications/game_notifications.h"
#include "screens/ports.h"

namespace shamble {

std::string GameUpdateNotificationEvents::NameKey(Characters character, bool human) {
  std::string key;
  NameKey(character, human, key);
  return key;
}

void GameUpdateNotificationEvents::NameKey(Characters character, bool human, std::string& out) {
  out.assign(CharacterName(character));
  // The cast to unsigned char is needed because toupper is undefined for negative char values
  // other than EOF. A CharacterName of "Alien" gives "ALIEN_TITLE", or "ALIEN_TITLE_HUMAN" for the
  // human form.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  out += "_TITLE";
  if (human) out += "_HUMAN";
}

GameUpdateNotificationEvents::GameUpdateNotificationEvents() {
  nameKey_.reserve(64);
}

void GameUpdateNotificationEvents::SetShow(bool on) {
  show_ = on;
  if (engine::Animator* a = animator.get()) a->SetBool("Show", on);
}

// show_ stands in when the animator has no controller or no "Show" parameter, so the hold and the
// queue also work for a banner without animation.
bool GameUpdateNotificationEvents::IsPanelAnimating() const {
  if (engine::Animator* a = animator.get(); a && a->controller() && a->HasParameter("Show"))
    return a->GetBool("Show");
  return show_;
}

void GameUpdateNotificationEvents::OnForceHide() {
  SetShow(false);
}

float GameUpdateNotificationEvents::ClipLength() const {
  engine::Animator* a = animator.get();
  if (!a || !a->controller() || a->layerCount() == 0) return 0.0f;
  return std::max(0.0f, a->GetCurrentAnimatorStateInfo(0).length);
}

void GameUpdateNotificationEvents::UpdateInformation(Characters character, bool human,
                                                     const std::string& message) {
  if (engine::GameObject* slot = zombiePoser.get())
    screensPorts().cards->PoseOnBanner(*slot, character, human);
  // The texts go into the labels' own storage, which keeps its room from one banner to the next.
  if (engine::TextLabel* n = zombieName.get()) {
    NameKey(character, human, nameKey_);
    if (const std::string* name = LanguageData::FindText(nameKey_))
      n->setTextView(*name);
    else
      n->setText(LanguageData::GetLocalizedString(nameKey_));  // logs the missing key and shows it
  }
  if (engine::TextLabel* d = description.get()) d->setTextView(message);
  gameObject()->SetActive(true);
  open_ = true;
  SetShow(true);
  // An earlier showing that still runs would otherwise report its close and switch the object off
  // in the middle of this one.
  StopAllSequences();
  StartSequence(Showing());
}

engine::Sequence GameUpdateNotificationEvents::Showing() {
  if (completeClip)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(completeClip);
  float hold = kHoldSeconds;
  // Counts down in unscaled time, so a stopped game does not prolong it. At 0.5 s a frame, six
  // frames use up the 3 s.
  while (hold > 0.0f && IsPanelAnimating()) {
    co_await engine::NextFrame();
    hold -= engine::Time::unscaledDeltaTime();
  }
  SetShow(false);
  // The animator gets two frames to enter the slide-out state before ClipLength reads the current
  // state's length.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  co_await engine::WaitRealSeconds(ClipLength());
  // Cleared before the object is switched off below, so that OnDisable does not report the same
  // close again.
  open_ = false;
  GameNotifications::NotificationClosed();
  gameObject()->SetActive(false);
}

void GameUpdateNotificationEvents::OnDisable() {
  show_ = false;
  if (!open_) return;
  open_ = false;
  GameNotifications::NotificationClosed();
}

}  // namespace shamble
