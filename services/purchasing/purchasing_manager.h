// The billing library's manager: forwards product, purchase, consume and restore requests to the
// store plug-in, takes its ten answers on the plug-in's thread into one locked queue, and runs them
// on the main thread each frame, where it keeps the known products, checks each purchase's signature
// and raises its events.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/services/billing_plugin.h"
#include "foundation/core/singleton.h"
#include "services/purchasing/market_product.h"
#include "services/purchasing/purchase_verifier.h"

namespace shamble {

class PurchasingManager : public Singleton<PurchasingManager> {
 public:
  // The error code of OnTransactionFailed for a purchase whose record or signature did not hold.
  static constexpr int kVerificationFailed = -1;
  // The most product records one answer is read for.
  static constexpr int kMaxProductsPerAnswer = 512;

  using StringArgs =
      engine::Event<const std::string&, const std::string&, const std::string&, const std::string&>;

  // Raised on the main thread, in the order the store answered.
  engine::Event<const std::vector<MarketProduct>&> OnProductsReceived;  // the products of that answer only
  engine::Event<> OnProductsFailed;
  // A purchase whose signature held: (productIdentifier, transactionIdentifier, firstData, secondData).
  // Nothing is consumed yet: the grant's owner calls FinishTransaction once the grant is saved.
  StringArgs OnTransactionPurchased;
  // (productIdentifier, transactionIdentifier, errorCode); also for a purchase that failed its check.
  engine::Event<const std::string&, const std::string&, int> OnTransactionFailed;
  // One owned product whose signature held; nothing is consumed.
  StringArgs OnTransactionRestored;
  engine::Event<> OnFinishTransactionSucceeded;
  engine::Event<int> OnRestoreSucceeded;
  engine::Event<const std::string&> OnRestoreFailed;

  // Settings ("billing" in the settings resource), read at creation.
  bool LoggingEnabled = false;
  std::string AndroidBillingPublicKey;

  PurchasingManager();

  // The live instance, or null; never creates one (the store's callbacks and the requests use it).
  static PurchasingManager* Live() { return live_; }

  void RequestProducts(const std::vector<std::string>& consumableProductIdentifiers,
                       const std::vector<std::string>& nonconsumableProductIdentifiers);
  void PurchaseProduct(const std::string& productIdentifier);
  // Consumes the product ("consumeProduct" with the product id only). Refused (false, logged) for a
  // product requested as a non-consumable: those stay owned and come back on restore.
  bool FinishTransaction(const std::string& transactionIdentifier, const std::string& productID);
  void RestorePurchases();
  // The first known product with this identifier, or null.
  const MarketProduct* FindMarketProduct(const std::string& productID) const;
  bool BillingEnabled() const { return _BillingEnabled; }
  const std::vector<MarketProduct>& MarketProducts() const { return _MarketProducts; }
  const PurchaseVerifier& Verifier() const { return *verifier_; }

  // The ten callbacks registered with the plug-in's native library (any thread).
  static void HandleInitializationSucceeded();
  static void HandleInitializationFailed(const char* errorMessage);
  static void HandleProductReceived(const engine::MarketProductInternal* records, int numberOfProducts);
  static void HandleProductFailed();
  static void HandleTransactionPurchased(const char* productIdentifier, const char* transactionIdentifier,
                                         const char* firstData, const char* secondData);
  static void HandleTransactionRestored(const char* productIdentifier, const char* transactionIdentifier,
                                        const char* firstData, const char* secondData);
  static void HandleTransactionFailed(const char* productIdentifier, const char* transactionIdentifier,
                                      int errorCode);
  static void FinishTransactionSucceeded();
  static void RestoreSucceeded(int transactionCount);
  static void RestoreFailed(const char* errorMessage);

  // Steps waiting for the next frame (tests).
  static std::size_t PendingSteps();
  // Forgets them (a fresh engine: the answers of a former run are never run).
  static void DropPendingSteps();

 protected:
  // Set-up: registers the callbacks, takes the store object and calls "setupBilling".
  void Init() override;
  // The base step, then "closeBilling" whenever there is a store object.
  void OnDestroy() override;
  // Every frame: runs the steps the store's answers queued, in arrival order.
  void Update() override;

 private:
  using Step = std::function<void(PurchasingManager&)>;
  static void Queue(Step step);
  void Log(const std::string& text) const;
  void Merge(std::vector<MarketProduct> received);
  // The purchase or restore checked against the signature; false after the one error line.
  bool Verified(const char* what, const std::string& productId, const std::string& transactionId,
                const std::string& firstData, const std::string& secondData) const;

  std::vector<MarketProduct> _MarketProducts;
  engine::BillingPlugin* _JavaPurchasingManager = nullptr;
  bool _BillingEnabled = true;
  std::unique_ptr<PurchaseVerifier> verifier_;
  std::vector<std::string> consumables_, nonConsumables_;
  std::vector<Step> running_;

  static inline PurchasingManager* live_ = nullptr;
  static inline std::mutex queueLock_;
  static inline std::vector<Step> _MainThreadDispatcher;
  static inline std::atomic<bool> queued_{false};
};

}  // namespace shamble
