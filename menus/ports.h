// What the collection screen asks of parts of the game built apart from it: the coin miner, the
// zombie of the cycle, the giveaway, the special offers, the daily login and the selection tick of
// the haptics. Each starts as a thin default (nothing mining, no cycle, no offer); the owner installs
// its real one from app/wiring.cpp, and tests install doubles with ScopedMenusPorts.
#pragma once
#include <string>
#include <vector>

#include "foundation/roster/characters.h"

namespace shamble {

// MiningDataObject as the collection screen reads it.
class CollectionMinerPort {
 public:
  virtual ~CollectionMinerPort() = default;
  virtual bool IsIdle() = 0;
  virtual bool IsMining() = 0;
  virtual bool IsFinished() = 0;
  virtual bool IsCharacterMining(Characters character) = 0;
  // The trusted server time has been received.
  virtual bool CanMine() = 0;
  // MiningDataObject.Characters: the characters an idle miner may send.
  virtual void SetCharacters(const std::vector<Characters>& characters) = 0;
};

// ZombieCycle_Manager as the collection screen reads it (IsCurrentZombieCharacter is the progression
// floor's ZombieCyclePort).
class CollectionCyclePort {
 public:
  virtual ~CollectionCyclePort() = default;
  // Seconds left in the current cycle.
  virtual double GetTimeRemaining() = 0;
  virtual void FindNewZombieForTheCycle() = 0;
  virtual Characters CurrentZombieCharacter() = 0;
};

// One available special offer, as the detail panel reads it for a starter-pack character.
struct StarterPackOffer {
  std::string productId;
  std::string displayNameKey;
  bool starterPack = false;
  // The characters among its rewards, in reward order.
  std::vector<Characters> zombies;
};

// The giveaway, the special offers, the daily login and the haptics.
class CollectionExtrasPort {
 public:
  virtual ~CollectionExtrasPort() = default;
  // Giveaway.ShowGiveaway: decides itself whether to show anything.
  virtual void ShowGiveaway() = 0;
  // HapticsFeedbackManager.Selection.
  virtual void HapticSelection() = 0;
  // SpecialOfferManager.GetAvailableOffers.
  virtual std::vector<StarterPackOffer> GetAvailableOffers() = 0;
  // DailyLoginManager.ShowDailyLoginPrompt.
  virtual void ShowDailyLoginPrompt() = 0;
};

class DefaultCollectionMinerPort : public CollectionMinerPort {
 public:
  bool IsIdle() override { return true; }
  bool IsMining() override { return false; }
  bool IsFinished() override { return false; }
  bool IsCharacterMining(Characters) override { return false; }
  bool CanMine() override { return false; }
  void SetCharacters(const std::vector<Characters>&) override {}
};

class DefaultCollectionCyclePort : public CollectionCyclePort {
 public:
  // No cycle runs until the zombie of the cycle exists: never due.
  double GetTimeRemaining() override { return 1.0; }
  void FindNewZombieForTheCycle() override {}
  Characters CurrentZombieCharacter() override { return Characters::Civilian; }
};

class DefaultCollectionExtrasPort : public CollectionExtrasPort {
 public:
  void ShowGiveaway() override {}
  void HapticSelection() override {}
  std::vector<StarterPackOffer> GetAvailableOffers() override { return {}; }
  void ShowDailyLoginPrompt() override;
};

struct MenusPorts {
  CollectionMinerPort* miner = nullptr;
  CollectionCyclePort* cycle = nullptr;
  CollectionExtrasPort* extras = nullptr;
};

// The installed ports (never null: a member left null answers with its thin default).
const MenusPorts& menusPorts();
void InstallMenusPorts(const MenusPorts& ports);

class ScopedMenusPorts {
 public:
  explicit ScopedMenusPorts(const MenusPorts& ports) : saved_(menusPorts()) { InstallMenusPorts(ports); }
  ~ScopedMenusPorts() { InstallMenusPorts(saved_); }
  ScopedMenusPorts(const ScopedMenusPorts&) = delete;
  ScopedMenusPorts& operator=(const ScopedMenusPorts&) = delete;

 private:
  MenusPorts saved_;
};

}  // namespace shamble
