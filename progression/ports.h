// The calls progression makes into the parts built above it (the HUD, the screens and popups, the
// run's analytics, the game services) and into the parts of its own floor that come later (the
// challenges, the statistics, the zombie of the cycle). One interface per owner; each default
// answers as a fresh game without that part would. app/wiring.cpp installs the real ones; tests
// install doubles with ScopedProgressionPorts.
#pragma once
#include <functional>
#include <string>

#include "foundation/roster/characters.h"
#include "line/line/limbo_type.h"

namespace shamble {

class Humanoid;
class LinePickup;

// GameAnalyticManager.ScoreTypes.
enum class ScoreTypes : int { PPS = 0, Limbo = 1, Eat = 2, Powerups = 3, Sandcastles = 4 };

// The in-run HUD (HUDManager and its limbo pop-up).
class HudPort {
 public:
  virtual ~HudPort() = default;
  virtual void UpdateCoin(int coins) {}
  virtual void UpdateScore(int score) {}
  // Adds points with the score animation.
  virtual void AddScore(int points) {}
  // The new-best celebration.
  virtual void TriggerHighScoreHype() {}
  // LimboIndicator.Limbo: the limbo pop-up shows the points.
  virtual void Limbo(int points) {}
};

// UIScreenManager and PopupManager, as far as progression asks them.
class ScreensPort {
 public:
  virtual ~ScreensPort() = default;
  // Fills the game-over panel.
  virtual void UpdateGameInfo(int curScore, int highScore) {}
  // PopupManager.ShowOKOnlyDialog: an empty title means the box's own; `onButton` may be empty.
  virtual void ShowOKOnlyDialog(const std::string& title, const std::string& text,
                                const std::string& buttonKey, bool aboveHeader,
                                std::function<void()> onButton) {}
  // PopupManager.ShowStoreDialogCoins: the store at its coin packs.
  virtual void ShowStoreDialogCoins() {}
};

// GameAnalyticManager's run figures.
class RunAnalyticsPort {
 public:
  virtual ~RunAnalyticsPort() = default;
  virtual void ResetStats() {}
  virtual void IncrementScore(ScoreTypes type, int amount) {}
  virtual void AteHuman(Humanoid* body) {}
  virtual void GrabbedPowerup(LinePickup* pickup) {}
  virtual void BeatHighScore() {}
  virtual void BeatMostCoinsCollected() {}
  virtual void BeatLongestLine() {}
  virtual void SetScore(int score) {}
  virtual void SetCoins(int coins) {}
};

// SocialManager: the leaderboard.
class SocialPort {
 public:
  virtual ~SocialPort() = default;
  virtual void ReportScore(int score) {}
};

// AchievementManager (only the active challenge moves), StatsManager and ZombieCycle_Manager, named
// as in their enumerations ("SCORE_SINGLE_RUN", "STAT_POINTS_SCORED").
class ProgressPort {
 public:
  virtual ~ProgressPort() = default;
  virtual void SetChallengeValue(const char* challenge, int value) {}
  virtual void IncrementChallengeValue(const char* challenge, int amount) {}
  virtual void SetStatValue(const char* stat, int value) {}
  virtual void IncrementStat(const char* stat, int amount) {}
  // True when the trusted time has been received and the character is the zombie of the cycle.
  virtual bool IsCurrentZombieCharacter(Characters character) { return false; }
};

struct ProgressionPorts {
  HudPort* hud;
  ScreensPort* screens;
  RunAnalyticsPort* analytics;
  SocialPort* social;
  ProgressPort* progress;

  // The installed ports (the thin defaults until something is installed).
  static ProgressionPorts& Get();
  // Installs every non-null port of `ports` (the others stay as they are).
  static void Install(const ProgressionPorts& ports);
  // Back to the thin defaults.
  static void Reset();
};

// Installs ports for a test and puts the earlier ones back when it ends.
class ScopedProgressionPorts {
 public:
  explicit ScopedProgressionPorts(const ProgressionPorts& ports) : saved_(ProgressionPorts::Get()) {
    ProgressionPorts::Install(ports);
  }
  ~ScopedProgressionPorts() { ProgressionPorts::Get() = saved_; }
  ScopedProgressionPorts(const ScopedProgressionPorts&) = delete;
  ScopedProgressionPorts& operator=(const ScopedProgressionPorts&) = delete;

 private:
  ProgressionPorts saved_;
};

}  // namespace shamble
