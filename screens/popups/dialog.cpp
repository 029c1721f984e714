/*
 * Takes one popup through its life. Show scales the content in and puts the popup on the
 * PopupManager's stack; Close scales it out, and Cleanup takes it off the stack and destroys it.
 * phase_ guards the steps: Show works only from Created, and Cleanup does its work once even if
 * several shrinks end.
 */
#include "screens/popups/dialog.h"

#include "engine/ui/tween.h"
#include "foundation/core/event_manager.h"
#include "screens/popups/popup_manager.h"

namespace shamble {

void Dialog::Awake() {
  if (shouldAnimate)
    if (engine::GameObject* c = Content.get()) c->transform().setLocalScale(engine::Vector3::zero());
}

void Dialog::Show() {
  if (phase_ != Phase::Created) return;
  if (stingerClip)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(stingerClip);
  gameObject()->SetActive(true);
  phase_ = Phase::Opening;
  engine::GameObject* content = Content.get();
  if (shouldAnimate && content) {
    engine::Tween::Scale(content, engine::Vector3::one(), AnimDuration)
        .setEase(engine::Ease::BackOut)
        .setIgnoreTimeScale(shouldUpdate);
    // With the default AnimDuration of 0.5, "DialogOpen" comes 0.6 real seconds after Show, just
    // after a real-time scale-in has ended.
    StartSequence(AnnounceOpen(AnimDuration + 0.1f));
  } else {
    if (content) content->transform().setLocalScale(engine::Vector3::one());
    phase_ = Phase::Open;
    EventManager::TriggerEvent("DialogOpen");
  }
  if (PopupManager* popups = PopupManager::Instance()) popups->HandlePopupWillOpen(this);
}

engine::Sequence Dialog::AnnounceOpen(float realSeconds) {
  co_await engine::WaitRealSeconds(realSeconds);
  // A Close during the wait has already moved the phase on, and it must not go back to Open.
  if (phase_ == Phase::Opening) phase_ = Phase::Open;
  EventManager::TriggerEvent("DialogOpen");
}

void Dialog::Close() {
  if (phase_ == Phase::Closed) return;
  engine::GameObject* content = Content.get();
  if (!shouldAnimate || !content || !gameObject()->activeInHierarchy()) {
    Cleanup();
    return;
  }
  phase_ = Phase::Closing;
  // A second Close while shrinking starts a second shrink; the first to end cleans up.
  engine::Tween::Scale(content, engine::Vector3::zero(), kCloseDuration)
      .setEase(engine::Ease::Flash)
      .setIgnoreTimeScale(true)
      .setOnComplete([self = engine::Ref<Dialog>(this)] {
        // The reference is empty if the popup was destroyed during the shrink, for example with
        // its scene.
        if (Dialog* d = self.get()) d->Cleanup();
      });
}

void Dialog::Cleanup() {
  if (phase_ == Phase::Closed) return;
  // Set before the events go out, so a handler that calls Close again returns at once.
  phase_ = Phase::Closed;
  EventManager::TriggerEvent("CloseDialog");
  // Removed at the end of the frame: the popup manager still reaches it below.
  engine::Object::Destroy(gameObject());
  if (PopupManager* popups = PopupManager::Instance()) popups->HandlePopupWillClose(this);
  EventManager::TriggerEvent("CleanupDialog");
}

}  // namespace shamble
