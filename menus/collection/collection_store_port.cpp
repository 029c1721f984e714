#include "menus/collection/collection_store_port.h"

#include "menus/collection/zombie_collection_screen.h"

namespace shamble {

bool CollectionStorePort::CollectionScreenExists() {
  return ZombieCollectionScreen::instance.get() != nullptr;
}

engine::Sequence CollectionStorePort::PurchaseZombieThroughStore(Characters character) {
  // The screen owns the reveal, so it ends with the screen rather than with the store's client.
  if (ZombieCollectionScreen* screen = ZombieCollectionScreen::instance.get())
    screen->StartSequence(screen->PurchaseZombieThroughStore(character));
  co_return;
}

}  // namespace shamble
