// What the foundation asks of the floors built above it: the progression (score keeper, challenges,
// daily login, zombie of the cycle, collections), the screens (screen manager, popups, notifications
// banner, tutorial) and the platform services (ads, notifications, purchasing, game services,
// analytics). Each is a small interface with a thin default in foundation/default_ports.cpp that
// behaves as a game without that floor; app/wiring.cpp installs the real ones, tests install doubles
// through a ScopedFoundationPorts.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "foundation/roster/characters.h"

namespace shamble {

// To be implemented by the progression floor (progression/).
class ProgressionPort {
 public:
  virtual ~ProgressionPort() = default;
  // AchievementManager: progress of the current challenge as a fraction (1.0 = complete), 0 with none.
  virtual float GetCurrentAchievementPercent() = 0;
  // AchievementManager: earns the current challenge when achieved, else triggers "CheckForDailyLogin".
  virtual void RefreshInformation() = 0;
  // DailyLoginManager.Init: takes the save manager's and the time manager's instances, loads the daily
  // login record and listens to "CheckForDailyLogin".
  virtual void DailyLoginInit() = 0;
  // ZombieCycle_Manager: start-up handler, save-key registration and data-loaded refresh.
  virtual void ZombieCycleInit() = 0;
  virtual void ZombieCycleOnSaveDataInitialize() = 0;
  virtual void ZombieCycleOnSaveDataLoaded() = 0;
  // StatsManager: makes sure the statistics manager exists (it subscribes to the save callbacks).
  virtual void EnsureStatsManager() = 0;
  // ScoreManager: reads "Coins" / "CoinDoubler" into the score manager.
  virtual void LoadCoinAmount() = 0;
  virtual void RefreshCoinDoubleInfo() = 0;
  // CharacterLifetimeFlowDataObject.OnCharacterPurchased for a character.
  virtual void OnCharacterPurchased(Characters c) = 0;
  // CollectionListDataObject bonuses for a character.
  virtual int GetCollectionUnlockBonus(Characters c) = 0;
  virtual int GetCollectionUpgradeBonusMultiplier(Characters c) = 0;
};

// To be implemented by the screens floor (screens/): the screen manager, the popups, the
// notification banners and the tutorial.
class ScreensPort {
 public:
  virtual ~ScreensPort() = default;
  // UIScreenManager
  virtual void UIScreenManagerInit() = 0;
  virtual void GoToMainScreen() = 0;
  virtual void SetHeaderData() = 0;
  virtual void onGameOver() = 0;
  virtual void onPlayButtonHit() = 0;
  virtual void EnterGameplay() = 0;
  virtual void onGameOverContinueHit() = 0;
  virtual void WatchVideoToSaveLife() = 0;
  virtual void WatchVideoForCurrency(bool doubled) = 0;
  virtual void onLeaderboardButtonHit() = 0;
  virtual void onZombieCollectionButtonHit() = 0;
  virtual void ShowRateGame() = 0;
  virtual void Pause() = 0;
  virtual void onCoinPresentation(int amount, engine::Vector3 at, bool inHud) = 0;
  virtual bool IsInHUD() = 0;
  virtual bool IsInGameOver() = 0;
  virtual bool IsOnResults() = 0;
  virtual bool IsOnZombipedia() = 0;
  // PopupManager
  virtual bool HasActivePopup() = 0;
  virtual void ShowSettingsDialog() = 0;
  virtual void ShowMinerDialog() = 0;
  virtual void ShowStoreDialog() = 0;
  virtual void ShowMoreGamesDialog() = 0;
  // GameNotifications.ForceHideNotifications
  virtual void ForceHideNotifications() = 0;
  // TutorialScreen.IsOverlayUp; TutorialManager queries (every floor asks IsTutorialCompleted here).
  virtual bool IsTutorialOverlayUp() = 0;
  virtual bool IsTutorialCompleted() = 0;
  virtual bool OnFirstTutorial() = 0;
  // Whether the named tutorial is the running one.
  virtual bool OnTutorial(const std::string& tutorial) = 0;
  virtual void TutorialOnSaveDataInitialize() = 0;
};

// To be implemented by the platform services floor (services/).
class ServicesPort {
 public:
  virtual ~ServicesPort() = default;
  virtual void AdMediationInit() = 0;
  virtual void AdZoneOnInit() = 0;
  virtual void AdZoneOnSaveDataInitialize() = 0;
  virtual void InitializeNotifications() = 0;
  virtual void PushNotificationsOnGameInit() = 0;
  virtual void CheckforProductUpdates() = 0;
  virtual void RestorePurchases() = 0;
  virtual void StartAuthentication() = 0;
  virtual void TrackEvent(const std::string& event, const std::string& key, const std::string& value) = 0;
};

// The installed implementations; never null (a port nobody installed is its thin default).
struct FoundationPorts {
  ProgressionPort* progression = nullptr;
  ScreensPort* screens = nullptr;
  ServicesPort* services = nullptr;
};

const FoundationPorts& foundationPorts();
// Installs `ports`; each null member gets its thin default. The caller keeps the objects alive while
// they are installed.
void InstallFoundationPorts(const FoundationPorts& ports);

// Installs ports for a scope (a test) and puts the thin defaults back when it ends.
class ScopedFoundationPorts {
 public:
  explicit ScopedFoundationPorts(const FoundationPorts& ports) { InstallFoundationPorts(ports); }
  ~ScopedFoundationPorts() { InstallFoundationPorts({}); }
  ScopedFoundationPorts(const ScopedFoundationPorts&) = delete;
  ScopedFoundationPorts& operator=(const ScopedFoundationPorts&) = delete;
};

}  // namespace shamble
