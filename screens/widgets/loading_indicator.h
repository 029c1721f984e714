// The loading indicator: a full-screen dimmer with a spinning icon over everything, shown while a
// purchase or a rewarded video is under way. It fades in and out over 0.25 s and spins on real time,
// so it works while the game is paused.
#pragma once
#include "engine/core/sequence.h"
#include "engine/ui/image.h"
#include "foundation/core/singleton.h"

namespace shamble {

class LoadingIndicator : public Singleton<LoadingIndicator> {
 public:
  static constexpr float kFade = 0.25f;
  static constexpr float kTurnDegreesPerSecond = 360.0f;

  // --- authored ---
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> loadingIcon;

  // From Show until the hide after a Hide has completed.
  bool isVisible = false;

  // On top of its parent's children, both images fading in; nothing when already visible (also in the
  // 0.25 s after a Hide, which then completes).
  void Show();
  // Both images fade out; 0.25 s of real time later they are hidden. Nothing when not visible.
  void Hide();
  // While visible the icon turns about its forward axis.
  void Update() override;

 protected:
  // Creation: hidden, with its dimmer's image switched on.
  void Init() override;

 private:
  engine::Sequence FinishHide();
};

}  // namespace shamble
