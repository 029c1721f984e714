// The HUD's wave meter: the wave's number, and a surfer riding a curved wave from its start to its
// end as the current act's time runs out, with a fill that follows the surfer.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace shamble {

class Countdown;
class Curve;

class WaveIndicator : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::TextLabel> wavesLabel;
  std::string wavesTextKey;  // its "[1]" takes the wave number
  engine::Ref<Countdown> countdown;
  engine::Ref<Curve> curve;
  engine::Ref<engine::GameObject> surfer;
  engine::Ref<engine::Image> filling;  // filled horizontally up to the surfer

  // A wave of `seconds`, `curTime` of them already gone (an act resumed).
  void SetWave(int wave, float seconds, float curTime);
  // The run ended: the meter's time stops.
  void HideCountdown();
  // Each frame while the player's line has an active head: the surfer and the fill follow the time.
  void Update() override;

 private:
  int shownWave_ = -1;
  std::string localizedFor_, localized_, text_;
};

// The banner between waves: shows the coming wave's number; its animation hides it again.
class WaveTransition : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> waveNumberText;
  void SetWave(int wave);
  // Deactivates the banner's parent object (the banner's animation calls it at its end).
  void DisableSelf();
};

}  // namespace shamble
