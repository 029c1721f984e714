/*
 * Carries out the steps that act on the interface: sending a message, waiting for a dialog,
 * showing a popup and highlighting a button. Each looks up the overlay and the manager when it
 * needs them and copes with either being absent. The popup and the highlight pause time in Start
 * and resume it in End under the same reason, so the two calls must stay paired. A highlight does
 * not report its own completion: the press starts the removal on the overlay, which then reports
 * the step as owner.
 */
#include "screens/tutorial/tutorial_steps.h"

#include "engine/core/log.h"
#include "engine/ui/ui_message.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/time/time_scale_manager.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/tutorial_popup.h"
#include "screens/tutorial/tutorial_screen.h"

namespace shamble {

namespace {

TutorialScreen* Overlay() {
  return TutorialScreen::current.get();
}

TutorialManager* Manager() {
  return TutorialManager::Instance();
}

// The element at `path`; a path naming nothing is logged.
engine::GameObject* Element(const std::string& path, const char* what) {
  engine::GameObject* obj = TutorialManager::FindElement(path);
  if (!obj)
    engine::Log::Warning(std::string("[TutorialManager] ") + what + ": nothing at \"" + path +
                         "\"; left out");
  return obj;
}

}  // namespace

void SendUIMessage::Start() {
  if (engine::GameObject* obj = Element(buttonPath, "message")) engine::UiMessages::Send(obj, messageName);
}

// The event manager was given `this`, so a step destroyed while still waiting must be taken off
// its lists.
WaitForDialog::~WaitForDialog() {
  Listen(false);
}

// Asking for the present state does nothing. Start can therefore run twice without a double
// registration, and the destructor adds nothing after a normal finish.
void WaitForDialog::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  for (const char* name : {"DialogOpen", "CloseDialog"}) {
    if (on)
      EventManager::StartListening(name, this, &WaitForDialog::OnDialog);
    else
      EventManager::StopListening(name, this, &WaitForDialog::OnDialog);
  }
}

void WaitForDialog::Start() {
  Listen(true);
  // Only the flag is set, so touches are swallowed without the darkening or the animator's
  // "Overlay" look.
  if (TutorialScreen* o = Overlay()) o->screenUp = true;
}

void WaitForDialog::OnDialog() {
  if (!listening_) return;
  // Listening ends before the report, so when one event follows the other only the first completes
  // the step.
  Listen(false);
  if (TutorialScreen* o = Overlay()) o->screenUp = false;
  if (TutorialManager* m = Manager()) m->DialogOpen();
}

void ShowPopupStep::Start() {
  TimeScaleManager::Pause(PauseReason::TutorialStep);
  TutorialScreen* overlay = Overlay();
  TutorialPopup* popup = overlay ? overlay->popup.get() : nullptr;
  if (!popup) {
    engine::Log::Warning("[TutorialManager] No tutorial popup in the interface; the popup step passes");
    // With no popup there is nobody to dismiss it, so the step is skipped instead of waiting.
    if (TutorialManager* m = Manager()) m->SkipStep(this);
    return;
  }
  std::vector<std::string> pages;
  pages.reserve(descriptionKeys.size());
  // The keys are turned into text when the step starts, so the pages use the language in force
  // then.
  for (const std::string& key : descriptionKeys) pages.push_back(TextLocalizer::GetLocalizedString(key));
  popup->SetText(std::move(pages));
  popup->dismissImmediate = dismissImmediate;
  if (!buttonPath.empty()) popup->SetButton(buttonPath, flipArrow);
  // Without a rewardPath there is no reward, and showRewardAtStep has no effect.
  if (!rewardPath.empty()) popup->SetReward(showRewardAtStep, rewardPath, rewardMessagePath, rewardMessage);
  popup->MovePanelDown(panelDown);
  popup->waitForInput = waitForInput;
  // Go comes last, after the popup has been given its pages and settings.
  popup->Go();
}

void ShowPopupStep::End() {
  TimeScaleManager::Resume(PauseReason::TutorialStep);
  if (buttonPath.empty())
    if (TutorialScreen* o = Overlay()) o->RemoveButton();
}

void HighlightButtonStep::Start() {
  TimeScaleManager::Pause(PauseReason::TutorialStep);
  TutorialScreen* overlay = Overlay();
  engine::GameObject* element = Element(buttonPath, "highlight");
  // `press` is null when the element or the overlay is missing, when the copy could not be made,
  // or when it has no button.
  engine::Event<>* press = element && overlay ? overlay->SetButton(element, false, this) : nullptr;
  if (!press) {
    // Nothing to press: the step passes rather than hold the game.
    if (element && overlay) {
      // Its copy's removal reports the press.
      engine::Log::Warning("[TutorialManager] highlight: \"" + buttonPath + "\" has no button; left out");
      overlay->RemoveButton();
    } else if (TutorialManager* m = Manager()) {
      // No highlight was placed, so no removal will report this step, and the manager is told
      // directly.
      m->SkipStep(this);
    }
    return;
  }
  // Captures nothing and finds the overlay at the moment of the press, so it does not depend on
  // this step still existing. The overlay comes down first; the step is reported once the
  // highlight has gone.
  press->Add([] {
    if (TutorialScreen* o = Overlay()) {
      o->Overlay(false);
      o->RemoveButton();
    }
  });
  // Raised only once there is a button to press, since the overlay swallows the touches meant for
  // everything beneath it.
  overlay->Overlay(true);
}

void HighlightButtonStep::End() {
  TimeScaleManager::Resume(PauseReason::TutorialStep);
}

}  // namespace shamble
