/*
 * Carries each billing event through to the save. Purchases and restores arrive from
 * PurchasingManager already checked, wait in waiting_ while the save is not loaded, and otherwise
 * go straight to GrantPurchase or GrantRestore. Both end in OnPurchase, which applies the item's
 * rewards one by one. Only the purchase path reads and extends the list of granted transactions.
 * Prices take a separate route: the ProductUpdate sequence asks the store and hands the answer to
 * the product items.
 */
#include "services/purchasing/purchasing_client.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "progression/score/score_manager.h"
#include "services/ports.h"
#include "services/purchasing/billing_requests.h"
#include "services/purchasing/purchasing_manager.h"

namespace shamble {

namespace {

// The keys travel in the dialog next to the texts looked up from them. buttonKey must not be null,
// since its first character is read; an empty one gives an empty button text without a lookup.
OkDialogText Dialog(const char* titleKey, const char* textKey, const char* buttonKey, bool aboveHeader) {
  OkDialogText d;
  d.titleKey = titleKey;
  d.textKey = textKey;
  d.buttonKey = buttonKey;
  d.title = LanguageData::GetLocalizedString(titleKey);
  d.text = LanguageData::GetLocalizedString(textKey);
  d.button = *buttonKey ? LanguageData::GetLocalizedString(buttonKey) : std::string();
  d.aboveHeader = aboveHeader;
  return d;
}

// A null list counts as an empty one.
bool Contains(const StringList& list, const std::string& value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

// The string list under `key`, registered (empty) when it is not.
StringList ListOf(SaveManager& save, const std::string& key) {
  // Callers that change the list write it back with SetListSaveData, so the save learns of the
  // change.
  StringList list = save.GetStringListSaveData(key, nullptr);
  if (!list) {
    list = std::make_shared<std::vector<std::string>>();
    save.ForceSetListSaveData(key, list);
  }
  return list;
}

}  // namespace

void PurchasingClient::Init() {
  Singleton<PurchasingClient>::Init();
  _PurchaseData = PurchasablesDataObject::Load();
  Products_.clear();
  // Items are keyed by the catalogue id, not the store's product id, so they exist even for
  // entries that have no store id yet.
  for (const auto& item : _PurchaseData->Items)
    Products_.push_back(std::make_unique<ProductItemData>(item.ID));
  PurchasingManager* billing = PurchasingManager::Instance();
  // Without the library the catalogue is still loaded; subscribed_ stays false and OnDestroy has
  // nothing to undo.
  if (!billing) return;
  // The trailing this is the owner tag RemoveAll uses in OnDestroy. The lambdas hold a bare
  // pointer to the client, so they must be removed before it goes away.
  billing->OnTransactionPurchased.Add([this](const std::string& p, const std::string& t, const std::string& f,
                                             const std::string& s) { OnPurchaseSuccessful(p, t, f, s); },
                                      this);
  billing->OnTransactionRestored.Add([this](const std::string& p, const std::string& t, const std::string& f,
                                            const std::string& s) { OnTransactionRestored(p, t, f, s); },
                                     this);
  billing->OnTransactionFailed.Add(
      [this](const std::string& p, const std::string& t, int code) { OnPurchaseFailed(p, t, code); }, this);
  billing->OnRestoreSucceeded.Add([this](int count) { OnRestoreSucceeded(count); }, this);
  subscribed_ = true;
}

void PurchasingClient::OnDestroy() {
  Singleton<PurchasingClient>::OnDestroy();
  if (subscribed_) {
    // The library may be destroyed before the client; then there is no event left to unsubscribe
    // from.
    if (PurchasingManager* billing = PurchasingManager::Live()) {
      billing->OnTransactionPurchased.RemoveAll(this);
      billing->OnTransactionRestored.RemoveAll(this);
      billing->OnTransactionFailed.RemoveAll(this);
      billing->OnRestoreSucceeded.RemoveAll(this);
    }
    subscribed_ = false;
  }
}

// One null check covers both a missing save manager and one that has not read its data yet.
SaveManager* PurchasingClient::LoadedSave() const {
  SaveManager* save = SaveManager::Instance();
  return save && save->dataLoadedFlag() ? save : nullptr;
}

void PurchasingClient::Update() {
  if (waiting_.empty() || !LoadedSave()) return;
  std::vector<Waiting> ready;
  // The list is emptied before any grant runs. Granting fires events and calls other systems, and
  // an entry added to waiting_ meanwhile must not disturb the loop. Entries are granted in the
  // order they arrived.
  ready.swap(waiting_);
  for (const auto& w : ready) {
    if (w.restore)
      GrantRestore(w.productIdentifier, w.transactionIdentifier);
    else
      GrantPurchase(w.productIdentifier, w.transactionIdentifier);
  }
}

// --- prices --------------------------------------------------------------------------------------

void PurchasingClient::CheckforProductUpdates() {
  // The flag turns true only on a successful answer, so calling again after a failed update asks
  // the store once more.
  if (!_ProductsInitialized) StartSequence(ProductUpdate());
}

// The pointer stays owned by Products_ and is valid until Init rebuilds that list.
ProductItemData* PurchasingClient::GetProductItem(const std::string& productID) {
  for (auto& p : Products_)
    if (p->ProductKey == productID) return p.get();
  return nullptr;
}

engine::Sequence PurchasingClient::ProductUpdate() {
  std::vector<std::string> consumables, nonConsumables;
  for (const auto& item : _PurchaseData->Items) {
    // An entry without a store id cannot be asked for; its product item stays without an answer
    // from this request.
    if (item.ProductID.empty()) continue;
    (item.consumable ? consumables : nonConsumables).push_back(item.ProductID);
    engine::Log::Info("[StoreScreen] Requesting: " + item.ProductID);
  }
  auto request = std::make_shared<RequestProductsRequest>(std::move(consumables), std::move(nonConsumables));
  // The sequence pauses here until the request is done; the shared pointer keeps the request, and
  // the products in it, alive until the sequence ends.
  co_await request->Send();
  auto& ports = servicesPorts();
  if (request->IsError()) {
    _ProductsInitialized = false;
    engine::Log::Info("[StoreScreen] Failed to get Products: " + request->ErrorMessage().value_or(""));
    // The error is shown only to a player who is looking at the store. Elsewhere the failure is
    // just logged.
    if (foundationPorts().screens->HasActivePopup() && ports.screens->IsStoreScreenActivePopup())
      ports.screens->ShowOkDialog(Dialog("ERROR", "RETRIEVE_PRODUCT_ERROR", "", false));
    // A null product list tells every item that the store gave no answer, while the success branch
    // passes the received list.
    for (auto& p : Products_)
      if (const auto* data = _PurchaseData->FindPurchasableData(p->ProductKey))
        p->TryAssignMarketProduct(*data, nullptr);
  } else {
    _ProductsInitialized = true;
    for (auto& p : Products_)
      if (const auto* data = _PurchaseData->FindPurchasableData(p->ProductKey))
        p->TryAssignMarketProduct(*data, &request->Products);
  }
  // Reached after failure as well as success, so whoever listens is told that the update is over
  // either way.
  if (ports.screens->IsOnMainScreen() && !foundationPorts().screens->HasActivePopup())
    EventManager::TriggerEvent("CheckForSalesOfferPurchaseClient");
}

// --- buying --------------------------------------------------------------------------------------

void PurchasingClient::InitiatePurchase(ProductItemData* item) {
  if (!item) return;
  if (!item->Data()) {
    engine::Log::Info("Trying to purchase item with no data:" + item->ProductKey);
    return;
  }
  _PurchasingItem = item->Data();
  auto& ports = servicesPorts();
  ports.analytics->TrackEvent("AttemptingToBuy", {{"Product", _PurchasingItem->ProductID}});
  ports.screens->ShowLoadingIndicator();
  // Set before the store is asked. OnPurchaseFailed uses it to tell a purchase the player is
  // waiting for from one delivered again at start-up.
  purchaseUnderWay_ = true;
  if (PurchasingManager* billing = PurchasingManager::Instance())
    billing->PurchaseProduct(_PurchasingItem->ProductID);
}

void PurchasingClient::OnPurchaseSuccessful(const std::string& productIdentifier,
                                            const std::string& transactionIdentifier, const std::string&,
                                            const std::string&) {
  // The indicator and the flag are cleared before the save is looked at, so the screen is freed
  // even when the grant has to wait.
  servicesPorts().screens->HideLoadingIndicator();
  purchaseUnderWay_ = false;
  // A purchase delivered again at set-up may come before the save is read: it waits for it.
  if (!LoadedSave()) {
    waiting_.push_back({productIdentifier, transactionIdentifier, false});
    return;
  }
  GrantPurchase(productIdentifier, transactionIdentifier);
}

void PurchasingClient::OnTransactionRestored(const std::string& productIdentifier,
                                             const std::string& transactionIdentifier, const std::string&,
                                             const std::string&) {
  // Unlike a purchase, a restore leaves the loading indicator and purchaseUnderWay_ alone, so it
  // does not end a purchase that is still running.
  if (!LoadedSave()) {
    waiting_.push_back({productIdentifier, transactionIdentifier, true});
    return;
  }
  GrantRestore(productIdentifier, transactionIdentifier);
}

// The order is rewards, transaction id, disk, consume. Say the consumable transaction T1 arrives:
// it is paid out, T1 is listed, the save is written, and the store is told to consume it. If that
// last step is lost and T1 comes again, the list already holds it, so only the consuming is
// repeated.
void PurchasingClient::GrantPurchase(const std::string& productIdentifier,
                                     const std::string& transactionIdentifier) {
  const PurchasableData* item = _PurchaseData->FindDataForProductID(productIdentifier);
  // The transaction is neither recorded nor finished here, so it can still be granted if it is
  // delivered again once the catalogue knows the product.
  if (!item) {
    engine::Log::Warning("[PurchasingClient] Purchase " + transactionIdentifier + " of " + productIdentifier +
                         ", which is not in the catalogue: nothing is granted");
    return;
  }
  SaveManager* save = LoadedSave();
  if (!save) return;
  StringList granted = ListOf(*save, kGrantedTransactionsKey);
  PurchasingManager* billing = PurchasingManager::Live();
  if (Contains(granted, transactionIdentifier)) {
    engine::Log::Info("[PurchasingClient] Purchase " + transactionIdentifier +
                      " was granted before: nothing more");
    _PurchasingItem = nullptr;
    // Makes up for a consume that did not go through after the first grant; without it the store
    // would keep the product as owned.
    if (item->consumable && billing) billing->FinishTransaction(transactionIdentifier, productIdentifier);
    return;
  }
  _PurchasingItem = item;
  OnPurchase(item, false);
  granted->push_back(transactionIdentifier);
  save->SetListSaveData(kGrantedTransactionsKey, granted);
  // On disk before the store forgets the purchase: a game ended now is granted the same once more.
  if (!save->SaveNow()) {
    // The store sends a non-consumable once: its grant lasts only if a later save of this run succeeds.
    engine::Log::Error("[PurchasingClient] The save could not be written: purchase " + transactionIdentifier +
                       (item->consumable ? " is not consumed and comes again at the next start"
                                         : " is owned and not sent again; its grant is kept only if a later "
                                           "save succeeds, and a restore brings back what it unlocks"));
    return;
  }
  // If the library is gone, the grant stands and the consuming is left to the next delivery, which
  // takes the branch for known transactions.
  if (item->consumable && billing) billing->FinishTransaction(transactionIdentifier, productIdentifier);
}

// The granted list is not consulted. Repeated restores do not pile up in the save, because
// OnPurchase skips coins and brains, sets flags that are already true, and adds a character or
// starter pack only when it is not listed.
void PurchasingClient::GrantRestore(const std::string& productIdentifier,
                                    const std::string& transactionIdentifier) {
  const PurchasableData* item = _PurchaseData->FindDataForProductID(productIdentifier);
  if (!item) {
    engine::Log::Warning("[PurchasingClient] Restored purchase " + transactionIdentifier + " of " +
                         productIdentifier + ", which is not in the catalogue: nothing is granted");
    return;
  }
  _PurchasingItem = item;
  OnPurchase(item, true);
}

void PurchasingClient::OnPurchase(const PurchasableData* item, bool restore) {
  if (!item) return;
  SaveManager* save = LoadedSave();
  if (!save) return;
  auto& ports = servicesPorts();
  ports.tutorial->MadePurchase();
  ports.analytics->TrackEvent("Purchased", {{"Product", item->ProductID}});
  // An item may carry several rewards of different kinds. The break in a case leaves only the
  // switch, so a reward skipped on a restore does not stop the ones after it.
  for (const auto& reward : item->Rewards) {
    switch (reward.Type) {
      case PurchaseTypes::COINS: {
        // Coins are spent, so a restore must not pay them again; the same holds for brains below.
        if (restore) break;
        foundationPorts().screens->onCoinPresentation(reward.Quantity, engine::Vector3{}, false);
        const std::int32_t balance = Currency::Add(*save, Currency::kCoins, reward.Quantity, "purchases");
        // The score keeper's view of the balance follows the saved one.
        ScoreManager::LoadCoinAmount();
        save->SaveData();
        ports.analytics->TrackEvent("PurchasedCoins",
                                    {{"Product", item->ProductID}, {"Balance", std::to_string(balance)}});
        break;
      }
      case PurchaseTypes::COIN_DOUBLER:
        save->SetBoolSaveData("CoinDoubler", true);
        save->SaveData();
        EventManager::TriggerEvent("CoinDoublerPurchased");
        break;
      case PurchaseTypes::AD_REMOVE:
        save->SetBoolSaveData("AdRemove_Enabled", true);
        save->SaveData();
        break;
      case PurchaseTypes::ZOMBIE:
        GrantCharacter(reward.zombie);
        break;
      case PurchaseTypes::BRAINS:
        if (restore) break;
        Currency::Add(*save, Currency::kBrains, reward.Quantity, "purchases");
        save->SaveData();
        EventManager::TriggerEvent("BrainsBought");
        break;
      default:
        break;
    }
  }
  // Each purchase adds an entry, so the list also tells how often a pack was bought. Two purchases
  // of one pack give two entries and a restore leaves them at two; a restore into an empty list
  // adds one.
  if (item->starterPack) {
    StringList bought = ListOf(*save, "StarterPacksBought");
    // A restore adds a pack already listed only once.
    if (!restore || !Contains(bought, item->ProductID)) bought->push_back(item->ProductID);
    save->SetListSaveData("StarterPacksBought", bought);
    save->SaveData();
    EventManager::TriggerEvent("StarterPackPurchased");
  }
}

void PurchasingClient::GrantCharacter(Characters character) {
  // The value is used as an index further down, so anything outside the known characters stops
  // here.
  if (!IsValidCharacter(static_cast<int>(character))) return;
  SaveManager* save = LoadedSave();
  if (!save) return;
  StringList overrides = ListOf(*save, "EnabledOverrides");
  const std::string name = CharacterName(character);
  // A listed name means the character was granted before; returning now also avoids closing popups
  // and presenting it a second time.
  if (Contains(overrides, name)) return;
  auto& ports = servicesPorts();
  if (foundationPorts().screens->IsOnZombipedia()) ports.screens->CloseAllPopups();
  overrides->push_back(name);
  save->SetListSaveData("EnabledOverrides", overrides);
  save->SaveData();
  if (CharactersDataObject* roster = CharactersDataObject::Load()) {
    auto& list = roster->CharacterVarsList();
    // The override is saved above; this switches the character on in the roster already in memory.
    // The roster may be shorter than the set of valid characters, hence the bound.
    if (static_cast<std::size_t>(character) < list.size())
      list[static_cast<std::size_t>(character)].enabled = true;
  }
  // The collection screen, when there is one, presents the new character as a sequence; otherwise
  // the game manager is told. With neither, the grant is still saved.
  if (ports.collection->CollectionScreenExists()) {
    StartSequence(ports.collection->PurchaseZombieThroughStore(character));
  } else if (GameManager* hub = GameManager::Instance()) {
    hub->OnRestoreZombie(character);
  }
}

void PurchasingClient::OnPurchaseFailed(const std::string& productIdentifier,
                                        const std::string& transactionIdentifier, int errorCode) {
  // A purchase that failed its check ends the one under way; delivered again at a start, it shows nothing.
  if (errorCode == PurchasingManager::kVerificationFailed && !purchaseUnderWay_) return;
  // Every other error code gets here even when no purchase is under way, so a failure the store
  // itself reports always shows the dialog.
  purchaseUnderWay_ = false;
  auto& ports = servicesPorts();
  ports.screens->ShowOkDialog(Dialog("PURCHASE_FAILED", "NO_CHARGE", "", false));
  _PurchasingItem = nullptr;
  ports.screens->HideLoadingIndicator();
}

// Only announces the end of the restore. The items were granted one by one through
// OnTransactionRestored, and the count is not used.
void PurchasingClient::OnRestoreSucceeded(int) {
  servicesPorts().screens->ShowOkDialog(Dialog("PURCHASE_RESTORED", "PURCHASE_RESTORED_DESC", "OKAY", true));
}

}  // namespace shamble
