// Decides when the next starter pack pops up (the popup chain's "CheckForSalesOffer" step, on a
// schedule of matches, application starts and trusted time) and which special offers the store
// lists. Starter packs are the catalogue's enabled `starterPack` items, offered one after another.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/core/singleton.h"
#include "foundation/save/save_registry.h"
#include "services/purchasing/purchasables_data_object.h"

namespace shamble {

class SpecialOfferManager : public Singleton<SpecialOfferManager> {
 public:
  using PurchasableData = PurchasablesDataObject::PurchasableData;

  // --- authored ---
  const PurchasablesDataObject* _PurchaseData = nullptr;
  // Matches that bring the first pack before the application's second start.
  int minGamesForStarterPack = 2;
  // Hours from one offer to the next while no pack has been bought.
  int hoursBetweenStarterPacks = 24;
  // Minutes from one offer to the next once a pack was bought (authored in assets/scenes.json).
  int minsBetweenStarterPacksBought = 60;

  // Enabled starter packs in the catalogue (computed when the save registers its keys).
  int maxPacks = 0;

  // The catalogue items the store shows as offers, in catalogue order: the packs already offered
  // and not bought (every enabled pack not bought once one was bought) and every special offer
  // that is no starter pack.
  std::vector<const PurchasableData*> GetAvailableOffers() const;
  // The chain step: offers the due pack, or passes on to "CheckForZombieCycle", or ends the chain.
  void CheckForNewSpecialOffer();
  // Opens the current pack's popup (unless it was bought) and moves the schedule on.
  void ShowStarterPackOffer();
  int GetStarterPackIndex() const;
  // The enabled starter pack at that position, or null.
  const PurchasableData* GetStarterPack(int index) const;
  const PurchasableData* GetCurrentStarterPack() const { return GetStarterPack(GetStarterPackIndex()); }
  // "StarterPackPurchased": no pack pops up any more.
  void StarterPackPurchased();

  // A pack counts as bought when an entry of the bought list names it, also when either side
  // differs only in its last character.
  static bool IsBought(const PurchasableData& pack, const StringList& bought);
  // How many listeners wait for the store's product answer (tests and diagnostics).
  std::size_t WaitingForProducts() const { return waiting_.size(); }

 protected:
  // Subscribes to the save's key registration; must therefore exist before the save initializes.
  void Init() override;
  void OnDestroy() override;

 private:
  void OnSaveDataInitialize();
  const PurchasablesDataObject& Catalogue() const;
  StringList Bought() const;
  // A one-time listener of "CheckForSalesOfferPurchaseClient" that runs the step again.
  void WaitForProducts();
  std::vector<std::string> waiting_;
  int nextWaiter_ = 0;
};

}  // namespace shamble
