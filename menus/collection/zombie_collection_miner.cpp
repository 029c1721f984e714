// The collection screen's coin-miner ("treasure hunt") hooks: the miner's dialog from the detail
// panel, and the cards and current zombie refreshed when characters go hunting or come back.
#include "foundation/core/event_manager.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "menus/collection/character_information.h"
#include "menus/collection/collection_rules.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/collection/zombie_screen_data_events.h"
#include "menus/ports.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"

namespace shamble {

void ZombieCollectionScreen::OnTreasureHuntDialogOpened() {
  if (isInPresentation) return;
  // The flag keeps the close handler subscribed once, however often the dialog is opened before it
  // closes.
  if (!listeningMinerClose_)
    EventManager::StartListening("CloseDialog", this, &ZombieCollectionScreen::OnMinerDialogClosed);
  listeningMinerClose_ = true;
  CollectionMinerPort& miner = *menusPorts().miner;
  // Only an idle miner is given the selected collection's members; one at work keeps the
  // characters it has.
  if (miner.IsIdle() && selectedCollectionInfo) {
    std::vector<Characters> members;
    for (CharacterLifetimeFlowDataObject* m : selectedCollectionInfo->charactersInCollection)
      if (m) members.push_back(m->_id);
    miner.SetCharacters(members);
  }
  foundationPorts().screens->ShowMinerDialog();
}

// Unlike the opening above, this leaves the miner's characters untouched and also works during a
// presentation.
void ZombieCollectionScreen::CollectTreasureHunt() {
  if (!listeningMinerClose_)
    EventManager::StartListening("CloseDialog", this, &ZombieCollectionScreen::OnMinerDialogClosed);
  listeningMinerClose_ = true;
  foundationPorts().screens->ShowMinerDialog();
}

void ZombieCollectionScreen::OnMinerDialogClosed() {
  EventManager::StopListening("CloseDialog", this, &ZombieCollectionScreen::OnMinerDialogClosed);
  listeningMinerClose_ = false;
  // Monitoring is on only if the miner was left working when the dialog closed.
  monitorTreasureHuntFlag = !menusPorts().miner->IsIdle();
  RefreshMiningCharacters();
}

// Refreshes the card and large model of every mining character. If the current zombie is among
// them, a replacement is picked from the whole roster and saved, after which the selected
// character is offered as current.
void ZombieCollectionScreen::RefreshMiningCharacters() {
  CollectionMinerPort& miner = *menusPorts().miner;
  SaveManager* save = SaveManager::Instance();
  for (engine::GameObject* page : Pages())
    for (CharacterInformation* card : Cards(page)) {
      const Characters c = card->CharacterID();
      if (!miner.IsCharacterMining(c)) continue;
      card->RefreshInformation();
      if (CharacterInformation* model = ModelOf(c)) model->RefreshInformation();
      // Read anew for each card. Once a replacement is saved, later mining cards no longer match,
      // because the replacement is itself not mining.
      if (!save || save->GetIntSaveData("CurrentZombie", 0) != static_cast<int>(c)) continue;
      std::vector<Characters> order;
      std::vector<CollectionRules::RosterEntry> roster;
      int miningAt = -1;
      // Two parallel lists are built in collection order: `roster` feeds the rule and `order`
      // turns the index it returns back into a character. Null members are skipped in both, so the
      // indices agree.
      for (const auto& collection : CollectionsInOrder(collectionList))
        for (CharacterLifetimeFlowDataObject* m : collection->charactersInCollection) {
          if (!m) continue;
          if (m->_id == c && miningAt < 0) miningAt = static_cast<int>(order.size());
          order.push_back(m->_id);
          roster.push_back({m->UnlockStatus() == ZombieStatus::AVAILABLE, miner.IsCharacterMining(m->_id)});
        }
      // With nobody left outside the miner the current zombie stays.
      const int pick = CollectionRules::ReplacementIndex(roster, miningAt);
      if (pick >= 0) {
        save->SetSaveData("CurrentZombie", static_cast<std::int32_t>(order[pick]));
        save->SaveData();
        SetHeadIcon(order[pick]);
      }
    }
  CharacterInformation* selected = selectedCharacterInfo.get();
  if (ZombieScreenDataEvents* panel = dataEventScript.get()) panel->SetSelectedInformation(selected, true);
  // Comes after the loop, so a selected character that qualifies is applied on top of the
  // replacement chosen there.
  if (CanBeCurrent(selected)) SetCurrentZombie(selected->CharacterID());
}

}  // namespace shamble
