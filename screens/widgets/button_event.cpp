/*
 * Turns pointer events into animator triggers, sounds and one delayed run of the actions. A click
 * starts Fire, which clears `interactable` while it waits; the down, up and click handlers return
 * early on that flag, so it also locks out a second click. `firing_` marks the stretch in which
 * OnDisable has to stop the sequence and give the flag back.
 */
#include "screens/widgets/button_event.h"

namespace shamble {

void ButtonEvent::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
  // Fire waits for the click state, so the animation has to advance even while game time stands
  // still.
  if (engine::Animator* a = animator.get()) a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
}

void ButtonEvent::OnDisable() {
  isFocused = false;
  // (A deactivation has already ended the sequence by now; a disabled component's goes on.)
  if (firing_) {
    fireSequence_.Stop();
    firing_ = false;
    // The stopped sequence never reaches its own last line, which would have done this.
    interactable = true;
  }
}

void ButtonEvent::FireEvent() {
  onPress.Invoke();
}

void ButtonEvent::PlayAudio() {
  if (audioClips.empty()) return;
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  for (const auto& clip : audioClips) audio->PlayAudio(clip);
}

void ButtonEvent::OnPointerDown(engine::PointerEventData&) {
  if (!interactable) return;
  isFocused = true;
  if (engine::Animator* a = animator.get()) {
    // A trigger stays set until a transition uses it up; a leftover "Released" could otherwise
    // undo this press at once.
    a->ResetTrigger("Released");
    a->SetTrigger("Pressed");
  }
  PlayAudio();
}

void ButtonEvent::OnPointerUp(engine::PointerEventData&) {
  if (!interactable) return;
  isFocused = false;
  if (engine::Animator* a = animator.get()) a->SetTrigger("Released");
}

void ButtonEvent::OnPointerEnter(engine::PointerEventData&) {
  // A held pointer that slides off leaves `isFocused` set, so sliding back shows the press again,
  // while plain hovering does nothing.
  if (!isFocused) return;
  if (engine::Animator* a = animator.get()) a->SetTrigger("Pressed");
  PlayAudio();
}

void ButtonEvent::OnPointerExit(engine::PointerEventData&) {
  if (!isFocused) return;
  if (engine::Animator* a = animator.get()) a->SetTrigger("Released");
}

void ButtonEvent::OnPointerClick(engine::PointerEventData&) {
  if (!interactable) return;
  if (engine::Animator* a = animator.get()) a->SetTrigger("Clicked");
  firing_ = true;
  fireSequence_ = StartSequence(Fire());
}

engine::Sequence ButtonEvent::Fire() {
  interactable = false;
  if (animator) {
    // The actions wait for the click animation; a button whose animator is gone fires on.
    co_await engine::WaitUntil([this] {
      engine::Animator* a = animator.get();
      return !a || a->GetCurrentAnimatorStateInfo(0).shortNameHash == clickedStateHash;
    });
  }
  if (eventDelay > 0.0f) co_await engine::WaitRealSeconds(eventDelay);
  // An action may destroy the button (a dialog closing itself at once).
  const auto life = this->life();
  // Cleared before the actions run: if one of them disables this button, OnDisable then leaves the
  // sequence that is still running alone.
  firing_ = false;
  onPress.Invoke();
  if (life->alive) interactable = true;
}

// The animator is not copied; the copy's Start takes the one on its own object.
engine::Component* ButtonEvent::CloneTo(engine::GameObject& copy) const {
  auto* b = copy.AddComponent<ButtonEvent>();
  b->onPress.AddListenersOf(onPress);
  b->audioClips = audioClips;
  b->interactable = interactable;
  b->eventDelay = eventDelay;
  b->clickedStateHash = clickedStateHash;
  return b;
}

}  // namespace shamble
