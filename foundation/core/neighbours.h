// The calls the foundation makes into the later parts of the game: progression, screens and tutorial,
// platform services, menus. Each starts as a thin default (it does nothing, or answers what a fresh
// game would); the part that owns the operation installs its real one when it is built.
#pragma once
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "foundation/roster/characters.h"

namespace shamble {

struct ProgressionHooks {
  // AchievementManager: progress of the current challenge as a fraction (1.0 = complete), 0 with none.
  std::function<float()> GetCurrentAchievementPercent = [] { return 0.0f; };
  // AchievementManager: earns the current challenge when achieved, else triggers "CheckForDailyLogin".
  // The thin default has no challenge, so it always triggers "CheckForDailyLogin".
  std::function<void()> RefreshInformation;  // installed by the foundation
  // DailyLoginManager.Init: takes the save manager's and the time manager's instances, loads the daily
  // login record and listens to "CheckForDailyLogin". The thin default takes the two instances.
  std::function<void()> DailyLoginInit;  // installed by the foundation
  // ZombieCycle_Manager: start-up handler, save-key registration and data-loaded refresh.
  std::function<void()> ZombieCycleInit = [] {};
  std::function<void()> ZombieCycleOnSaveDataInitialize;  // installed by the foundation (real keys)
  std::function<void()> ZombieCycleOnSaveDataLoaded = [] {};
  // StatsManager: makes sure the statistics manager exists (it subscribes to the save callbacks).
  std::function<void()> EnsureStatsManager = [] {};
  // ScoreManager: reads "Coins" / "CoinDoubler" into the score manager.
  std::function<void()> LoadCoinAmount;
  std::function<void()> RefreshCoinDoubleInfo;
  // CharacterLifetimeFlowDataObject.OnCharacterPurchased for a character.
  std::function<void(Characters)> OnCharacterPurchased = [](Characters) {};
  // CollectionListDataObject bonuses for a character.
  std::function<int(Characters)> GetCollectionUnlockBonus = [](Characters) { return 0; };
  std::function<int(Characters)> GetCollectionUpgradeBonusMultiplier = [](Characters) { return 1; };
};

struct ScreenHooks {
  std::function<void()> UIScreenManagerInit = [] {};
  std::function<void()> GoToMainScreen = [] {};
  std::function<void()> SetHeaderData = [] {};
  std::function<void()> onGameOver = [] {};
  std::function<void()> onPlayButtonHit = [] {};
  std::function<void()> EnterGameplay = [] {};
  std::function<void()> onGameOverContinueHit = [] {};
  std::function<void()> WatchVideoToSaveLife = [] {};
  std::function<void(bool)> WatchVideoForCurrency = [](bool) {};
  std::function<void()> onLeaderboardButtonHit = [] {};
  std::function<void()> onZombieCollectionButtonHit = [] {};
  std::function<void()> ShowRateGame = [] {};
  std::function<void()> Pause = [] {};
  std::function<void(int, engine::Vector3, bool)> onCoinPresentation = [](int, engine::Vector3, bool) {};
  std::function<bool()> IsInHUD = [] { return false; };
  std::function<bool()> IsInGameOver = [] { return false; };
  std::function<bool()> IsOnResults = [] { return false; };
  std::function<bool()> IsOnZombipedia = [] { return false; };
  // PopupManager
  std::function<bool()> HasActivePopup = [] { return false; };
  std::function<void()> ShowSettingsDialog = [] {};
  std::function<void()> ShowMinerDialog = [] {};
  std::function<void()> ShowStoreDialog = [] {};
  std::function<void()> ShowMoreGamesDialog = [] {};
  // GameNotifications.ForceHideNotifications
  std::function<void()> ForceHideNotifications = [] {};
  // TutorialScreen.IsOverlayUp; TutorialManager queries.
  std::function<bool()> IsTutorialOverlayUp = [] { return false; };
  std::function<bool()> IsTutorialCompleted = [] { return false; };
  std::function<bool()> OnFirstTutorial = [] { return false; };
  std::function<void()> TutorialOnSaveDataInitialize = [] {};
};

struct ServiceHooks {
  std::function<void()> AdMediationInit = [] {};
  std::function<void()> AdZoneOnInit = [] {};
  std::function<void()> AdZoneOnSaveDataInitialize;  // installed by the foundation (real keys)
  std::function<void()> InitializeNotifications = [] {};
  std::function<void()> PushNotificationsOnGameInit = [] {};
  std::function<void()> CheckforProductUpdates = [] {};
  std::function<void()> RestorePurchases = [] {};
  std::function<void()> StartAuthentication = [] {};
  std::function<void(const std::string& event, const std::string& key, const std::string& value)> TrackEvent =
      [](const std::string&, const std::string&, const std::string&) {};
};

struct Neighbours {
  ProgressionHooks progression;
  ScreenHooks screens;
  ServiceHooks services;
};

// The process-wide hook table.
Neighbours& neighbours();
// Puts every hook back to its thin default (tests).
void ResetNeighbours();

}  // namespace shamble
