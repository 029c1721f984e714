// The score keeper of a run: points for walking, biting, power-ups, sand castles and limbos, the run's
// coins, the three personal records, and the coin balance as the run sees it (the saved "Coins" plus
// the run's coins not yet added). One plain component in the game scene; the player's controller
// calls it for every scoring event and at each game over.
#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/audio.h"
#include "line/line/limbo_type.h"
#include "progression/score/score_data_object.h"

namespace shamble {

class Humanoid;
class LinePickup;
class LineSandCastle;

class ScoreManager : public engine::Component {
 public:
  // The scene's instance (nullptr while there is none).
  static ScoreManager* Instance() { return instance_; }

  // Authored (set when the scene is built): the score record and the limbo sound.
  const ScoreDataObject* scoreInfo = nullptr;
  engine::AudioClipPtr limboClip;

  // A run is set up: score, coins and flags back to 0, the records read from the save.
  void ResetScore();
  // The head moved `tiles` tiles (|dx| + |dz|) since the last scored cell.
  void IncreaseWalkScore(int tiles, int scorePerTile);
  void AddLimboScore(LimboType type, int multiplier);
  // A character joined the line (a bitten or grabbed human, or a zombie taken from an enemy line).
  void AteHuman(Humanoid* body, int multiplier);
  void GrabbedPowerup(LinePickup* pickup, int multiplier);
  // Draws whether a smashed castle pays.
  bool ShouldCastleGrantCoin() const;
  // The castle's points; when `grantCoin`, its coins (returned; 0 otherwise).
  int SmashedSandCastle(LineSandCastle* castle, Humanoid* head, int multiplier, bool grantCoin);
  // One coin picked up; the coins granted.
  int PlayerGrabCoin(Humanoid* head);
  // The player's head died: the run's coins go into "Coins", the records are saved.
  void GameOver();

  static int GetCurScore() { return instance_ ? instance_->curScore : 0; }
  static int GetHighScore() { return instance_ ? instance_->highScore : 0; }
  static int CongaLineSize() { return congaLine; }
  static void SetCongaLineSize(int size) { congaLine = size; }
  static int CoinsThisRun() { return instance_ ? instance_->curCoins : 0; }
  bool BrokeHighScore() const { return brokeHighScore; }
  bool BrokeCoinScore() const { return brokeCoinScore; }
  bool BrokeLineScore() const { return brokeLineScore; }
  int highestCoinsRecord() const { return highestCoins; }
  int highestLineSizeRecord() const { return highestLineSize; }

  // The coin balance: "Coins" (a negative saved value counts as 0) plus the run's unsaved coins.
  static void LoadCoinAmount();
  static int GetCoinAmount() { return coinAmount; }
  static int UnsavedCoins() { return unsavedCoins; }
  // Coins granted in the run: to the shown balance and to the coins still to add.
  static void ModifyCoinAmount(int delta);
  // Adds the unsaved coins to the current "Coins" (what others wrote meanwhile stays).
  static void SaveCoinAmount();
  // Reads whether the coin doubler is owned.
  static void RefreshCoinDoubleInfo();
  static bool CoinDoublerEnabled() { return coinDoublerEnabled; }
  // Back to a fresh process (every engine reset does it).
  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Adds v points (saturating); `pop` runs the HUD's score animation.
  void AddPoints(int v, bool pop);
  // Grants n coins to a run whose head is `head`; the coins granted.
  int GrantCoins(int n, Humanoid* head);
  engine::Sequence ShowCoinsLater();
  // "CoinDoublerPurchased" (each scene's keeper listens on its own, so a keeper that goes leaves the
  // next one listening).
  void OnCoinDoublerPurchased() { RefreshCoinDoubleInfo(); }
  const ScoreDataObject& info() const;

  static inline ScoreManager* instance_ = nullptr;
  static inline int coinAmount = 0;
  static inline int unsavedCoins = 0;
  static inline int congaLine = 0;
  static inline bool coinDoublerEnabled = false;

  bool lifeguardChairFlag = false;
  int curScore = 0;
  int curCoins = 0;
  int highScore = 0;
  int highestCoins = 0;
  int highestLineSize = 0;
  bool brokeHighScore = false;
  bool brokeCoinScore = false;
  bool brokeLineScore = false;
};

}  // namespace shamble
