// The game's side of in-app purchases: loads the catalogue, keeps one ProductItemData per item,
// fetches the store's prices, starts purchases, and grants what each purchase or restore the billing
// library reports (after its signature held) into the save: once per transaction, written to disk
// before the store is told to consume it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/sequence.h"
#include "foundation/core/singleton.h"
#include "services/purchasing/product_item_data.h"
#include "services/purchasing/purchasables_data_object.h"

namespace shamble {

class SaveManager;

class PurchasingClient : public Singleton<PurchasingClient> {
 public:
  using PurchasableData = PurchasablesDataObject::PurchasableData;

  // The save key of the transactions already granted (a list of store transaction ids).
  static constexpr const char* kGrantedTransactionsKey = "GrantedTransactions";

  // Starts the product update while no product answer has been applied; otherwise nothing.
  void CheckforProductUpdates();
  // The item with this catalogue id (not a store product id), or null.
  ProductItemData* GetProductItem(const std::string& productID);
  // Starts buying the item: the loading indicator shows until the store answers.
  void InitiatePurchase(ProductItemData* item);

  bool ProductsInitialized() const { return _ProductsInitialized; }
  const std::vector<std::unique_ptr<ProductItemData>>& Products() const { return Products_; }
  const PurchasableData* PurchasingItem() const { return _PurchasingItem; }
  // Purchases and restores waiting for the save to be loaded.
  std::size_t WaitingGrants() const { return waiting_.size(); }

  // The library's events.
  void OnPurchaseSuccessful(const std::string& productIdentifier, const std::string& transactionIdentifier,
                            const std::string& firstData, const std::string& secondData);
  void OnTransactionRestored(const std::string& productIdentifier, const std::string& transactionIdentifier,
                             const std::string& firstData, const std::string& secondData);
  void OnPurchaseFailed(const std::string& productIdentifier, const std::string& transactionIdentifier,
                        int errorCode);
  void OnRestoreSucceeded(int transactionCount);

 protected:
  // The base step, the catalogue, one product item per catalogue item, the library's four events.
  void Init() override;
  // The base step, then the four events dropped while the library is still there.
  void OnDestroy() override;
  // Every frame: grants that waited for the save, once it has loaded.
  void Update() override;

 private:
  struct Waiting {
    std::string productIdentifier, transactionIdentifier;
    bool restore;
  };
  engine::Sequence ProductUpdate();
  // The save, when it has loaded; else null.
  SaveManager* LoadedSave() const;
  void GrantPurchase(const std::string& productIdentifier, const std::string& transactionIdentifier);
  void GrantRestore(const std::string& productIdentifier, const std::string& transactionIdentifier);
  // The item's rewards (restore: the non-consumable ones only).
  void OnPurchase(const PurchasableData* item, bool restore);
  void GrantCharacter(Characters character);

  const PurchasablesDataObject* _PurchaseData = nullptr;
  const PurchasableData* _PurchasingItem = nullptr;
  std::vector<std::unique_ptr<ProductItemData>> Products_;
  bool _ProductsInitialized = false;
  bool subscribed_ = false;
  // Between InitiatePurchase and the store's answer.
  bool purchaseUnderWay_ = false;
  std::vector<Waiting> waiting_;
};

}  // namespace shamble
