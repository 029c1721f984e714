/*
 * Fills the starter-pack popup from the catalogue and wires its buy button once "OnInitialize"
 * arrives. The pack's position leads to the catalogue entry through SpecialOfferManager, and that
 * entry's ID leads to the PurchasingClient item that supplies the price and is bought on a press.
 * The rewards are then folded into totals and one character, which drives the model and its texts.
 * Store entries reach the same popup through PopupManager.
 */
#include "services/offers/starter_pack_popup_events.h"

#include "engine/core/log.h"
#include "engine/ui/number_format.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/localization/text_localizer.h"
#include "screens/coins/header.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "services/offers/offer_model.h"
#include "services/offers/special_offer_manager.h"
#include "services/purchasing/purchasing_client.h"

namespace shamble {

void StarterPackPopupEvents::Awake() {
  OnMessage("OnInitialize", [this] { OnInitialize(); });
  // Message arguments arrive as floats, so the position is cut back to an int. It has to arrive
  // before "OnInitialize", which reads it.
  OnMessage("SetStarterPackIndex", [this](float n) { starterPackIndex = static_cast<int>(n); });
}

void StarterPackPopupEvents::OnInitialize() {
  if (UIScreenManager::IsOnMainScreen()) {
    UIScreenManager::ShowTotalCoins(true);
    if (engine::RectTransform* header = UIScreenManager::GetTransform("Header"))
      if (auto* h = header->gameObject()->GetComponent<Header>()) h->HideCoinsAfterPresentation();
  }
  SpecialOfferManager* offers = SpecialOfferManager::Instance();
  // -1 means that no store entry chose a pack. The resolved position is written back to the field,
  // so a later "OnInitialize" on this popup keeps it.
  if (starterPackIndex == -1) starterPackIndex = offers ? offers->GetStarterPackIndex() : 0;
  // Positions count from 0 and the text keys from 1: position 0 reads "STARTER_PACK_1". A zombie
  // reward replaces this title further down.
  if (title)
    title->setText(TextLocalizer::GetLocalizedString("STARTER_PACK_" + std::to_string(starterPackIndex + 1)));
  const auto* pack = offers ? offers->GetStarterPack(starterPackIndex) : nullptr;
  if (!pack) {
    // The store may name a pack that no enabled starter pack fills: nothing to sell.
    engine::Log::Warning("[StarterPackPopupEvents] no enabled starter pack at position " +
                         std::to_string(starterPackIndex));
    // Returning here leaves the button without a press handler and the remaining widgets as
    // authored.
    if (buyButton) buyButton->interactable = false;
    return;
  }
  PurchasingClient* client = PurchasingClient::Instance();
  ProductItemData* item = client ? client->GetProductItem(pack->ID) : nullptr;
  if (ButtonEvent* button = buyButton.get()) {
    auto* product = button->GetComponent<ProductItem>();
    if (!product) product = button->gameObject()->AddComponent<ProductItem>();
    product->itemData = item;
    // The client is looked up again at the press, and the popup is held through a Ref that is
    // tested before use, because either may be gone by then. The purchase starts before the dialog
    // closes.
    button->onPress.Add(
        [item, self = engine::Ref<StarterPackPopupEvents>(this)] {
          if (PurchasingClient* c = PurchasingClient::Instance()) c->InitiatePurchase(item);
          if (StarterPackPopupEvents* popup = self.get())
            if (auto* dialog = popup->GetComponent<Dialog>()) dialog->Close();
        },
        button);
    if (engine::GameObject* caption = engine::UiLookup::Find(button->gameObject(), "ButtonImage/ButtonText"))
      if (auto* label = caption->GetComponent<engine::TextLabel>())
        label->setText(item ? item->GetPriceText() : std::string());
  }
  OfferModel::PlayAnimationsOnRealTime(*this, engine::UiLookup::Find(gameObject(), "Dialog_Box/Middle"),
                                       "StarterPackPopupEvents");
  long long coins = 0, brains = 0;
  // Civilian stands for a pack without a zombie reward; the model, abilities and multiplier are
  // still filled in from it.
  Characters chosen = Characters::Civilian;
  // Coins and brains add up over the rewards and the label is rewritten each time, so rewards of
  // 500 and 250 coins end on 750. With several zombie rewards the last one decides the character
  // and the title.
  for (const auto& reward : pack->Rewards) {
    switch (reward.Type) {
      case PurchaseTypes::COINS:
        coins += reward.Quantity;
        if (coinsText) coinsText->setNumberN0(coins);
        break;
      case PurchaseTypes::BRAINS:
        brains += reward.Quantity;
        if (brainText) brainText->setText(std::to_string(brains));
        break;
      case PurchaseTypes::ZOMBIE:
        chosen = reward.zombie;
        if (title) title->setText(OfferModel::TitleText(chosen));
        break;
      default:
        break;
    }
  }
  if (engine::GameObject* holder = character.get()) OfferModel::Place(chosen, *holder, 160.0f);
  if (abilities) abilities->setText(OfferModel::AbilitiesText(chosen));
  if (multiplier) multiplier->setText(OfferModel::MultiplierText(chosen));
  // The two badges exclude each other: showLabel picks the sale badge, its absence the one-time
  // badge.
  if (sale) sale->SetActive(pack->showLabel);
  if (oneTime) oneTime->SetActive(!pack->showLabel);
}

void StarterPackStoreEvents::ShowStarterPackOffer() {
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowStarterPackDialog(packNumber);
}

}  // namespace shamble
