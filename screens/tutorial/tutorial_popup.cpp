/*
 * Shows the tutorial's text page by page and reports to the TutorialManager once it has closed. A
 * caller sets it up with SetText, then optionally SetButton and SetReward, and starts it with Go.
 * Each tap or highlighted press arrives at Dismiss, which starts PageTurn, or Close on the last
 * page. Three sequence handles keep the prompt's wait, the page turn and the close apart, so each
 * can be stopped or tested on its own.
 */
#include "screens/tutorial/tutorial_popup.h"

#include "engine/core/log.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_message.h"
#include "screens/tutorial/popup_reward_handler.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/tutorial_screen.h"
#include "screens/widgets/button_event.h"

namespace shamble {

namespace {

constexpr double kPromptWait = 1.2;

void SetHeight(engine::GameObject* obj, float height) {
  if (auto* r = obj->GetComponent<engine::RectTransform>()) {
    const engine::Vector2 size = r->sizeDelta;
    r->sizeDelta = engine::Vector2{size.x, height};
  }
}

}  // namespace

TutorialScreen* TutorialPopup::Overlay() const {
  return gameObject()->GetComponentInParent<TutorialScreen>();
}

engine::Animator* TutorialPopup::OverlayAnimator() const {
  TutorialScreen* overlay = Overlay();
  return overlay ? overlay->tutorialAnimator.get() : nullptr;
}

// Without the overlay's animator the panel's states count as reached at once.
bool TutorialPopup::OverlayLayerIn(const char* state) const {
  engine::Animator* a = OverlayAnimator();
  // Layer 1 exists only from two layers up, so the count is tested before its state is read.
  if (!a || a->layerCount() < 2) return true;
  return a->GetCurrentAnimatorStateInfo(1).IsName(state);
}

void TutorialPopup::SetScreenHits(bool on) {
  if (engine::Graphic* g = screen.get()) g->setRaycastTarget(on);
}

void TutorialPopup::ShowPrompt(bool on) {
  if (engine::Animator* a = tapToContinue.get()) {
    a->gameObject()->SetActive(on);
    if (on && a->HasParameter("Wait")) a->SetTrigger("Wait");
  }
}

// Clears the button and reward settings of the previous popup, so it must be called before
// SetButton and SetReward or their values are lost. dismissImmediate and the panel's position are
// left as they are.
void TutorialPopup::SetText(std::vector<std::string> pages) {
  descriptionIndex = 0;
  descriptions = std::move(pages);
  SetScreenHits(true);
  buttonDismiss = false;
  rewardPath.clear();
  rewardMessagePath.clear();
  rewardMessage.clear();
  rewardIndex = 0;
  ShowReward(false);
  waitForInput = true;
  SetHeight(gameObject(), 150.0f);
}

void TutorialPopup::ShowReward(bool show) {
  // The icon and its amount go together: a page without a reward shows neither over its text.
  if (engine::TextLabel* l = rewardLabel.get()) l->gameObject()->SetActive(show);
  if (engine::Image* icon = rewardIcon.get()) icon->gameObject()->SetActive(show);
}

void TutorialPopup::SetButton(const std::string& path, bool flip) {
  buttonDismiss = true;
  // Only the path is kept; the element is looked up when the last page is shown, so it need not
  // exist yet.
  buttonPath = path;
  flipArrow = flip;
}

void TutorialPopup::SetReward(int page, const std::string& path, const std::string& messagePath,
                              const std::string& message) {
  rewardIndex = page;
  rewardPath = path;
  rewardMessagePath = messagePath;
  rewardMessage = message;
  ShowReward(false);
  SetHeight(gameObject(), 185.0f);
}

void TutorialPopup::MovePanelDown(bool down) {
  if (auto* r = gameObject()->GetComponent<engine::RectTransform>()) {
    const engine::Vector2 p = r->anchoredPosition;
    r->anchoredPosition = engine::Vector2{p.x, down ? -100.0f : 60.0f};
  }
}

void TutorialPopup::Go() {
  showing_ = true;
  if (engine::GameObject* p = panel.get()) p->SetActive(true);
  // A close or page turn left from an earlier showing would otherwise go on and hide or advance
  // the new popup.
  close_.Stop();
  pageTurn_.Stop();
  ShowPage();
  if (engine::Animator* a = OverlayAnimator(); a && a->HasParameter("Panel")) a->SetBool("Panel", true);
  if (TutorialScreen* overlay = Overlay()) overlay->Overlay(true);
  wait_.Stop();
  wait_ = StartSequence(Wait());
}

bool TutorialPopup::Ready() const {
  engine::Animator* a = tapToContinue.get();
  // A prompt that is absent or hidden cannot hold up a tap, so the popup counts as ready.
  if (!a || !a->gameObject()->activeInHierarchy()) return true;
  return a->layerCount() == 0 || a->GetCurrentAnimatorStateInfo(0).IsName("Reveal");
}

bool TutorialPopup::Finished() const {
  // With 3 pages this is true from index 2. With no pages it compares 0 with -1 and is true at
  // once, so the first accepted Dismiss closes the popup.
  return descriptionIndex >= static_cast<int>(descriptions.size()) - 1;
}

void TutorialPopup::ShowPage() {
  const std::string none;
  const std::string& page = descriptionIndex >= 0 && descriptionIndex < static_cast<int>(descriptions.size())
                                ? descriptions[static_cast<std::size_t>(descriptionIndex)]
                                : none;
  if (engine::TextLabel* l = description.get()) l->setText(page);
  if (Finished() && buttonDismiss) {
    engine::GameObject* element = TutorialManager::FindElement(buttonPath);
    TutorialScreen* overlay = Overlay();
    engine::Event<>* press = element && overlay ? overlay->SetButton(element, flipArrow) : nullptr;
    if (press) {
      press->Add(
          [self = engine::Ref<TutorialPopup>(this)] {
            // The event belongs to the overlay, so the popup is reached through a Ref that is
            // tested at the time of the press.
            if (TutorialPopup* p = self.get()) p->Dismiss();
          },
          this);
    } else {
      // Nothing to press: the popup closes on a tap instead, so the tutorial never hangs.
      engine::Log::Warning("TutorialPopup: no button to highlight at \"" + buttonPath +
                           "\"; a tap closes the popup");
      buttonDismiss = false;
      if (element && overlay) overlay->RemoveButton();
    }
  }
  if (descriptionIndex == rewardIndex && !rewardPath.empty()) {
    engine::GameObject* at = TutorialManager::FindElement(rewardPath);
    const IPopupRewardHandler* handler = nullptr;
    if (at)
      for (const auto& c : at->components())
        if ((handler = dynamic_cast<const IPopupRewardHandler*>(c.get()))) break;
    if (handler) {
      const PopupReward reward = handler->GetPopupReward();
      if (engine::Image* icon = rewardIcon.get())
        icon->sprite = reward.icon ? reward.icon->sprite : std::string();
      if (engine::TextLabel* l = rewardLabel.get()) l->setText(engine::NumberFormat::N0(reward.amount));
      ShowReward(true);
    } else {
      engine::Log::Warning("TutorialPopup: no reward at \"" + rewardPath + "\"");
    }
  }
  if (descriptionIndex == rewardIndex && !rewardMessagePath.empty())
    engine::UiMessages::Send(TutorialManager::FindElement(rewardMessagePath), rewardMessage);
}

engine::Sequence TutorialPopup::Wait() {
  SetScreenHits(true);
  ShowPrompt(true);
  co_await engine::WaitRealSeconds(kPromptWait);
  // On the last page the prompt and the hit area go after the wait, so the popup no longer catches
  // touches meant for what it points at. On earlier pages both stay, as a tap there turns the
  // page.
  if (Finished() && (buttonDismiss || waitForInput)) {
    ShowPrompt(false);
    SetScreenHits(false);
  }
}

void TutorialPopup::Dismiss() {
  // Taps during a turn or a close are dropped, so quick tapping cannot skip a page or close twice.
  if (!showing_ || close_.running() || pageTurn_.running() || !Ready()) return;
  if (Finished()) {
    wait_.Stop();
    close_ = StartSequence(Close());
  } else {
    pageTurn_ = StartSequence(PageTurn());
  }
}

engine::Sequence TutorialPopup::PageTurn() {
  // Otherwise the wait begun for the old page could run out during the turn.
  wait_.Stop();
  if (engine::Animator* a = OverlayAnimator(); a && a->HasParameter("Panel Next"))
    a->SetTrigger("Panel Next");
  while (!OverlayLayerIn("Panel Next 2")) co_await engine::NextFrame();
  // Raised before ShowPage and Wait, since both use it to find the page and to tell whether it is
  // the last.
  ++descriptionIndex;
  ShowPage();
  wait_ = StartSequence(Wait());
}

engine::Sequence TutorialPopup::Close() {
  if (engine::Animator* a = OverlayAnimator(); a && a->HasParameter("Panel")) a->SetBool("Panel", false);
  if (TutorialScreen* overlay = Overlay()) {
    overlay->Overlay(false);
    overlay->RemoveButton();
  }
  // An immediate dismissal reports without waiting for the panel to leave.
  if (!dismissImmediate)
    while (!OverlayLayerIn("Off")) co_await engine::NextFrame();
  ReportClosed();
}

void TutorialPopup::ReportClosed() {
  SetScreenHits(false);
  ShowPrompt(false);
  // The state is reset and the panel hidden before the report, because ClosePopup may start the
  // next step at once. A step that showed this popup again would otherwise have its panel hidden
  // and showing_ cleared.
  showing_ = false;
  if (engine::GameObject* p = panel.get()) p->SetActive(false);
  if (TutorialManager* m = TutorialManager::Instance()) m->ClosePopup();
}

void TutorialPopup::OnDestroy() {
  // The sequences use this component's members, so none may resume after it is gone.
  wait_.Stop();
  pageTurn_.Stop();
  close_.Stop();
}

void TutorialPopupTapArea::OnPointerClick(engine::PointerEventData&) {
  if (TutorialPopup* p = popup.get()) p->Dismiss();
}

}  // namespace shamble
