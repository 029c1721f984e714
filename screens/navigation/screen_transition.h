// The full-screen wipe between two screens (on "FullScreenTransitions" under the interface canvas,
// inactive when idle): each time it is switched on it shows the player's current zombie in its
// transition pose, and its wipe animation (on real time) swaps the screens while it covers them
// (ToggleScreens) and ends the wipe (DisableSelf).
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/animator.h"

namespace shamble {

class CharactersDataObject;

class ScreenTransition : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // The pose the model plays, and the model's tilt, turn and size.
  static constexpr const char* kPose = "TransitionPose";
  static constexpr float kTilt = -8.0f, kTurn = 180.0f, kScale = 400.0f;

  // The screen to switch to; set by the screen manager right after it switches the wipe on.
  engine::Ref<engine::GameObject> nextScreeen;
  // The roster (the loaded one when not set).
  const CharactersDataObject* characters = nullptr;

  // Switches to nextScreeen without a wipe.
  void ToggleScreens();
  // Switches the wipe off.
  void DisableSelf();
  // The model now shown ("Camera/Character"'s), or nullptr.
  engine::GameObject* model() const { return model_.get(); }

  // Switched on: the model of "CurrentZombie" rebuilt under "Camera/Character", in display mode.
  void OnEnable() override;
  bool OnAnimationEvent(const engine::AnimationEvent& e) override;

 private:
  engine::Ref<engine::GameObject> model_;
};

}  // namespace shamble
