/*
 * Passes port calls on to the TutorialManager or to the current overlay's popup, both looked up
 * afresh on each call. When the target is absent, reports do nothing and the questions about popup
 * and progress answer true, so the caller is not held up.
 */
#include "screens/tutorial/tutorial_ports.h"

#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/tutorial_popup.h"
#include "screens/tutorial/tutorial_screen.h"

namespace shamble {

namespace {

TutorialManager* Manager() {
  return TutorialManager::Instance();
}

TutorialPopup* Popup() {
  TutorialScreen* overlay = TutorialScreen::current.get();
  return overlay ? overlay->popup.get() : nullptr;
}

}  // namespace

bool TutorialLinePort::TutorialEvent(const char* event) {
  TutorialManager* m = Manager();
  // The null test comes first because Event takes a string_view, which cannot be built from a null
  // pointer.
  return m && event && m->Event(event);
}
void TutorialLinePort::TutorialZombieCollected() {
  if (TutorialManager* m = Manager()) m->ZombieCollected();
}
bool TutorialLinePort::TutorialPopupReady() {
  TutorialPopup* p = Popup();
  return !p || p->Ready();
}
bool TutorialLinePort::TutorialPopupFinished() {
  TutorialPopup* p = Popup();
  return !p || p->Finished();
}
void TutorialLinePort::TutorialPopupDismiss() {
  if (TutorialPopup* p = Popup()) p->Dismiss();
}
void TutorialLinePort::TutorialPlayerDeath() {
  if (TutorialManager* m = Manager()) m->PlayerDeath();
}

bool TutorialFieldScreensPort::PassedTutorial(const std::string& step) {
  TutorialManager* m = Manager();
  // Without a manager the gate is open.
  return !m || m->PassedTutorial(step);
}

void TutorialPurchasePort::MadePurchase() {
  if (TutorialManager* m = Manager()) m->MadePurchase();
}

}  // namespace shamble
