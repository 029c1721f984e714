/*
 * Brings the answers of the native billing library onto the game's update loop. The static
 * callbacks copy their arguments into a step and queue it; Update later runs the steps in order
 * against the live manager, where they change state and fire events. Purchases and restores must
 * pass Verified before their event goes out. Calls to the store do nothing until the step for a
 * successful initialization has run. The queue is static, so a callback needs no manager instance
 * to add to it.
 */
#include "services/purchasing/purchasing_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/common/logging.h"

namespace shamble {

namespace {

constexpr const char* kName = "PurchasingManager";

// A text from the native side; a null pointer is an empty text.
std::string Text(const char* s) {
  return s ? std::string(s) : std::string();
}

// A fresh engine (tests) drops what a former store answered and nobody ran.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] { PurchasingManager::DropPendingSteps(); });
  return true;
}();

}  // namespace

// Each setting is taken only when it has the expected type, since reading a JSON value as the
// wrong type throws. A LoggingEnabled given as the text "true" is therefore ignored and the member
// keeps its default.
PurchasingManager::PurchasingManager() {
  if (const auto* settings = engine::Resources::Json("settings"); settings && settings->is_object()) {
    auto billing = settings->find("billing");
    if (billing != settings->end() && billing->is_object()) {
      auto key = billing->find("AndroidBillingPublicKey");
      if (key != billing->end() && key->is_string()) AndroidBillingPublicKey = key->get<std::string>();
      auto logging = billing->find("LoggingEnabled");
      if (logging != billing->end() && logging->is_boolean()) LoggingEnabled = logging->get<bool>();
    }
  }
}

void PurchasingManager::Init() {
  Singleton<PurchasingManager>::Init();
  live_ = this;
  // Built before billing is set up, so the first purchase delivered already meets a verifier.
  // Without a key, set-up still goes on and prices can be fetched, but every purchase and restore
  // is refused.
  verifier_ = std::make_unique<PurchaseVerifier>(AndroidBillingPublicKey);
  if (!verifier_->HasKey())
    Logging::Log(
        Logging::Level::Error, kName,
        "The setting AndroidBillingPublicKey is missing or not an RSA public key: no purchase can be "
        "checked, so none is granted.");
  // The position of each argument decides which event it serves. Several handlers share a
  // signature, such as the purchased and restored ones, so swapping two of them would compile
  // without complaint. They are registered before setupBilling so that no early answer is missed.
  engine::nSetDelegates(&HandleInitializationSucceeded, &HandleInitializationFailed, &HandleProductReceived,
                        &HandleProductFailed, &HandleTransactionPurchased, &HandleTransactionRestored,
                        &HandleTransactionFailed, &FinishTransactionSucceeded, &RestoreSucceeded,
                        &RestoreFailed);
  _JavaPurchasingManager = engine::BillingPlugin::getInstance();
  _JavaPurchasingManager->setupBilling(nullptr, AndroidBillingPublicKey, LoggingEnabled);
}

void PurchasingManager::OnDestroy() {
  Singleton<PurchasingManager>::OnDestroy();
  // Cleared only if it still points here, so that destroying an old manager does not hide a newer
  // one.
  if (live_ == this) live_ = nullptr;
  if (_JavaPurchasingManager) _JavaPurchasingManager->closeBilling();
  // With the pointer null, later requests return early instead of reaching a closed library.
  _JavaPurchasingManager = nullptr;
}

void PurchasingManager::Log(const std::string& text) const {
  Logging::Log(Logging::Level::Verbose, kName, text);
}

// The lock lets callbacks add steps from whatever thread they run on. The flag is raised under the
// same lock that Update holds to lower it, so a queued step cannot be left behind with the flag
// down.
void PurchasingManager::Queue(Step step) {
  std::lock_guard guard(queueLock_);
  _MainThreadDispatcher.push_back(std::move(step));
  queued_.store(true, std::memory_order_release);
}

// Counts only what waits for the next Update; steps already taken over into running_ are not
// included.
std::size_t PurchasingManager::PendingSteps() {
  std::lock_guard guard(queueLock_);
  return _MainThreadDispatcher.size();
}

void PurchasingManager::DropPendingSteps() {
  std::lock_guard guard(queueLock_);
  _MainThreadDispatcher.clear();
  queued_.store(false, std::memory_order_relaxed);
}

void PurchasingManager::Update() {
  // Nothing arrived: one look at a flag.
  if (!queued_.load(std::memory_order_acquire)) return;
  {
    std::lock_guard guard(queueLock_);
    // running_ is empty at this point, so the swap leaves an empty queue and the lock is held only
    // briefly. If three steps are taken and the second makes the store answer at once, that answer
    // goes into the queue and runs in the next Update.
    running_.swap(_MainThreadDispatcher);
    queued_.store(false, std::memory_order_relaxed);
  }
  // Outside the lock: a step may call the store, whose answers queue again.
  for (auto& step : running_) step(*this);
  // Must be emptied, or the next swap would put finished steps back into the queue.
  running_.clear();
}

void PurchasingManager::RequestProducts(const std::vector<std::string>& consumables,
                                        const std::vector<std::string>& nonconsumables) {
  if (!_BillingEnabled || !_JavaPurchasingManager) return;
  // Ids are remembered across requests without repeats, because FinishTransaction looks up the
  // non-consumables here. The store is still sent the full lists of this call, not just the new
  // ids.
  for (const auto& id : consumables)
    if (std::find(consumables_.begin(), consumables_.end(), id) == consumables_.end())
      consumables_.push_back(id);
  for (const auto& id : nonconsumables)
    if (std::find(nonConsumables_.begin(), nonConsumables_.end(), id) == nonConsumables_.end())
      nonConsumables_.push_back(id);
  _JavaPurchasingManager->requestProducts(consumables, nonconsumables);
}

// No result is returned: the outcome arrives later as a purchased or failed event.
void PurchasingManager::PurchaseProduct(const std::string& productIdentifier) {
  if (!_BillingEnabled || !_JavaPurchasingManager) return;
  _JavaPurchasingManager->purchaseProduct(productIdentifier);
}

// True means only that the request was handed to the store; its confirmation comes as
// OnFinishTransactionSucceeded. The store is asked by product id, and the transaction id serves
// the log alone.
bool PurchasingManager::FinishTransaction(const std::string& transactionIdentifier,
                                          const std::string& productID) {
  if (!_BillingEnabled || !_JavaPurchasingManager) return false;
  // Consuming a non-consumable would make the store forget that the player owns it, so it is
  // turned down here whatever the caller asked.
  if (std::find(nonConsumables_.begin(), nonConsumables_.end(), productID) != nonConsumables_.end()) {
    Log("Not consuming " + productID + " (" + transactionIdentifier + "): it is a non-consumable.");
    return false;
  }
  _JavaPurchasingManager->consumeProduct(productID);
  return true;
}

void PurchasingManager::RestorePurchases() {
  if (!_BillingEnabled || !_JavaPurchasingManager) return;
  _JavaPurchasingManager->restorePurchases();
}

// The pointer leads into _MarketProducts, which Merge erases from and appends to, so it must not
// be kept past the next product answer.
const MarketProduct* PurchasingManager::FindMarketProduct(const std::string& productID) const {
  for (const auto& p : _MarketProducts)
    if (p.ProductIdentifier() == productID) return &p;
  return nullptr;
}

// Newer records replace older ones, and products the answer does not mention stay. With A and B
// known and B1, C, B2 received, B is dropped, B2 displaces B1, and the list becomes A, C, B2.
// Listeners get just the batch: C, B2.
void PurchasingManager::Merge(std::vector<MarketProduct> received) {
  std::vector<MarketProduct> batch;
  batch.reserve(received.size());
  for (auto& p : received) {
    std::erase_if(_MarketProducts, [&](const MarketProduct& known) {
      return known.ProductIdentifier() == p.ProductIdentifier();
    });
    // A repeat inside one answer: the later record stands.
    std::erase_if(batch,
                  [&](const MarketProduct& b) { return b.ProductIdentifier() == p.ProductIdentifier(); });
    batch.push_back(std::move(p));
  }
  _MarketProducts.insert(_MarketProducts.end(), batch.begin(), batch.end());
  OnProductsReceived.Invoke(batch);
}

bool PurchasingManager::Verified(const char* what, const std::string& productId,
                                 const std::string& transactionId, const std::string& firstData,
                                 const std::string& secondData) const {
  // A missing verifier counts as a missing key, so a purchase that cannot be checked is refused.
  const auto result = verifier_ ? verifier_->Check(productId, transactionId, firstData, secondData)
                                : PurchaseVerifier::Result::NoKey;
  if (result == PurchaseVerifier::Result::Ok) return true;
  // The transaction is named, never the purchase data.
  Logging::Log(Logging::Level::Error, kName,
               std::string(what) + " refused: [Identifier: " + transactionId + "] [Product: " + productId +
                   "] (" + PurchaseVerifier::Describe(result) + "); nothing is granted or consumed.");
  return false;
}

// --- the callbacks: convert, queue, return -------------------------------------------------------

void PurchasingManager::HandleInitializationSucceeded() {
  // Billing is enabled when the step runs, not when the callback fires, so requests made before
  // that Update are still ignored.
  Queue([](PurchasingManager& m) {
    m.Log("Initialization Succeeded.");
    m._BillingEnabled = true;
  });
}

void PurchasingManager::HandleInitializationFailed(const char* errorMessage) {
  Queue([message = Text(errorMessage)](PurchasingManager& m) {
    Logging::Log(Logging::Level::Error, kName, "Initialization Failed: [Message: " + message + "].");
    m._BillingEnabled = false;
  });
}

void PurchasingManager::HandleProductReceived(const engine::MarketProductInternal* records,
                                              int numberOfProducts) {
  // The records live only during this call: copied here.
  std::vector<MarketProduct> products;
  // A null array or a count of zero or less gives 0. A count of -1 would otherwise turn into a
  // huge size in the reserve below.
  const int count = records && numberOfProducts > 0 ? std::min(numberOfProducts, kMaxProductsPerAnswer) : 0;
  products.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto& r = records[i];
    products.emplace_back(Text(r.ProductIdentifier), Text(r.LocalizedTitle), Text(r.LocalizedDescription),
                          Text(r.LocalizedPrice), r.Price, Text(r.PriceLocale));
  }
  const bool cut = records && numberOfProducts > kMaxProductsPerAnswer;
  // The lambda is mutable because its step moves the products out; it is meant to run once.
  Queue([products = std::move(products), cut](PurchasingManager& m) mutable {
    if (cut)
      Logging::Log(Logging::Level::Warning, kName,
                   "The store answered more than " + std::to_string(kMaxProductsPerAnswer) +
                       " products; the rest are left out.");
    m.Log("Products Received: [Count: " + std::to_string(products.size()) + "].");
    // An empty answer is merged too, so listeners waiting for OnProductsReceived still hear that
    // the request is over.
    m.Merge(std::move(products));
  });
}

void PurchasingManager::HandleProductFailed() {
  Queue([](PurchasingManager& m) {
    m.Log("Products Failed.");
    m.OnProductsFailed.Invoke();
  });
}

void PurchasingManager::HandleTransactionPurchased(const char* productIdentifier,
                                                   const char* transactionIdentifier, const char* firstData,
                                                   const char* secondData) {
  // The texts are copied into the step, which runs after the callback has returned and its
  // pointers may no longer be valid.
  Queue([pid = Text(productIdentifier), tx = Text(transactionIdentifier), first = Text(firstData),
         second = Text(secondData)](PurchasingManager& m) {
    m.Log("Transaction Purchased: [Identifier: " + tx + "].");
    if (!m.Verified("Transaction", pid, tx, first, second)) {
      // A refused purchase is reported as a failure with its own code, so the game can end the
      // purchase it is waiting for.
      m.OnTransactionFailed.Invoke(pid, tx, kVerificationFailed);
      return;
    }
    m.OnTransactionPurchased.Invoke(pid, tx, first, second);
  });
}

void PurchasingManager::HandleTransactionRestored(const char* productIdentifier,
                                                  const char* transactionIdentifier, const char* firstData,
                                                  const char* secondData) {
  Queue([pid = Text(productIdentifier), tx = Text(transactionIdentifier), first = Text(firstData),
         second = Text(secondData)](PurchasingManager& m) {
    m.Log("Transaction Restored: [Identifier: " + tx + "].");
    // A refused restore is only logged and fires no failure event, as no single purchase is
    // waiting for it.
    if (!m.Verified("Restored transaction", pid, tx, first, second)) return;
    m.OnTransactionRestored.Invoke(pid, tx, first, second);
  });
}

void PurchasingManager::HandleTransactionFailed(const char* productIdentifier,
                                                const char* transactionIdentifier, int errorCode) {
  // The store's own error code is passed on unchanged.
  Queue([pid = Text(productIdentifier), tx = Text(transactionIdentifier), errorCode](PurchasingManager& m) {
    m.Log("Transaction Failed: [Error Code: " + std::to_string(errorCode) + "].");
    m.OnTransactionFailed.Invoke(pid, tx, errorCode);
  });
}

void PurchasingManager::FinishTransactionSucceeded() {
  Queue([](PurchasingManager& m) {
    m.Log("Transaction Finished.");
    m.OnFinishTransactionSucceeded.Invoke();
  });
}

// The count is the store's figure, not the number of restored transactions that passed Verified.
void PurchasingManager::RestoreSucceeded(int transactionCount) {
  Queue([transactionCount](PurchasingManager& m) {
    m.Log("Restore Succeeded: [Transaction Count: " + std::to_string(transactionCount) + "].");
    m.OnRestoreSucceeded.Invoke(transactionCount);
  });
}

void PurchasingManager::RestoreFailed(const char* errorMessage) {
  Queue([message = Text(errorMessage)](PurchasingManager& m) {
    m.Log("Restore failed: [Error: " + message + "].");
    m.OnRestoreFailed.Invoke(message);
  });
}

}  // namespace shamble
