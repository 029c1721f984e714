// The calls the platform services make into parts of the game built apart from them: the popups and
// the loading indicator, the tutorial, analytics, and the collection screen above. Each port starts as
// a thin default that logs what it was asked; the owner installs its real one from app/wiring.cpp, and
// tests install doubles with ScopedServicesPorts.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/sequence.h"
#include "foundation/roster/characters.h"

namespace shamble {

// An OK-only dialog: the localization keys and the texts they gave ("" for the dialog's default
// button text).
struct OkDialogText {
  std::string titleKey, textKey, buttonKey;
  std::string title, text, button;
  bool aboveHeader = false;
};

// The popup stack, the loading indicator and which screen shows.
class PurchaseScreensPort {
 public:
  virtual ~PurchaseScreensPort() = default;
  virtual void ShowLoadingIndicator() = 0;
  virtual void HideLoadingIndicator() = 0;
  virtual void ShowOkDialog(const OkDialogText& dialog) = 0;
  virtual void CloseAllPopups() = 0;
  // The open popup is the store screen.
  virtual bool IsStoreScreenActivePopup() = 0;
  virtual bool IsOnMainScreen() = 0;
};

class PurchaseTutorialPort {
 public:
  virtual ~PurchaseTutorialPort() = default;
  // TutorialManager.MadePurchase: any completed purchase ends the tutorial.
  virtual void MadePurchase() = 0;
};

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class ServicesAnalyticsPort {
 public:
  virtual ~ServicesAnalyticsPort() = default;
  virtual void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  // A milestone: an event without parameters (recorders that do not tell the two apart take it as
  // an event with none).
  virtual void RegisterMilestone(const std::string& milestone) { TrackEvent(milestone, {}); }
};

// The zombie collection screen (menus).
class StoreCollectionPort {
 public:
  virtual ~StoreCollectionPort() = default;
  virtual bool CollectionScreenExists() = 0;
  // ZombieCollectionScreen.PurchaseZombieThroughStore: reveals a character bought in the store.
  virtual engine::Sequence PurchaseZombieThroughStore(Characters character) = 0;
};

class DefaultPurchaseScreensPort : public PurchaseScreensPort {
 public:
  void ShowLoadingIndicator() override;
  void HideLoadingIndicator() override;
  void ShowOkDialog(const OkDialogText& dialog) override;
  void CloseAllPopups() override;
  bool IsStoreScreenActivePopup() override { return false; }
  bool IsOnMainScreen() override { return false; }
};

class DefaultPurchaseTutorialPort : public PurchaseTutorialPort {
 public:
  void MadePurchase() override;
};

class DefaultServicesAnalyticsPort : public ServicesAnalyticsPort {
 public:
  void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  void RegisterMilestone(const std::string& milestone) override;
};

class DefaultStoreCollectionPort : public StoreCollectionPort {
 public:
  bool CollectionScreenExists() override { return false; }
  engine::Sequence PurchaseZombieThroughStore(Characters character) override;
};

struct ServicesPorts {
  PurchaseScreensPort* screens = nullptr;
  PurchaseTutorialPort* tutorial = nullptr;
  ServicesAnalyticsPort* analytics = nullptr;
  StoreCollectionPort* collection = nullptr;
};

// The installed ports; a member never installed is its default.
const ServicesPorts& servicesPorts();
// Installs every member given; members left null get their defaults.
void InstallServicesPorts(const ServicesPorts& ports);

// Installs ports for a scope (tests) and puts the former ones back when it goes.
class ScopedServicesPorts {
 public:
  explicit ScopedServicesPorts(const ServicesPorts& ports) : saved_(servicesPorts()) {
    InstallServicesPorts(ports);
  }
  ~ScopedServicesPorts() { InstallServicesPorts(saved_); }
  ScopedServicesPorts(const ScopedServicesPorts&) = delete;
  ScopedServicesPorts& operator=(const ScopedServicesPorts&) = delete;

 private:
  ServicesPorts saved_;
};

}  // namespace shamble
