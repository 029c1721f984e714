// The animated button every dialog uses: a press plays its animation and sounds, and a click fires
// the `onPress` actions once the click animation has started and `eventDelay` seconds of real time
// have passed. While it fires it takes no further presses, so a double tap fires once.
#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/ui/pointer_events.h"
#include "foundation/audio/audio_manager.h"

namespace shamble {

class ButtonEvent : public engine::Component,
                    public engine::PointerClickHandler,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler {
 public:
  // --- authored ---
  // The actions a click fires; dialogs add their callbacks here.
  engine::Event<> onPress;
  std::vector<AudioManager::Clip> audioClips;
  bool interactable = true;
  // Real seconds from the click animation's start to the actions.
  float eventDelay = 0.15f;

  // The animator on the same object (taken at start), with the triggers "Pressed", "Released" and
  // "Clicked" and a state "Clicked". Without one, a click fires after `eventDelay`.
  engine::Ref<engine::Animator> animator;
  int clickedStateHash = engine::Animator::StringToHash("Clicked");
  // The pointer is held down on this button.
  bool isFocused = false;
  // From the click until the actions have run.
  bool firing() const { return firing_; }

  // Fires the actions at once (for bindings that want no animation).
  void FireEvent();
  // Plays every clip of `audioClips`.
  void PlayAudio();

  // Once before the first update: takes the animator and sets it to real time.
  void Start() override;
  // Disabled or deactivated: a firing sequence stops, and the button is ready again when it comes
  // back (a panel that is reused never shows a dead button).
  void OnDisable() override;
  // UI step, real time: the pointer events.
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  // Copying a live object: the same settings and actions.
  engine::Component* CloneTo(engine::GameObject& copy) const override;

 private:
  engine::Sequence Fire();
  engine::SequenceHandle fireSequence_;
  bool firing_ = false;
};

}  // namespace shamble
