// The screens floor behind the foundation's screen calls: the screen manager and the popup stack
// with the in-game banners, the pause panel and the tutorial's questions, and the line's question
// whether the run has continued.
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
  // Keys whose owners come later (the store page): one log line the first time. The two video keys
  // are served by the ad services (services/ads/video_screens_port.h).
  void ShowRateGame() override;
  // In the HUD the coins fly from `at` (a point of the UI canvas); elsewhere the header rolls them out.
  void onCoinPresentation(int amount, engine::Vector3 at, bool inHud) override;
  // The in-game banners.
  void ForceHideNotifications() override;
  // Focus lost in the HUD: the HUD opens the pause panel.
  void Pause() override;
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
  // The line's power-ups and party points go to the HUD panel's HUDManager, the swipe hints to the
  // screen manager's arrows.
  void HudSetPowerup(LinePickup* pickup, ZombieLine* line) override;
  void HudUpdatePowerupTimer(float seconds) override;
  void HudRemovePowerup(PickupType type) override;
  void HudUpdateZombieCount(ZombieLine* line) override;
  void ShowArrows(bool show) override;
  void HideArrow(MoveDir dir) override;
};

}  // namespace shamble
