/*
 * Shows and hides the overlay, and runs the life of one highlight from placing the copy to
 * reporting its press. SetButton puts up a copy of an element and hands its press event to the
 * caller; RemoveButton takes it down, at once if the animator is idle or through the Removal
 * sequence if not. A copy is held in copy_ while on show and in removalCopy_ while it waits to go.
 * The press is reported to TutorialManager only at the end of a removal, and only for a highlight
 * with an owner.
 */
#include "screens/tutorial/tutorial_screen.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/widgets/button_event.h"

namespace shamble {

// A missing animator or parameter is passed over. The arrow object follows names that begin with
// 'A', which of the looks used here is "Arrow" alone, so it works without an animator too.
void TutorialScreen::SetLook(const char* name, bool on) {
  if (engine::Animator* a = tutorialAnimator.get(); a && a->HasParameter(name)) a->SetBool(name, on);
  if (engine::RectTransform* arrow = arrowTransform.get(); arrow && name[0] == 'A')
    arrow->gameObject()->SetActive(on);
}

void TutorialScreen::Overlay(bool on) {
  screenUp = on;
  SetLook("Overlay", on);
  if (engine::GameObject* d = darkening.get()) d->SetActive(on);
}

// The animator's bool decides when it exists. screenUp, which the hit test reads, is only the
// fallback.
bool TutorialScreen::IsOverlayUp() const {
  const engine::Animator* a = tutorialAnimator.get();
  return a && a->HasParameter("Overlay") ? a->GetBool("Overlay") : screenUp;
}

bool TutorialScreen::IsRaycastLocationValid(engine::Vector2) {
  return screenUp || stepFlag;
}

// Layer index 2 needs at least three layers. With fewer, or with no animator, the answer is true,
// so that a removal does not wait for a state that cannot come.
bool TutorialScreen::HighlightIdle() const {
  const engine::Animator* a = tutorialAnimator.get();
  if (!a || a->layerCount() < 3) return true;
  return a->GetCurrentAnimatorStateInfo(2).IsName("Idle");
}

engine::Event<>* TutorialScreen::SetButton(engine::GameObject* element, bool flip, const void* owner) {
  if (!element) {
    RemoveButton();
    return nullptr;
  }
  // A removal still waiting belongs to an older highlight: it ends now, without a report.
  removal_.Stop();
  // Stopping the sequence also stops the code that would have destroyed its copy, so that copy is
  // destroyed here. RemoveButton had already moved it out of copy_.
  if (engine::GameObject* old = removalCopy_.get()) engine::Object::Destroy(old);
  removalCopy_.reset();
  if (engine::GameObject* old = copy_.get()) engine::Object::Destroy(old);
  copy_.reset();

  auto* rect = element->GetComponent<engine::RectTransform>();
  engine::GameObject* holder = buttonHolder.get();
  if (!rect || !holder) {
    engine::Log::Warning("TutorialScreen: cannot highlight \"" + element->name() + "\" (" +
                         (rect ? "no button holder" : "not an interface element") + ")");
    return nullptr;
  }
  const engine::Vector2 size = rect->rectSize();
  // The pivot is a fraction of the size, so the centre lies (0.5 - pivot) * size away from it. For
  // a 200 by 100 element with pivot (0, 0) that is (100, 50); with pivot (0.5, 0.5) it is zero.
  const engine::Vector2 pivot = rect->pivot;
  // The element's centre in canvas units.
  const engine::Vector2 centre =
      rect->CanvasFrame().Apply({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y});
  if (engine::RectTransform* arrow = arrowTransform.get()) {
    // The arrow's square comes from the width alone: 200 wide at the default scale of 1.5 gives
    // 300 by 300.
    const float side = size.x * buttonScale;
    arrow->sizeDelta = engine::Vector2{side, side};
    arrow->setCanvasPosition(centre);
    arrow->setLocalScale({flip ? -1.0f : 1.0f, 1.0f, 1.0f});
  }
  engine::GameObject* copy = engine::Templates::Instantiate(*element, holder);
  if (!copy) return nullptr;
  // The element may be inactive itself, and its copy must still show.
  copy->SetActive(true);
  if (auto* r = copy->GetComponent<engine::RectTransform>()) {
    r->anchorMin = engine::Vector2{0.5f, 0.5f};
    r->anchorMax = engine::Vector2{0.5f, 0.5f};
    r->sizeDelta = size;
    r->pivot = pivot;
    r->setCanvasPosition(rect->canvasPosition());
  }
  copy_ = copy;
  owner_ = owner;
  SetLook("Highlight", true);
  SetLook("Arrow", true);
  // A ButtonEvent is preferred to a plain Button. The returned event belongs to the copy, so it
  // must not be used once the copy is destroyed. A null result here leaves the highlight up until
  // RemoveButton is called.
  if (auto* press = copy->GetComponentInChildren<ButtonEvent>(true)) return &press->onPress;
  if (auto* button = copy->GetComponentInChildren<engine::Button>(true)) return &button->onClick;
  return nullptr;
}

void TutorialScreen::RemoveButton() {
  SetLook("Highlight", false);
  SetLook("Arrow", false);
  if (removal_.running()) return;
  // The fields are emptied before the report, so they no longer describe this highlight when
  // ButtonPressed runs.
  engine::Ref<engine::GameObject> copy = copy_;
  const void* owner = owner_;
  copy_.reset();
  owner_ = nullptr;
  removalCopy_ = copy;
  // Checked at once: a highlight already idle goes in this call.
  if (HighlightIdle()) {
    if (engine::GameObject* c = copy.get()) engine::Object::Destroy(c);
    removalCopy_.reset();
    if (owner)
      if (TutorialManager* m = TutorialManager::Instance()) m->ButtonPressed(owner);
    return;
  }
  removal_ = StartSequence(Removal(copy, owner));
}

// Both parameters are taken by value because the coroutine outlives the call that started it. The
// Ref is asked again after the wait, as the copy may have gone by then.
engine::Sequence TutorialScreen::Removal(engine::Ref<engine::GameObject> copy, const void* owner) {
  while (!HighlightIdle()) co_await engine::NextFrame();
  if (engine::GameObject* c = copy.get()) engine::Object::Destroy(c);
  removalCopy_.reset();
  if (owner)
    if (TutorialManager* m = TutorialManager::Instance()) m->ButtonPressed(owner);
}

void TutorialScreen::SetTutorialAchievement() {
  if (TutorialManager* m = TutorialManager::Instance()) m->SetTutorialChallenge();
}

void TutorialScreen::CheckForInternet() {
  if (TutorialManager* m = TutorialManager::Instance()) m->CheckForInternet();
}

void TutorialScreen::OnDestroy() {
  // Another overlay may have become current, and its entry must stay.
  if (current.get() == this) current.reset();
}

}  // namespace shamble
