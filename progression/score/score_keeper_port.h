// The line's score calls served by the scene's score keeper; with no score keeper in the scene they
// answer as the thin defaults do (nothing scores, no coin is granted).
#pragma once
#include "line/default_ports.h"

namespace shamble {

class ScoreKeeperPort : public DefaultScorePort {
 public:
  void ResetScore() override;
  void SetCongaLineSize(int size) override;
  int GetCurScore() override;
  void IncreaseWalkScore(int tiles, int scorePerTile) override;
  void AteHuman(Humanoid* body, int multiplier) override;
  void AddLimboScore(LimboType type, int multiplier) override;
  void GrabbedPowerup(LinePickup* pickup, int multiplier) override;
  int PlayerGrabCoin(Humanoid* head) override;
  bool ShouldCastleGrantCoin() override;
  int SmashedSandCastle(LineSandCastle* castle, Humanoid* head, int multiplier, bool grantCoin) override;
  void ScoreGameOver() override;
};

}  // namespace shamble
