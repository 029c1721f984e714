// What progression (the score keeper, the till) asks of the floors above it and of the parts of its
// own floor built later: the HUD, the screens and popups, the run's analytics, the game services and
// the zombie of the cycle. Each is a small interface with a thin default in
// progression/default_ports.h (nothing happens, or the answer of a game without that part).
// app/wiring.cpp installs the real ones; tests install doubles through a ScopedProgressionPorts.
// Challenges and statistics are the line's ports (line/ports.h), which their owner serves for every
// floor.
#pragma once
#include <functional>
#include <string>

#include "foundation/roster/characters.h"

namespace shamble {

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

// UIScreenManager and PopupManager as far as progression asks them; implemented by the screens.
class ProgressionScreensPort {
 public:
  virtual ~ProgressionScreensPort() = default;
  // Fills the game-over panel.
  virtual void UpdateGameInfo(int curScore, int highScore) = 0;
  // PopupManager.ShowOKOnlyDialog: an empty title keeps the box's own; `onButton` may be empty.
  virtual void ShowOKOnlyDialog(const std::string& title, const std::string& text,
                                const std::string& buttonKey, bool aboveHeader,
                                std::function<void()> onButton) = 0;
  // PopupManager.ShowStoreDialogCoins: the store at its coin packs.
  virtual void ShowStoreDialogCoins() = 0;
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

// ZombieCycle_Manager; implemented by this floor once the zombie of the cycle is built.
class ZombieCyclePort {
 public:
  virtual ~ZombieCyclePort() = default;
  // True when the trusted time has been received and the character is the zombie of the cycle.
  virtual bool IsCurrentZombieCharacter(Characters character) = 0;
};

struct ProgressionPorts {
  ScoreHudPort* hud = nullptr;
  ProgressionScreensPort* screens = nullptr;
  RunAnalyticsPort* analytics = nullptr;
  SocialPort* social = nullptr;
  ZombieCyclePort* zombieCycle = nullptr;
};

const ProgressionPorts& progressionPorts();
// Installs `ports`; each null member gets its thin default. The caller keeps the objects alive while
// they are installed.
void InstallProgressionPorts(const ProgressionPorts& ports);

// Installs ports for a scope (a test) and puts the thin defaults back when it ends.
class ScopedProgressionPorts {
 public:
  explicit ScopedProgressionPorts(const ProgressionPorts& ports) { InstallProgressionPorts(ports); }
  ~ScopedProgressionPorts() { InstallProgressionPorts({}); }
  ScopedProgressionPorts(const ScopedProgressionPorts&) = delete;
  ScopedProgressionPorts& operator=(const ScopedProgressionPorts&) = delete;
};

}  // namespace shamble
