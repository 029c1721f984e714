/*
 * Runs the countdown as a small state machine around timer: StartIntro sets it, Update drains it,
 * and at zero either the animation or HiddenWait takes over. Both paths meet in OnGo, which raises
 * "CountdownComplete". OnEnable resets everything first and may leave StartIntro to a tutorial
 * callback.
 */
#include "screens/run/intro_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports.h"
#include "line/ports.h"
#include "screens/notifications/game_notifications.h"
#include "screens/tutorial/tutorial_manager.h"

namespace shamble {

// At most one of the two results is above zero. Delay 1 and countdown 3 give 6.25 - 4 = 2.25, so
// the clip starts at 2.25 with no wait; delay 4 and countdown 3 give -0.75, so it starts at 0
// after 0.75 s.
IntroScreen::SoundStart IntroScreen::SoundTiming(float delaySeconds, float countdownSeconds) {
  const float d = kSoundMark - (delaySeconds + countdownSeconds);
  return {std::max(0.0f, d), std::fabs(std::min(0.0f, d))};
}

void IntroScreen::ShowChildren(bool on) {
  engine::GameObject* panel = gameObject();
  for (int i = 0; i < panel->childCount(); ++i) panel->GetChild(i)->SetActive(on);
}

void IntroScreen::OnEnable() {
  // Zero means idle to Update, so nothing counts down while the tutorial holds the intro.
  timer = 0.0f;
  StopAllSequences();
  if (auto* animator = GetComponent<engine::Animator>()) animator->setEnabled(false);
  ShowChildren(false);
  // A tutorial step that takes "Intro" holds the countdown: it starts when the tutorial's current
  // step is done.
  if (linePorts().tutorial->TutorialEvent("Intro")) {
    if (TutorialManager* tutorial = TutorialManager::Instance())
      tutorial->stepDoneAction.push_back([self = engine::Ref<IntroScreen>(this)] {
        // The callback can run after this screen was destroyed or switched off, hence the Ref and
        // the active check.
        if (IntroScreen* intro = self.get(); intro && intro->isActiveAndEnabled()) intro->StartIntro();
      });
    return;
  }
  StartIntro();
}

void IntroScreen::PlaySound() {
  engine::AudioSource* s = source.get();
  if (!s || !s->clip()) {
    if (!toldNoSound_) engine::Log::Warning("[IntroScreen] no countdown sound; the countdown runs silent");
    toldNoSound_ = true;
    return;
  }
  const SoundStart start = SoundTiming(delayTime, countdownLength);
  s->Stop();
  s->setPitch(kSoundPitch);
  s->setTime(start.position);
  if (start.delay > 0.0f)
    s->PlayDelayed(start.delay, engine::AudioClock::Real);
  else
    s->Play();
}

void IntroScreen::StartIntro() {
  PlaySound();
  GameNotifications::AddMessage(std::string(), GameNotificationType::CHALLENGE);
  // Must be above zero, since Update would otherwise return early and never start the countdown.
  timer = delayTime;
  bShowNumbers = !foundationPorts().screens->OnFirstTutorial();
  if (!bShowNumbers) ShowChildren(false);
}

void IntroScreen::Update() {
  if (timer <= 0.0f) return;
  timer -= engine::Time::unscaledDeltaTime();
  if (timer > 0.0f) return;
  // Exactly zero makes the next Update return at once, so the steps below run once per start.
  timer = 0.0f;
  auto* animator = GetComponent<engine::Animator>();
  // A controller without a state has no clip whose end could call OnGo.
  const bool hasClip = animator && animator->controller() && animator->layerCount() > 0 &&
                       !animator->currentStateName(0).empty();
  if (bShowNumbers && hasClip) {
    ShowChildren(true);
    animator->setEnabled(true);
    return;  // the clip's end calls OnGo
  }
  if (bShowNumbers && !toldNoAnimator_) {
    engine::Log::Warning("[IntroScreen] no countdown animation; the countdown ends after its length");
    toldNoAnimator_ = true;
  }
  StartSequence(HiddenWait());
}

engine::Sequence IntroScreen::HiddenWait() {
  co_await engine::WaitSeconds(countdownLength);
  OnGo();
}

void IntroScreen::OnGo() {
  EventManager::TriggerEvent("CountdownComplete");
}

bool IntroScreen::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName != "OnGo") return false;
  OnGo();
  return true;
}

}  // namespace shamble
