// The HUD's side of the play field: the acts' wave meter and banner between waves, and whether the
// brain button may be used (the air strikes ask).
#pragma once
#include "field/default_ports.h"

namespace shamble {

class HudFieldScreensPort : public DefaultFieldScreensPort {
 public:
  void WaveIndicatorSetWave(int wave, float countdown, float elapsed) override;
  void HideWaveCountdown() override;
  // Shows the banner (its parent object) with the coming wave's number.
  void WaveTransitionSetWave(int wave) override;
  // The HUD's brain button answers; without one, the thin default.
  bool CanUseBrain() override;
};

}  // namespace shamble
