// Binds one catalogue item to the store's product for it and gives the price text buy buttons show:
// the store's price once it answered, else the catalogue's default price. ProductItem is the buy
// button's component that holds one.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "services/purchasing/market_product.h"
#include "services/purchasing/purchasables_data_object.h"

namespace shamble {

class ProductItemData {
 public:
  using PurchasableData = PurchasablesDataObject::PurchasableData;

  explicit ProductItemData(std::string productKey) : ProductKey(std::move(productKey)) {}
  virtual ~ProductItemData() = default;

  // Binds to the first product of the list with the item's ProductID; without a list or a match logs
  // "[ProductItem] Could not get IAP product: <key>" and shows the default price.
  virtual void TryAssignMarketProduct(const PurchasableData& pd,
                                      const std::vector<MarketProduct>* marketProducts);
  void SetProduct(const PurchasableData& data, const MarketProduct* product);
  const std::string& GetPriceText() const { return PriceText; }
  const std::optional<MarketProduct>& Product() const { return _Product; }
  // The catalogue item; null until a product answer or failure has been applied.
  const PurchasableData* Data() const { return _Data; }
  void Start() {}

  // The number's shortest text that reads back the same, without a currency ("5", "4.99").
  static std::string DefaultPriceText(double price);

  std::string ProductKey;
  std::string PriceText;

 private:
  std::optional<MarketProduct> _Product;
  const PurchasableData* _Data = nullptr;
};

class ProductItem : public engine::Component {
 public:
  ProductItemData* itemData = nullptr;
};

}  // namespace shamble
