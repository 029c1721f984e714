// The tutorial's full-screen overlay on the interface canvas: it darkens the screen and swallows every
// touch while it is up (or for the one frame of a step change), and it can highlight one element with
// an arrow by placing a pressable copy of it above the darkening. Its look is its animator's: bools
// "Overlay", "Highlight" and "Arrow", and on layer 2 the state "Idle" once a highlight has gone.
#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace shamble {

class TutorialPopup;

class TutorialScreen : public engine::RaycastTarget, public engine::RaycastFilter {
 public:
  // The overlay the screen manager found under the canvas (the first one), or none.
  static inline engine::Ref<TutorialScreen> current;

  engine::Ref<engine::Animator> tutorialAnimator;
  engine::Ref<TutorialPopup> popup;
  engine::Ref<engine::RectTransform> arrowTransform;
  engine::Ref<engine::GameObject> buttonHolder;
  // The darkening shown while the overlay is up.
  engine::Ref<engine::GameObject> darkening;
  float buttonScale = 1.5f;
  bool screenUp = false;
  bool stepFlag = false;

  void Overlay(bool on);
  void Overlay() { screenUp = true; }
  bool IsOverlayUp() const;
  // The hit test: the overlay takes every touch while it is up or a step changes; the point is not
  // looked at.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint) override;

  // Highlights `element` (a copy of it above the overlay, the arrow around it) and returns the copy's
  // press event, or none when it has no button. `owner` is the step the highlight is for: only its
  // own highlight's removal reports a press to the tutorial. A new highlight cancels a removal still
  // waiting (its copy goes at once).
  engine::Event<>* SetButton(engine::GameObject* element, bool flip, const void* owner = nullptr);
  // Removes the highlight: once the highlight animation is back at "Idle" the copy is destroyed and,
  // for a step's highlight, the press is reported. One removal at a time.
  void RemoveButton();
  // The copy on show (tests), or none.
  engine::GameObject* highlightedCopy() const { return copy_.get(); }
  bool removing() const { return removal_.running(); }

  // Bound in the scene: the brain-pickup challenge becomes the active one; the trusted-time check.
  void SetTutorialAchievement();
  void CheckForInternet();

  void OnDestroy() override;

 private:
  engine::Sequence Removal(engine::Ref<engine::GameObject> copy, const void* owner);
  bool HighlightIdle() const;
  void SetLook(const char* name, bool on);
  engine::Ref<engine::GameObject> copy_;
  const void* owner_ = nullptr;
  engine::SequenceHandle removal_;
  engine::Ref<engine::GameObject> removalCopy_;
};

}  // namespace shamble
