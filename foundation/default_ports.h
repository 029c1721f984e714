// The foundation's ports as a game without the floors above answers them: nothing happens, or the
// answer of a fresh game. The save keys, the coin reads and the daily login's start reach the
// foundation's own managers. Test doubles derive from these and override what they watch.
#pragma once
#include "foundation/ports.h"

namespace shamble {

class DefaultProgressionPort : public ProgressionPort {
 public:
  float GetCurrentAchievementPercent() override { return 0.0f; }
  // With no challenge the progress is 0, never achieved: the refresh goes on to the daily login.
  void RefreshInformation() override;
  // The daily login takes the save manager's and the time manager's instances.
  void DailyLoginInit() override;
  void ZombieCycleInit() override {}
  // The zombie of the cycle's keys and one int list per roster member.
  void ZombieCycleOnSaveDataInitialize() override {}
  void ZombieCycleOnSaveDataLoaded() override {}
  void EnsureStatsManager() override {}
  // The first read of "Coins" is what brings the save manager up at start.
  void LoadCoinAmount() override;
  void RefreshCoinDoubleInfo() override;
  void OnCharacterPurchased(Characters) override {}
  int GetCollectionUnlockBonus(Characters) override { return 0; }
  int GetCollectionUpgradeBonusMultiplier(Characters) override { return 1; }
};

class DefaultScreensPort : public ScreensPort {
 public:
  void UIScreenManagerInit() override {}
  void GoToMainScreen() override {}
  void SetHeaderData() override {}
  void onGameOver() override {}
  void onPlayButtonHit() override {}
  void EnterGameplay() override {}
  void onGameOverContinueHit() override {}
  void WatchVideoToSaveLife() override {}
  void WatchVideoForCurrency(bool) override {}
  void onLeaderboardButtonHit() override {}
  void onZombieCollectionButtonHit() override {}
  void ShowRateGame() override {}
  void Pause() override {}
  void onCoinPresentation(int, engine::Vector3, bool) override {}
  bool IsInHUD() override { return false; }
  bool IsInGameOver() override { return false; }
  bool IsOnResults() override { return false; }
  bool IsOnZombipedia() override { return false; }
  bool HasActivePopup() override { return false; }
  void ShowSettingsDialog() override {}
  void ShowMinerDialog() override {}
  void ShowStoreDialog() override {}
  void ShowMoreGamesDialog() override {}
  void ForceHideNotifications() override {}
  bool IsTutorialOverlayUp() override { return false; }
  bool IsTutorialCompleted() override { return false; }
  bool OnFirstTutorial() override { return false; }
  bool OnTutorial(const std::string&) override { return false; }
  void TutorialOnSaveDataInitialize() override {}
};

class DefaultServicesPort : public ServicesPort {
 public:
  void AdMediationInit() override {}
  void AdZoneOnInit() override {}
  // The ad zones' view lists are registered by the ad services (services/ads/ad_zone_manager.h).
  void AdZoneOnSaveDataInitialize() override {}
  void InitializeNotifications() override {}
  void PushNotificationsOnGameInit() override {}
  void CheckforProductUpdates() override {}
  void RestorePurchases() override {}
  void StartAuthentication() override {}
  void TrackEvent(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace shamble
