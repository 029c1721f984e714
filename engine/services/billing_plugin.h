// The phone's billing plug-in, simulated: the store object the game calls by method name and the
// native library "Purchasing" that takes its ten result callbacks. It sells from the listing
// assets/billing_store.json, signs each purchase record with a test key of its own, keeps the account's
// purchases in a store folder (not the game's data folder), and answers from a thread of its own on a
// later frame, as its scripts file says (see README, "The simulated store").
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One product as the native library hands it over; valid only during the callback.
struct MarketProductInternal {
  const char* ProductIdentifier;
  const char* LocalizedTitle;
  const char* LocalizedDescription;
  const char* LocalizedPrice;
  float Price;
  const char* PriceLocale;
};

using BillingBasicCallback = void (*)();
using BillingMessageCallback = void (*)(const char* message);
using BillingProductsCallback = void (*)(const MarketProductInternal* records, int numberOfProducts);
using BillingTransactionCallback = void (*)(const char* productIdentifier, const char* transactionIdentifier,
                                            const char* firstData, const char* secondData);
using BillingTransactionFailedCallback = void (*)(const char* productIdentifier,
                                                  const char* transactionIdentifier, int errorCode);
using BillingRestoreCallback = void (*)(int transactionCount);

// The ten callbacks, in registration order.
struct BillingDelegates {
  BillingBasicCallback HandleInitializationSucceeded = nullptr;
  BillingMessageCallback HandleInitializationFailed = nullptr;
  BillingProductsCallback HandleProductReceived = nullptr;
  BillingBasicCallback HandleProductFailed = nullptr;
  BillingTransactionCallback HandleTransactionPurchased = nullptr;
  BillingTransactionCallback HandleTransactionRestored = nullptr;
  BillingTransactionFailedCallback HandleTransactionFailed = nullptr;
  BillingBasicCallback FinishTransactionSucceeded = nullptr;
  BillingRestoreCallback RestoreSucceeded = nullptr;
  BillingMessageCallback RestoreFailed = nullptr;
};

// The native library's one entry: registers the ten callbacks (static functions that live as long as
// the program).
void nSetDelegates(BillingBasicCallback initializationSucceeded, BillingMessageCallback initializationFailed,
                   BillingProductsCallback productReceived, BillingBasicCallback productFailed,
                   BillingTransactionCallback transactionPurchased,
                   BillingTransactionCallback transactionRestored,
                   BillingTransactionFailedCallback transactionFailed, BillingBasicCallback finishSucceeded,
                   BillingRestoreCallback restoreSucceeded, BillingMessageCallback restoreFailed);

class BillingPlugin {
 public:
  // Error codes of a failed purchase.
  static constexpr int kUserCanceled = 1;
  static constexpr int kItemUnavailable = 4;
  static constexpr int kError = 6;
  static constexpr int kItemAlreadyOwned = 7;

  // The files inside the store folder.
  static constexpr const char* kPurchasesFile = "purchases.json";
  static constexpr const char* kScriptsFile = "scripts.json";

  // One purchase of the account, as the store file keeps it.
  struct OwnedPurchase {
    std::string productId, transactionId, data, signature;
    std::int64_t purchaseTime = 0;
    bool consumable = false;
    bool consumed = false;
    // Answered to the game at least once (a purchase that was charged but never answered is
    // re-delivered at the next set-up, whatever its kind).
    bool delivered = false;
  };

  // The store object ("getInstance" of the plug-in's class).
  static BillingPlugin* getInstance();

  // The plug-in's calls. Main thread; each answers (or not) on a later frame from the store's thread.
  void setupBilling(void* activity, const std::string& publicKey, bool loggingEnabled);
  void requestProducts(const std::vector<std::string>& consumables,
                       const std::vector<std::string>& nonConsumables);
  void purchaseProduct(const std::string& productIdentifier);
  void consumeProduct(const std::string& productID);
  void restorePurchases();
  void closeBilling();

  // The store folder: $SHAMBLE_STORE_DIR, else "shamble-store" beside the data folder (tests set their
  // own). Created when missing.
  static std::string StoreDir();
  static void SetStoreDir(std::string dir);

  // Every call received so far, as "name" or "name(argument, ...)" (tests read these).
  std::vector<std::string> Calls() const;
  void ClearCalls();
  // Called on the main thread with each call as it arrives, before the store acts on it (tests look
  // at the game's files at that moment); empty for none.
  void SetCallObserver(std::function<void(const std::string& call)> observer);
  // Answers scheduled but not yet sent.
  int PendingAnswers() const;
  // The purchases in the store file (empty when there is none or it cannot be read).
  static std::vector<OwnedPurchase> ReadPurchases();
  // Replaces the store file (tests author accounts with it).
  static bool WritePurchases(const std::vector<OwnedPurchase>& purchases);
  // A purchase record and its signature made with the simulator's test key, as a sale makes them.
  static OwnedPurchase MakeSignedPurchase(const std::string& productId, const std::string& transactionId,
                                          std::int64_t purchaseTime);
  // The Base64 signature of `data` under the simulator's test key ("" when the key cannot be read).
  static std::string SignWithTestKey(const std::string& data);
  // Runs `call` on the store's thread with the registered callbacks and waits for it (tests feed
  // crafted answers through this).
  void RunOnStoreThread(const std::function<void(const BillingDelegates&)>& call);
  // Sends every scheduled answer now, whatever frame it waits for (tests).
  void FlushAnswers();

 private:
  BillingPlugin() = default;
  friend struct BillingPluginAccess;
};

}  // namespace engine
