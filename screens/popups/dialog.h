// Every popup of the game: it scales its content in when shown and out when closed, tells the bus
// "DialogOpen" once it has opened, and "CloseDialog" then "CleanupDialog" around leaving the popup
// stack, then destroys itself. Popups are never reused.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "foundation/audio/audio_manager.h"

namespace shamble {

class Dialog : public engine::Component {
 public:
  enum class Phase { Created, Opening, Open, Closing, Closed };

  // Seconds of the shrink when closing (real time).
  static constexpr float kCloseDuration = 0.2f;

  // --- authored ---
  // The child that is scaled in and out.
  engine::Ref<engine::GameObject> Content;
  // Seconds of the scale-in.
  float AnimDuration = 0.5f;
  // The scale-in runs on real time, whatever the game's time scale.
  bool shouldUpdate = true;
  // False: opens and closes without animation.
  bool shouldAnimate = true;
  // Played once when the popup opens (may be empty).
  AudioManager::Clip stingerClip;

  // Opens: stinger, active, scale-in, onto the popup stack (then its "onOpen" handlers).
  void Show();
  // Closes: shrink, then the clean-up (once, however often it is asked).
  void Close();
  Phase phase() const { return phase_; }

  // Creation: the content starts at scale 0 when it animates in.
  void Awake() override;

 private:
  engine::Sequence AnnounceOpen(float realSeconds);
  void Cleanup();
  Phase phase_ = Phase::Created;
};

}  // namespace shamble
