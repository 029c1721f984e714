/*
 * Matches a catalogue item with the store's product list and keeps the resulting price text,
 * product and catalogue pointer together.
 */
#include "services/purchasing/product_item_data.h"

#include <charconv>

#include "engine/core/log.h"

namespace shamble {

std::string ProductItemData::DefaultPriceText(double price) {
  // The shortest form of a double fits well within 64 characters, and to_chars ignores the locale,
  // so the decimal sign is always a point.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, price);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

void ProductItemData::TryAssignMarketProduct(const PurchasableData& pd,
                                             const std::vector<MarketProduct>* marketProducts) {
  if (marketProducts) {
    for (const auto& p : *marketProducts)
      if (!pd.ProductID.empty() && p.ProductIdentifier() == pd.ProductID) {
        SetProduct(pd, &p);
        return;
      }
  }
  engine::Log::Info("[ProductItem] Could not get IAP product: " + ProductKey);
  SetProduct(pd, nullptr);
}

// The product is copied, so the store's list may go away afterwards. The catalogue item is kept by
// address and must outlive this object.
void ProductItemData::SetProduct(const PurchasableData& data, const MarketProduct* product) {
  PriceText = DefaultPriceText(data.DefaultPrice);
  if (product) PriceText = product->LocalizedPrice();
  if (product)
    _Product = *product;
  else
    _Product.reset();
  _Data = &data;
}

}  // namespace shamble
