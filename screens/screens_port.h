// The screens floor behind the foundation's screen calls: the screen manager and the popup stack
// (the banners and the HUD keep their thin defaults until they exist), the tutorial's questions, and the
// line's question whether the run has continued.
#pragma once
#include "foundation/default_ports.h"
#include "line/default_ports.h"

namespace shamble {

class GameScreensPort : public DefaultScreensPort {
 public:
  void UIScreenManagerInit() override;
  void GoToMainScreen() override;
  void SetHeaderData() override;
  void onGameOver() override;
  void onPlayButtonHit() override;
  void EnterGameplay() override;
  void onGameOverContinueHit() override;
  void onLeaderboardButtonHit() override;
  void onZombieCollectionButtonHit() override;
  bool IsInHUD() override;
  bool IsInGameOver() override;
  bool IsOnResults() override;
  bool IsOnZombipedia() override;
  bool HasActivePopup() override;
  void ShowSettingsDialog() override;
  void ShowMinerDialog() override;
  void ShowStoreDialog() override;
  void ShowMoreGamesDialog() override;
  // Keys whose owners come later (ads, the store page): one log line the first time.
  void WatchVideoToSaveLife() override;
  void WatchVideoForCurrency(bool doubled) override;
  void ShowRateGame() override;
  // In the HUD the coins fly from `at` (a point of the UI canvas); elsewhere the header rolls them out.
  void onCoinPresentation(int amount, engine::Vector3 at, bool inHud) override;
  // The tutorial's overlay and gates.
  bool IsTutorialOverlayUp() override;
  bool IsTutorialCompleted() override;
  bool OnFirstTutorial() override;
  bool OnTutorial(const std::string& tutorial) override;
  void TutorialOnSaveDataInitialize() override;
};

class GameHudPort : public DefaultHudPort {
 public:
  bool HasContinued() override;
  // The coins a line earns fly into the HUD from the beach point, projected with the main camera.
  void CoinPresentation(int amount, const engine::Vector3& world) override;
};

}  // namespace shamble
