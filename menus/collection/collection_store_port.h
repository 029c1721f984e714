// The store's view of the collection screen: whether it exists, and the reveal of a character bought
// in the store (run as the screen's own sequence).
#pragma once
#include "services/ports.h"

namespace shamble {

class CollectionStorePort : public StoreCollectionPort {
 public:
  bool CollectionScreenExists() override;
  engine::Sequence PurchaseZombieThroughStore(Characters character) override;
};

}  // namespace shamble
