/*
 * Passes the line's score calls on to the scene's ScoreManager. The keeper is looked up at each
 * call and not held, because it comes and goes with its scene. Calls to static members need no
 * null check here.
 */
#include "progression/score/score_keeper_port.h"

#include "progression/score/score_manager.h"

namespace shamble {

void ScoreKeeperPort::ResetScore() {
  if (ScoreManager* s = ScoreManager::Instance()) s->ResetScore();
}
void ScoreKeeperPort::SetCongaLineSize(int size) {
  // The size is static in ScoreManager, so it is kept even while no keeper exists.
  ScoreManager::SetCongaLineSize(size);
}
int ScoreKeeperPort::GetCurScore() {
  return ScoreManager::GetCurScore();
}
void ScoreKeeperPort::IncreaseWalkScore(int tiles, int scorePerTile) {
  if (ScoreManager* s = ScoreManager::Instance()) s->IncreaseWalkScore(tiles, scorePerTile);
}
void ScoreKeeperPort::AteHuman(Humanoid* body, int multiplier) {
  if (ScoreManager* s = ScoreManager::Instance()) s->AteHuman(body, multiplier);
}
void ScoreKeeperPort::AddLimboScore(LimboType type, int multiplier) {
  if (ScoreManager* s = ScoreManager::Instance()) s->AddLimboScore(type, multiplier);
}
void ScoreKeeperPort::GrabbedPowerup(LinePickup* pickup, int multiplier) {
  if (ScoreManager* s = ScoreManager::Instance()) s->GrabbedPowerup(pickup, multiplier);
}
int ScoreKeeperPort::PlayerGrabCoin(Humanoid* head) {
  ScoreManager* s = ScoreManager::Instance();
  return s ? s->PlayerGrabCoin(head) : 0;
}
bool ScoreKeeperPort::ShouldCastleGrantCoin() {
  ScoreManager* s = ScoreManager::Instance();
  // Without a keeper the answer is false and no random number is drawn.
  return s && s->ShouldCastleGrantCoin();
}
int ScoreKeeperPort::SmashedSandCastle(LineSandCastle* castle, Humanoid* head, int multiplier,
                                       bool grantCoin) {
  ScoreManager* s = ScoreManager::Instance();
  // The result is the number of coins granted after doubling, so 0 also comes back when grantCoin
  // is false.
  return s ? s->SmashedSandCastle(castle, head, multiplier, grantCoin) : 0;
}
void ScoreKeeperPort::ScoreGameOver() {
  if (ScoreManager* s = ScoreManager::Instance()) s->GameOver();
}

}  // namespace shamble
