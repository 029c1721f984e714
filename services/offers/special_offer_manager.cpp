/*
 * Decides when the next starter pack is shown and which offers are available. The saved index is
 * the position of the next pack among the enabled ones, and maxPacks as its value means the
 * schedule is over. A "CheckForSalesOffer" event leads to CheckForNewSpecialOffer, which waits for
 * the store's products, tests the conditions and either calls ShowStarterPackOffer or passes on to
 * the zombie cycle's check. Listening starts only once the save data is initialized, and a
 * purchase ends the schedule.
 */
#include "services/offers/special_offer_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "screens/popups/popup_manager.h"
#include "services/purchasing/purchasing_client.h"

namespace shamble {

namespace {

constexpr const char* kIndexKey = "StarterPackIndex";
constexpr const char* kLastKey = "LastStarterPackTriggered";
constexpr const char* kBoughtKey = "StarterPacksBought";

std::string WithoutLast(const std::string& s) {
  return s.empty() ? s : s.substr(0, s.size() - 1);
}

}  // namespace

void SpecialOfferManager::Init() {
  Singleton<SpecialOfferManager>::Init();
  // The listeners and maxPacks need the save data, so they are set up in OnSaveDataInitialize. The
  // `this` passed as owner is what lets OnDestroy remove the handler.
  SaveManager::onInitialize.Add([this] { OnSaveDataInitialize(); }, this);
}

void SpecialOfferManager::OnDestroy() {
  SaveManager::onInitialize.RemoveAll(this);
  if (!EventManager::Quitting()) {
    EventManager::StopListening("CheckForSalesOffer", this, &SpecialOfferManager::CheckForNewSpecialOffer);
    EventManager::StopListening("StarterPackPurchased", this, &SpecialOfferManager::StarterPackPurchased);
    // Each waiting listener is found again by its owner and name, which is why the names are kept
    // in waiting_; the handler itself is not needed for removal.
    for (const std::string& name : waiting_)
      EventManager::StopListening("CheckForSalesOfferPurchaseClient",
                                  EventListener::Named(this, name, nullptr));
  }
  waiting_.clear();
  Singleton<SpecialOfferManager>::OnDestroy();
}

const PurchasablesDataObject& SpecialOfferManager::Catalogue() const {
  // Static, so that the returned reference stays valid when there is no catalogue. Callers then
  // simply find no items.
  static const PurchasablesDataObject empty;
  if (_PurchaseData) return *_PurchaseData;
  const PurchasablesDataObject* shipped = PurchasablesDataObject::Load();
  return shipped ? *shipped : empty;
}

void SpecialOfferManager::OnSaveDataInitialize() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  save->ForceSetSaveData(kIndexKey, 0);
  save->ForceSetSaveDataLong(kLastKey, 0);
  save->ForceSetListSaveData(kBoughtKey, std::make_shared<std::vector<std::string>>());
  // A second start in the same process registers once, not twice.
  EventManager::StopListening("CheckForSalesOffer", this, &SpecialOfferManager::CheckForNewSpecialOffer);
  EventManager::StartListening("CheckForSalesOffer", this, &SpecialOfferManager::CheckForNewSpecialOffer);
  // Counts with the same test that GetStarterPack applies, so valid indexes run from 0 to maxPacks
  // - 1. The two conditions must change together.
  maxPacks =
      static_cast<int>(std::count_if(Catalogue().Items.begin(), Catalogue().Items.end(),
                                     [](const PurchasableData& i) { return i.starterPack && i.enabled; }));
  EventManager::StopListening("StarterPackPurchased", this, &SpecialOfferManager::StarterPackPurchased);
  EventManager::StartListening("StarterPackPurchased", this, &SpecialOfferManager::StarterPackPurchased);
}

StringList SpecialOfferManager::Bought() const {
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetStringListSaveData(kBoughtKey, nullptr) : nullptr;
}

bool SpecialOfferManager::IsBought(const PurchasableData& pack, const StringList& bought) {
  if (!bought) return false;
  const std::string& id = pack.ProductID;
  const std::string cut = WithoutLast(id);
  // The last character of either side is ignored. For the product "pack1", saved entries "pack1",
  // "pack" and "pack2" all match, so product IDs that differ only in their last character count as
  // the same pack.
  for (const std::string& s : *bought)
    if (s == id || s == cut || WithoutLast(s) == cut) return true;
  return false;
}

int SpecialOfferManager::GetStarterPackIndex() const {
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetIntSaveData(kIndexKey, 0) : 0;
}

const SpecialOfferManager::PurchasableData* SpecialOfferManager::GetStarterPack(int index) const {
  if (index < 0) return nullptr;
  int position = 0;
  for (const auto& item : Catalogue().Items) {
    if (!item.starterPack || !item.enabled) continue;
    // The position moves only for enabled starter packs. In a catalogue of offer, pack A, disabled
    // pack, pack B, index 1 gives pack B.
    if (position++ == index) return &item;
  }
  return nullptr;
}

std::vector<const SpecialOfferManager::PurchasableData*> SpecialOfferManager::GetAvailableOffers() const {
  const StringList bought = Bought();
  // Before any purchase only packs the schedule has already passed are available: an index of 2
  // allows the first two. After a purchase the limit is every pack, less those bought.
  const int limit = bought && !bought->empty() ? maxPacks : GetStarterPackIndex();
  std::vector<const PurchasableData*> offers;
  int position = 0;
  for (const auto& item : Catalogue().Items) {
    if (!item.enabled) continue;
    if (item.starterPack) {
      // The position is advanced before the test for bought packs, so a bought one still takes its
      // place and the limit keeps matching the saved index.
      if (position++ < limit && !IsBought(item, bought)) offers.push_back(&item);
    } else if (item.specialOffer) {
      offers.push_back(&item);
    }
  }
  return offers;
}

void SpecialOfferManager::WaitForProducts() {
  // One listener per check that came before the answer, each gone once it has run: a later answer
  // runs none of them again.
  const std::string name = "CheckForSalesOffer#" + std::to_string(nextWaiter_++);
  waiting_.push_back(name);
  EventManager::StartListening(
      "CheckForSalesOfferPurchaseClient",
      EventListener::Named(this, name, [self = engine::Ref<SpecialOfferManager>(this), name] {
        // The manager may be gone by the time the store answers, so it is fetched through the
        // reference and tested first.
        SpecialOfferManager* manager = self.get();
        if (!manager) return;
        EventManager::StopListening("CheckForSalesOfferPurchaseClient",
                                    EventListener::Named(manager, name, nullptr));
        std::erase(manager->waiting_, name);
        // Runs after the old listener is removed. If the products are still not ready, the check
        // registers a fresh one under a new name.
        manager->CheckForNewSpecialOffer();
      }));
}

void SpecialOfferManager::CheckForNewSpecialOffer() {
  PurchasingClient* client = PurchasingClient::Instance();
  if (!client || !client->ProductsInitialized()) {
    WaitForProducts();
    // The zombie cycle's check is not held up by the store; the waiting listener repeats the offer
    // check later.
    EventManager::TriggerEvent("CheckForZombieCycle");
    return;
  }
  ScreensPort& screens = *foundationPorts().screens;
  if (screens.HasActivePopup() || !screens.IsTutorialCompleted()) return;
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  const int index = save->GetIntSaveData(kIndexKey, 0);
  const int matches = save->GetIntSaveData("MatchesPlayed", 0);
  const int starts = save->GetIntSaveData("SessionCount", 0);
  const std::int64_t last = save->GetLongSaveData(kLastKey, 0);
  const StringList bought = Bought();
  if (index == maxPacks) return;
  // The first pack needs no clock: a second session or enough matches brings it up. Later packs
  // depend on server time, and until that has arrived they are not due.
  if (index == 0) {
    if (starts >= 2 || matches >= minGamesForStarterPack) {
      ShowStarterPackOffer();
      return;
    }
  } else if (index > 0) {
    TimeManager* time = TimeManager::Instance();
    if (time && time->HasReceivedServerTime()) {
      // The setting is widened to 64 bits before the multiplication, so a large number of hours or
      // minutes does not overflow an int.
      const std::int64_t wait =
          bought && !bought->empty()
              ? DateTime::SecondsToSavedTicks(std::int64_t{minsBetweenStarterPacksBought} * 60)
              : DateTime::SecondsToSavedTicks(std::int64_t{hoursBetweenStarterPacks} * 3600);
      // An edited save's stamp near the end of time is never due (no overflow).
      const std::int64_t now = time->GetServerTime().ToSavedTicks();
      if (last <= std::numeric_limits<std::int64_t>::max() - wait && last + wait <= now) {
        ShowStarterPackOffer();
        return;
      }
    }
  }
  EventManager::TriggerEvent("CheckForZombieCycle");
}

void SpecialOfferManager::ShowStarterPackOffer() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  const StringList bought = Bought();
  const int index = save->GetIntSaveData(kIndexKey, 0);
  // Past the last pack (an edited save) the schedule ends rather than counting on.
  const int next = bought && !bought->empty() ? maxPacks : index < maxPacks ? index + 1 : maxPacks;
  const PurchasableData* pack = GetStarterPack(index);
  if (pack && !IsBought(*pack, bought)) {
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowStarterPackDialog(-1);
  } else {
    engine::Log::Info("[SpecialOfferManager] starter pack " + std::to_string(index) +
                      " is bought or missing: no popup");
  }
  // The index and time are saved even when no popup was shown, so a bought or missing pack is
  // passed over instead of being tried again at the next check.
  save->SetSaveData(kIndexKey, next);
  TimeManager* time = TimeManager::Instance();
  // A stamp of 0 lies so far back that the next pack is due as soon as server time is known.
  save->SetLongSaveData(kLastKey, time ? time->GetServerTime().ToSavedTicks() : 0);
  save->SaveData();
}

void SpecialOfferManager::StarterPackPurchased() {
  if (SaveManager* save = SaveManager::Instance()) {
    // Puts the index at the end, so CheckForNewSpecialOffer shows no further pack.
    save->SetSaveData(kIndexKey, maxPacks);
    save->SaveData();
  }
  // One purchase is enough to end the schedule, so listening stops until OnSaveDataInitialize
  // registers it again.
  EventManager::StopListening("StarterPackPurchased", this, &SpecialOfferManager::StarterPackPurchased);
}

}  // namespace shamble
