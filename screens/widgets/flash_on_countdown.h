// Makes a graphic blink in a warning colour during the last seconds of a countdown.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "screens/widgets/countdown.h"

namespace shamble {

class FlashOnCountdown : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::Graphic> graphic;
  engine::Ref<Countdown> countdown;
  // Seconds left below which the graphic blinks.
  float threshold = 3.0f;
  // Seconds of one blink (half of it in the flash colour).
  float frequency = 0.5f;
  engine::Color flashColour{1, 0, 0, 1};
  // The graphic's colour at start.
  engine::Color baseColour{1, 1, 1, 1};

  // Once before the first update: takes the graphic's colour as the base.
  void Start() override;
  // Each frame: flash colour in the second half of each blink below the threshold, else the base.
  void Update() override;
};

}  // namespace shamble
