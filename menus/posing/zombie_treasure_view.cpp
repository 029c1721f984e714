/*
 * Fills the row by giving each owned character to the poser of the next slot, then enlarges the
 * model if exactly one was placed.
 */
#include "menus/posing/zombie_treasure_view.h"

#include "menus/posing/zombie_poser.h"
#include "progression/characters/character_lifetime_flow_data_object.h"

namespace shamble {

void ZombieTreasureView::SetZombieCollection(
    const std::vector<const CharacterLifetimeFlowDataObject*>& characters) {
  std::size_t i = 0;
  for (const CharacterLifetimeFlowDataObject* c : characters) {
    if (i >= zombies.size()) break;
    // Skipped entries do not advance i, so the owned characters sit side by side without gaps.
    if (!c || c->UnlockStatus() != ZombieStatus::AVAILABLE) continue;
    engine::GameObject* slot = zombies[i].get();
    ZombiePoser* poser = slot ? slot->GetComponent<ZombiePoser>() : nullptr;
    if (poser) poser->Init(c->_id);
    ++i;
  }
  // Init sets the model to the poser's own scale, so enlarging has to come afterwards. A count of
  // 1 also guarantees that slot 0 exists.
  if (i != 1 || !scaleSingleZombie) return;
  // The model of slot 0 (the poser's; else the slot's first child).
  engine::GameObject* first = zombies[0].get();
  ZombiePoser* poser = first ? first->GetComponent<ZombiePoser>() : nullptr;
  engine::GameObject* model = poser && poser->obj() ? poser->obj() : nullptr;
  if (!model && first && first->childCount() > 0) model = first->GetChild(0);
  if (model) model->transform().setLocalScale({kSingleScale, kSingleScale, kSingleScale});
}

}  // namespace shamble
