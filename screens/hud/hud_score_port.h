// The HUD's side of the score keeper: the run's score, coins and new-best celebration go to the
// HUD panel's HUDManager (nothing happens while there is none).
#pragma once
#include "progression/default_ports.h"

namespace shamble {

class HudScorePort : public DefaultScoreHudPort {
 public:
  void UpdateCoin(int coins) override;
  void UpdateScore(int score) override;
  void AddScore(int points) override;
  void TriggerHighScoreHype() override;
  // The HUD's limbo pop-up shows the points.
  void Limbo(int points) override;
};

}  // namespace shamble
