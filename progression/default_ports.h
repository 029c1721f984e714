// Progression's ports as a game without the parts above answers them: nothing happens, nobody is the
// zombie of the cycle, the tutorial answers as the lower floors' ports do, and the analytics event
// (its first parameter) and the achievements go to the lower floors' services. Test doubles derive from these
// and override what they watch.
#pragma once
#include "progression/ports.h"

namespace shamble {

class DefaultScoreHudPort : public ScoreHudPort {
 public:
  void UpdateCoin(int) override {}
  void UpdateScore(int) override {}
  void AddScore(int) override {}
  void TriggerHighScoreHype() override {}
  void Limbo(int) override {}
};

class DefaultProgressionScreensPort : public ProgressionScreensPort {
 public:
  void UpdateGameInfo(int, int) override {}
  void ShowOKOnlyDialog(const std::string&, const std::string&, const std::string&, bool,
                        std::function<void()>) override {}
  void ShowStoreDialogCoins() override {}
  void AddMessage(Characters, bool, const std::string&, GameNotificationType) override {}
  bool IsTutorialCompleted() override;
  bool PassedTutorial(const std::string& step) override;
  const ActsDataObject* PlayerActsInfo() override { return nullptr; }
  // Without the screens there is nothing to show: the reward is told done at once.
  void ShowAchievementEarned(int, std::function<void(bool)> done) override {
    if (done) done(true);
  }
  void RefreshChallengesInfo() override {}
};

class DefaultRunAnalyticsPort : public RunAnalyticsPort {
 public:
  void ResetStats() override {}
  void IncrementScore(ScoreTypes, int) override {}
  void AteHuman(Humanoid*) override {}
  void GrabbedPowerup(LinePickup*) override {}
  void BeatHighScore() override {}
  void BeatMostCoinsCollected() override {}
  void BeatLongestLine() override {}
  void SetScore(int) override {}
  void SetCoins(int) override {}
};

class DefaultSocialPort : public SocialPort {
 public:
  void ReportScore(int) override {}
};

class DefaultProgressionServicesPort : public ProgressionServicesPort {
 public:
  void TrackEvent(const std::string& event, const Params& params) override;
  void IncrementAchievementProgress(const char* kind, int amount) override;
};

class DefaultZombieCyclePort : public ZombieCyclePort {
 public:
  bool IsCurrentZombieCharacter(Characters) override { return false; }
};

// Without the screens: no popup opens, and the tutorial gates answer as the tutorial's completion.
class DefaultTimedRewardsScreensPort : public TimedRewardsScreensPort {
 public:
  bool HasActivePopup() override;
  bool ShowNotificationDialog(const std::string&, const std::string&, int) override { return false; }
  bool ShowZombieCycleDialog() override { return false; }
  bool ShowDailyLoginDialog() override { return false; }
  bool PassedZombieCycleTutorial() override;
  bool PassedDailyLoginTutorial() override;
};

class DefaultRemindersPort : public RemindersPort {
 public:
  void SetNotificationForZombieCycleStarted() override {}
  void SetNotificationForZombieCycle12HoursLeft() override {}
  void SetNotificationForZombieCycle1HourLeft() override {}
  void SetNotificationForDailyLoginBonus() override {}
  void SetNotificationForMinerComplete() override {}
};

// Without the ad service: no video plays (logged), so no reward callback is ever called; zones pay 0.
class DefaultMinerAdsPort : public MinerAdsPort {
 public:
  void PostMinerAd(std::function<void(int)>) override {}
  void ShowCoinMinerAd(AdZones zone) override;
  int GetRewardAmountForZone(AdZones) override { return 0; }
};

}  // namespace shamble
