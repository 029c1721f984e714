// What progression (the score keeper, the till, the statistics and the character flow) asks of the
// floors above it and of the parts of its own floor built later: the HUD, the screens, popups,
// banners and tutorial, the run's analytics, the game services and the zombie of the cycle. Each is a
// small interface with a thin default in progression/default_ports.h. app/wiring.cpp installs the
// real ones; tests install doubles through a ScopedProgressionPorts.
// Challenges and statistics are the line's ports (line/ports.h), which their owner serves for every
// floor.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class ActsDataObject;
class Humanoid;
class LinePickup;

// GameAnalyticManager.ScoreTypes.
enum class ScoreTypes : int { PPS = 0, Limbo = 1, Eat = 2, Powerups = 3, Sandcastles = 4 };

// The in-run HUD (HUDManager and its limbo pop-up); implemented by the screens.
class ScoreHudPort {
 public:
  virtual ~ScoreHudPort() = default;
  virtual void UpdateCoin(int coins) = 0;
  virtual void UpdateScore(int score) = 0;
  // Adds points with the score animation.
  virtual void AddScore(int points) = 0;
  // The new-best celebration.
  virtual void TriggerHighScoreHype() = 0;
  // LimboIndicator.Limbo: the limbo pop-up shows the points.
  virtual void Limbo(int points) = 0;
};

// UIScreenManager, PopupManager, GameNotifications, TutorialManager and the player's controller as
// far as progression asks them; implemented by the screens.
class ProgressionScreensPort {
 public:
  virtual ~ProgressionScreensPort() = default;
  // Fills the game-over panel.
  virtual void UpdateGameInfo(int curScore, int highScore) = 0;
  // PopupManager.ShowOKOnlyDialog: an empty title keeps the box's own, an empty button key the box's
  // own button text; `onButton` may be empty.
  virtual void ShowOKOnlyDialog(const std::string& title, const std::string& text,
                                const std::string& buttonKey, bool aboveHeader,
                                std::function<void()> onButton) = 0;
  // PopupManager.ShowStoreDialogCoins: the store at its coin packs.
  virtual void ShowStoreDialogCoins() = 0;
  // GameNotifications.AddMessage: one banner queued for a character (shown as a human or a zombie).
  virtual void AddMessage(Characters character, bool asHuman, const std::string& text,
                          GameNotificationType type) = 0;
  // TutorialManager.IsTutorialCompleted.
  virtual bool IsTutorialCompleted() = 0;
  // TutorialManager.PassedTutorial for a named step.
  virtual bool PassedTutorial(const std::string& step) = 0;
  // UIScreenManager.playerZombie -> actsManager -> actsInfo: the acts record of the player's run;
  // nullptr when there is no player controller or it has no acts manager.
  virtual const ActsDataObject* PlayerActsInfo() = 0;
  // UIScreenManager.ShowAchievementEarned: the header rolls out a challenge's reward; `done` is told
  // once when that roll-out ends (false when it was cut short or could not run).
  virtual void ShowAchievementEarned(int amount, std::function<void(bool finished)> done) = 0;
  // UIScreenManager.RefreshChallengesInfo: the in-game banners go (a new challenge was drawn).
  virtual void RefreshChallengesInfo() = 0;
};

// GameAnalyticManager's run figures; implemented by the platform services.
class RunAnalyticsPort {
 public:
  virtual ~RunAnalyticsPort() = default;
  virtual void ResetStats() = 0;
  virtual void IncrementScore(ScoreTypes type, int amount) = 0;
  virtual void AteHuman(Humanoid* body) = 0;
  virtual void GrabbedPowerup(LinePickup* pickup) = 0;
  virtual void BeatHighScore() = 0;
  virtual void BeatMostCoinsCollected() = 0;
  virtual void BeatLongestLine() = 0;
  virtual void SetScore(int score) = 0;
  virtual void SetCoins(int coins) = 0;
};

// SocialManager's leaderboard; implemented by the platform services.
class SocialPort {
 public:
  virtual ~SocialPort() = default;
  virtual void ReportScore(int score) = 0;
};

// GameAnalyticManager's events and SocialManager's achievements; implemented by the platform services.
class ProgressionServicesPort {
 public:
  virtual ~ProgressionServicesPort() = default;
  using Params = std::vector<std::pair<std::string, std::string>>;
  // One analytics event with its parameters, in order.
  virtual void TrackEvent(const std::string& event, const Params& params) = 0;
  // SocialManager.IncrementAchievementProgress ("ZombiesCollected").
  virtual void IncrementAchievementProgress(const char* kind, int amount) = 0;
};

// ZombieCycle_Manager; implemented by this floor once the zombie of the cycle is built.
class ZombieCyclePort {
 public:
  virtual ~ZombieCyclePort() = default;
  // True when the trusted time has been received and the character is the zombie of the cycle.
  virtual bool IsCurrentZombieCharacter(Characters character) = 0;
};

// The zombie of the cycle, the daily login and the coin miner: the popups, tutorial gates and screens
// they reach; implemented by the screens.
class TimedRewardsScreensPort {
 public:
  virtual ~TimedRewardsScreensPort() = default;
  // PopupManager.ActivePopup is some popup.
  virtual bool HasActivePopup() = 0;
  // PopupManager.ShowNotificationDialog with localization keys and the asking feature (a
  // Notification value); true when the question was shown.
  virtual bool ShowNotificationDialog(const std::string& title, const std::string& text, int kind) = 0;
  // The "ZombieCycleDialog" under the popup container; true when shown.
  virtual bool ShowZombieCycleDialog() = 0;
  // PopupManager.ShowUIDialog("DailyLogin", false); true when shown.
  virtual bool ShowDailyLoginDialog() = 0;
  // TutorialManager.PassedTutorial of its tutorialZOTD and tutorialDailyLogin.
  virtual bool PassedZombieCycleTutorial() = 0;
  virtual bool PassedDailyLoginTutorial() = 0;
};

// PushNotificationManager's reminders of those features; implemented by the platform services.
class RemindersPort {
 public:
  virtual ~RemindersPort() = default;
  virtual void SetNotificationForZombieCycleStarted() = 0;
  virtual void SetNotificationForZombieCycle12HoursLeft() = 0;
  virtual void SetNotificationForZombieCycle1HourLeft() = 0;
  virtual void SetNotificationForDailyLoginBonus() = 0;
  virtual void SetNotificationForMinerComplete() = 0;
};

// The coin miner's rewarded videos: Advertising.PostMinerAd (the one-shot reward callback, given the
// zone's reward amount when the video pays), AdMediationManager.ShowCoinMinerAd and
// AdZoneManager.GetRewardAmountForZone; implemented by the platform services.
class MinerAdsPort {
 public:
  virtual ~MinerAdsPort() = default;
  virtual void PostMinerAd(std::function<void(int)> reward) = 0;
  virtual void ShowCoinMinerAd(AdZones zone) = 0;
  virtual int GetRewardAmountForZone(AdZones zone) = 0;
};

struct ProgressionPorts {
  ScoreHudPort* hud = nullptr;
  ProgressionScreensPort* screens = nullptr;
  RunAnalyticsPort* analytics = nullptr;
  SocialPort* social = nullptr;
  ProgressionServicesPort* services = nullptr;
  ZombieCyclePort* zombieCycle = nullptr;
  TimedRewardsScreensPort* timedScreens = nullptr;
  RemindersPort* reminders = nullptr;
  MinerAdsPort* minerAds = nullptr;
};

// The installed ports (never null: a member left null answers with its thin default).
const ProgressionPorts& progressionPorts();
// Installs `ports`; each null member gets its thin default. The caller keeps the objects alive while
// they are installed.
void InstallProgressionPorts(const ProgressionPorts& ports);

// Installs ports for a scope (a test) and puts back what was installed before when it ends.
class ScopedProgressionPorts {
 public:
  explicit ScopedProgressionPorts(const ProgressionPorts& ports);
  ~ScopedProgressionPorts();
  ScopedProgressionPorts(const ScopedProgressionPorts&) = delete;
  ScopedProgressionPorts& operator=(const ScopedProgressionPorts&) = delete;

 private:
  ProgressionPorts previous_;
};

}  // namespace shamble
