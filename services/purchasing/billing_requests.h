// The billing library's two request objects: fetching the store's products for lists of product ids,
// and buying one product. The caller runs Send() and waits for its end; the state tells the outcome.
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "foundation/common/request.h"
#include "services/purchasing/market_product.h"

namespace shamble {

class RequestProductsRequest : public WaitRequest {
 public:
  RequestProductsRequest(std::vector<std::string> consumableProductIDs,
                         std::vector<std::string> nonConsumableProductIDs)
      : ConsumableProductIDs(std::move(consumableProductIDs)),
        NonConsumableProductIDs(std::move(nonConsumableProductIDs)) {}
  ~RequestProductsRequest() override { Unsubscribe(); }

  // Asks the store and waits one frame at a time until an answer came. While billing is disabled no
  // answer comes and the request stays Active until its owner stops waiting.
  engine::Sequence Send() override;

  const std::vector<std::string> ConsumableProductIDs;
  const std::vector<std::string> NonConsumableProductIDs;
  std::vector<MarketProduct> Products;

 private:
  void Unsubscribe();
  engine::Event<>::Id failedId_ = 0;
  std::uint64_t receivedId_ = 0;
};

// Completes on the first purchase success or failure the library reports, whatever its product (no
// caller in the game: it buys through PurchasingManager directly).
class PurchaseProductRequest : public WaitRequest {
 public:
  explicit PurchaseProductRequest(std::string productID) : ProductID(std::move(productID)) {}
  ~PurchaseProductRequest() override { Unsubscribe(); }
  engine::Sequence Send() override;
  const std::string ProductID;

 private:
  void Unsubscribe();
  std::uint64_t successId_ = 0, failureId_ = 0;
};

}  // namespace shamble
