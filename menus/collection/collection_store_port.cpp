#include "menus/collection/collection_store_port.h"

#include "menus/collection/zombie_collection_screen.h"

namespace shamble {

bool CollectionStorePort::CollectionScreenExists() {
  return ZombieCollectionScreen::instance.get() != nullptr;
}

engine::Sequence CollectionStorePort::PurchaseZombieThroughStore(Characters character) {
  // Waits on the caller's sequence: the screen's own stop while it is hidden.
  engine::Ref<ZombieCollectionScreen> screen = ZombieCollectionScreen::instance;
  co_await engine::WaitRealSeconds(0.2);
  if (ZombieCollectionScreen* s = screen.get()) s->StorePurchaseArrived(character);
}

}  // namespace shamble
