/*
 * Fills the hook tables of the line, the play field and the foundation with calls into the score
 * keeper, the screen manager and the coin presentations. InstallScoreKeeper only stores functions;
 * nothing is scored until a caller invokes a hook. Hooks that need a keeper object look it up at
 * that moment, while static functions are stored by address.
 */
#include "app/score_wiring.h"

#include "app/world_painter.h"
#include "foundation/core/neighbours.h"
#include "line/control/player_hooks.h"
#include "line/line/line_services.h"
#include "progression/score/score_manager.h"
#include "screens/coins/coin_presentations.h"
#include "screens/navigation/ui_screen_manager.h"

namespace shamble {

namespace {

// Looked up again on every call, so a hook installed before the keeper exists still reaches it
// later.
ScoreManager* Keeper() {
  return ScoreManager::Instance();
}

}  // namespace

void InstallScoreKeeper() {
  PlayerHooks& p = playerHooks();
  p.ResetScore = [] {
    if (ScoreManager* s = Keeper()) s->ResetScore();
  };
  p.SetCongaLineSize = &ScoreManager::SetCongaLineSize;
  p.GetCurScore = &ScoreManager::GetCurScore;
  p.IncreaseWalkScore = [](int tiles, int perTile) {
    if (ScoreManager* s = Keeper()) s->IncreaseWalkScore(tiles, perTile);
  };
  p.AteHuman = [](Humanoid* body, int m) {
    if (ScoreManager* s = Keeper()) s->AteHuman(body, m);
  };
  p.AddLimboScore = [](LimboType type, int m) {
    if (ScoreManager* s = Keeper()) s->AddLimboScore(type, m);
  };
  p.GrabbedPowerup = [](LinePickup* pickup, int m) {
    if (ScoreManager* s = Keeper()) s->GrabbedPowerup(pickup, m);
  };
  // With no keeper the hook answers 0, so the caller still gets a number.
  p.PlayerGrabCoin = [](Humanoid* head) {
    ScoreManager* s = Keeper();
    return s ? s->PlayerGrabCoin(head) : 0;
  };
  p.ShouldCastleGrantCoin = [] {
    ScoreManager* s = Keeper();
    return s && s->ShouldCastleGrantCoin();
  };
  p.SmashedSandCastle = [](LineSandCastle* castle, Humanoid* head, int m, bool grant) {
    ScoreManager* s = Keeper();
    return s ? s->SmashedSandCastle(castle, head, m, grant) : 0;
  };
  p.ScoreGameOver = [] {
    if (ScoreManager* s = Keeper()) s->GameOver();
  };
  p.HasContinued = &UIScreenManager::HasContinued;
  neighbours().progression.LoadCoinAmount = &ScoreManager::LoadCoinAmount;
  neighbours().progression.RefreshCoinDoubleInfo = &ScoreManager::RefreshCoinDoubleInfo;
  neighbours().screens.onCoinPresentation = [](int amount, engine::Vector3 at, bool inHUD) {
    CoinPresentations::Present(amount, at, inHUD);
  };
  // The position is projected to the canvas first and marked as in the HUD, while the screens'
  // hook above passes its position and flag through unchanged.
  lineServices().CoinPresentation = [](int amount, const engine::Vector3& at) {
    CoinPresentations::Present(amount, CoinPresentations::ProjectToCanvas(at), true);
  };
  // The window's bar: the score keeper's score and balance until the HUD shows them.
  hudReadout().score = &ScoreManager::GetCurScore;
  hudReadout().coins = &ScoreManager::GetCoinAmount;
}

}  // namespace shamble
