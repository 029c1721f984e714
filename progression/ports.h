// The calls the progression makes into the later floors (banners and the tutorial of the screens,
// analytics and game services of the platform services). Each port starts as a thin default; the
// floor that owns the operation installs its own from app/wiring.cpp.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class ActsDataObject;

// GameNotifications, TutorialManager and the player's controller as the screens reach it.
class ProgressionScreensPort {
 public:
  virtual ~ProgressionScreensPort() = default;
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
  // PopupManager.ShowOKOnlyDialog with an empty button text and no action.
  virtual void ShowOKOnlyDialog(const std::string& title, const std::string& text) = 0;
};

// GameAnalyticManager and SocialManager.
class ProgressionServicesPort {
 public:
  virtual ~ProgressionServicesPort() = default;
  using Params = std::vector<std::pair<std::string, std::string>>;
  // One analytics event with its parameters, in order.
  virtual void TrackEvent(const std::string& event, const Params& params) = 0;
  // SocialManager.IncrementAchievementProgress ("ZombiesCollected").
  virtual void IncrementAchievementProgress(const char* kind, int amount) = 0;
};

// The thin defaults: no banner and no dialog; the tutorial's answers, the analytics event (its first
// parameter) and the game services' totals of the lower floors' ports.
class DefaultProgressionScreensPort : public ProgressionScreensPort {
 public:
  void AddMessage(Characters, bool, const std::string&, GameNotificationType) override {}
  bool IsTutorialCompleted() override;
  bool PassedTutorial(const std::string& step) override;
  const ActsDataObject* PlayerActsInfo() override { return nullptr; }
  void ShowOKOnlyDialog(const std::string&, const std::string&) override {}
};

class DefaultProgressionServicesPort : public ProgressionServicesPort {
 public:
  void TrackEvent(const std::string& event, const Params& params) override;
  void IncrementAchievementProgress(const char* kind, int amount) override;
};

struct ProgressionPorts {
  ProgressionScreensPort* screens = nullptr;
  ProgressionServicesPort* services = nullptr;
};

// The installed ports (never null: a member left null answers with its default).
const ProgressionPorts& progressionPorts();
void InstallProgressionPorts(const ProgressionPorts& ports);

// Installs for its lifetime, then puts back what was installed before (tests).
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
