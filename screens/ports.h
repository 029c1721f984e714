// What the screens ask of the parts built above them or beside them later: the in-game banners, the
// giveaway, the share sheet, the rewarded videos' close callback and the character card that poses a
// zombie on the main screen. Each is a small interface with a thin default that logs (or does what
// the screens can do alone); app/wiring.cpp installs the real ones, tests install their own through a
// ScopedScreensPorts.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/sequence.h"
#include "engine/services/analytics_service.h"
#include "foundation/roster/characters.h"

namespace engine {
class GameObject;
}

namespace shamble {

// GameNotifications: the in-game banner queue.
class ScreensBannersPort {
 public:
  virtual ~ScreensBannersPort() = default;
  // GameNotifications.AddMessage with empty text and type CHALLENGE: the challenge bar's banner.
  virtual void QueueChallengeBanner() = 0;
  // The active challenge's progress (1 or more: complete).
  virtual float ActiveChallengeProgress() = 0;
};

// The giveaway roll after a run (not forced from the results).
class ScreensGiveawayPort {
 public:
  virtual ~ScreensGiveawayPort() = default;
  virtual void RollGiveaway(bool forced) = 0;
};

// ShareScreenshot: the run's picture, its file and the platform's share sheet.
class ScreensSharingPort {
 public:
  virtual ~ScreensSharingPort() = default;
  // Composes the picture with the run's score and the best (the new-best badge when they are equal).
  virtual void TakeScreenShot(int score, int highScore) = 0;
  // Writes the picture to its file; the sequence ends once it is written.
  virtual engine::Sequence WriteScreenshot() = 0;
  // Hands title, description and the picture to the share sheet. False with `error` set when the
  // texts could not be stored or the share interface failed.
  virtual bool Share(const std::string& title, const std::string& description, std::string& error) = 0;
};

// Advertising: the rewarded videos' close callback.
class ScreensAdsPort {
 public:
  virtual ~ScreensAdsPort() = default;
  // Adds `onClosed` under `owner`, replacing what that owner added before (so it is there once).
  virtual void SubscribeAdClosed(const void* owner, std::function<void()> onClosed) = 0;
  virtual void UnsubscribeAdClosed(const void* owner) = 0;
};

// The character card of the main screen (CharacterInformation): puts the model of `character`,
// large and for the main menu, under `holder` and shows it. Returns the model (the holder's last
// child), or nullptr when none could be made.
class ScreensCardsPort {
 public:
  virtual ~ScreensCardsPort() = default;
  virtual engine::GameObject* PoseOnMainScreen(engine::GameObject& holder, Characters character) = 0;
  // The character-update banner's posed model (ZombiePoser) in `slot`: its human or zombie body.
  virtual void PoseOnBanner(engine::GameObject& slot, Characters character, bool human) = 0;
  // The coin miner dialog's row of hunters (ZombieTreasureView) in `view`: the owned characters of
  // `characters`, in order, one per slot.
  virtual void PoseHunters(engine::GameObject& view, const std::vector<Characters>& characters) = 0;
};

class DefaultScreensBannersPort : public ScreensBannersPort {
 public:
  void QueueChallengeBanner() override;
  float ActiveChallengeProgress() override;
};

class DefaultScreensGiveawayPort : public ScreensGiveawayPort {
 public:
  void RollGiveaway(bool forced) override;
};

class DefaultScreensSharingPort : public ScreensSharingPort {
 public:
  void TakeScreenShot(int score, int highScore) override;
  engine::Sequence WriteScreenshot() override;
  bool Share(const std::string& title, const std::string& description, std::string& error) override;
};

// Without an ad network nothing ever closes: the callbacks are kept and never called.
class DefaultScreensAdsPort : public ScreensAdsPort {
 public:
  void SubscribeAdClosed(const void* owner, std::function<void()> onClosed) override;
  void UnsubscribeAdClosed(const void* owner) override;
};

// Until the card exists the model is posed the way the wipe poses it (a display model of the roster's
// body under the holder).
class DefaultScreensCardsPort : public ScreensCardsPort {
 public:
  engine::GameObject* PoseOnMainScreen(engine::GameObject& holder, Characters character) override;
  // No poser below the menus: the banner shows its name and message only.
  void PoseOnBanner(engine::GameObject&, Characters, bool) override {}
  // Nor for the miner's hunters: the dialog shows its texts and buttons only.
  void PoseHunters(engine::GameObject&, const std::vector<Characters>&) override {}
};

// The analytics: events with typed parameters (the tutorial's progress), the run analytics' send when
// a run ends for good, and the boosts used.
class ScreensServicesPort {
 public:
  virtual ~ScreensServicesPort() = default;
  // AnalyticsManager.TrackEvent with the parameters in order.
  virtual void TrackEvent(std::string_view name, const engine::AnalyticsParams& params) = 0;
  // GameAnalyticManager.SendStats: the player declined to continue.
  virtual void SendStats() = 0;
  // GameAnalyticManager.UsedBoost: the brain button's boost ("Brain").
  virtual void UsedBoost(std::string_view boost) = 0;
};

class DefaultScreensServicesPort : public ScreensServicesPort {
 public:
  void TrackEvent(std::string_view, const engine::AnalyticsParams&) override {}
  void SendStats() override {}
  void UsedBoost(std::string_view) override {}
};

struct ScreensPorts {
  ScreensBannersPort* banners = nullptr;
  ScreensGiveawayPort* giveaway = nullptr;
  ScreensSharingPort* sharing = nullptr;
  ScreensAdsPort* ads = nullptr;
  ScreensCardsPort* cards = nullptr;
  ScreensServicesPort* services = nullptr;
};

// The installed ports; a member never installed is its default.
const ScreensPorts& screensPorts();
// Installs every member given; members left null get their defaults.
void InstallScreensPorts(const ScreensPorts& ports);

// Installs ports for a scope (tests) and puts the former ones back when it goes.
class ScopedScreensPorts {
 public:
  explicit ScopedScreensPorts(const ScreensPorts& ports) : saved_(screensPorts()) {
    InstallScreensPorts(ports);
  }
  ~ScopedScreensPorts() { InstallScreensPorts(saved_); }
  ScopedScreensPorts(const ScopedScreensPorts&) = delete;
  ScopedScreensPorts& operator=(const ScopedScreensPorts&) = delete;

 private:
  ScreensPorts saved_;
};

}  // namespace shamble
