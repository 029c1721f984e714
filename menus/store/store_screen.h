// The store dialog ("Store"): one scrolling list in three sections under their headers — the special
// offers (starter packs with a live model of their character, each drawn by its own camera into a
// render texture), the in-app products with their store prices, and the party favours (power-up
// upgrades and brains for coins). Two tabs scroll to the products and to the party favours and light
// up by the scroll position; a free-coins button plays a rewarded video. Made each time it is shown
// and destroyed when closed; rebuilt, keeping its scroll, when a coin doubler or a starter pack is
// bought while it is open.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_message.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/roster/pickup_data_object.h"
#include "menus/store/power_up_ui_info.h"
#include "screens/widgets/button_event.h"
#include "services/purchasing/purchasables_data_object.h"

namespace engine {
class RenderTexture;
}

namespace shamble {

class StoreScreen : public engine::Component, public engine::MessageReceiver {
 public:
  using PurchasableData = PurchasablesDataObject::PurchasableData;

  // --- authored ---
  engine::Ref<engine::GameObject> storeScrollContent, storeScrollView;
  // Templates of a section header (child "Header_text"), an in-app product, a special offer and a
  // party favour (with PowerUpUIInfo).
  std::string store_header_template, store_item_template, starterpack_template, powerup_item_template;
  const PurchasablesDataObject* _PurchaseData = nullptr;
  const PickupDataObject* pickUpObject = nullptr;
  std::vector<PowerUpData> powerups;
  // The tabs: in-app products and party favours, and their looks.
  engine::Ref<ButtonEvent> bitecoinButton, powerUpButton;
  std::string unselectedButtonSprite, selectedButtonSprite;
  const CharactersDataObject* characters = nullptr;
  // One per offer position: offer k's camera draws its character into element k.
  std::vector<std::shared_ptr<engine::RenderTexture>> renderTextures;
  // Open at the in-app products (the store opened for coins).
  bool scrollToCoins = false;
  engine::Ref<engine::GameObject> freeCoinsButton;

  // --- run-time ---
  bool initialized = false;
  engine::Ref<engine::ScrollRect> l_scrollRect;
  engine::Ref<engine::GameObject> offerHeader, iapHeader, partyFavourHeader;

  // The popup stack's messages.
  void onOpen();
  void onClose() {}
  // The first "DialogOpen" after creation: the list, the tabs and the start scroll.
  void OnDialogOpen();
  void FillStoreScroll();
  void ScrollToSpecialOffers() { ScrollTo(offerHeader.get()); }
  void ScrollToIAPs() { ScrollTo(iapHeader.get()); }
  void ScrollToPartyFavours() { ScrollTo(partyFavourHeader.get()); }
  // The video button shows while a PREMIUM video is available.
  void RefreshAdButton();
  void WatchAdForCoins();
  // A buy button of an offer or a product: buys its ProductItem's item.
  void MakePurchase(ButtonEvent* button);
  // The tutorial's message: the list stands still and cannot be scrolled.
  void DisableForTutorial();
  // The tabs' looks from the scroll position.
  void UpdateTabs();

  // The normalized vertical position that brings a header to view: clamp(1 - pos / content height,
  // 0, 1) with pos = -0.5 × header height - header's local y.
  static float ScrollPositionFor(float headerHeight, float headerLocalY, float contentHeight);
  // Local y of a rectangle's pivot in its parent's space (from the parent's pivot).
  static float LocalY(const engine::RectTransform& rect);
  // The store when it is the popup on top, else null.
  static StoreScreen* OpenStore();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* AddEntry(const std::string& templateName, const char* what);
  engine::GameObject* AddHeader(const char* name, const char* key);
  void AddOffers();
  void AddProducts();
  void AddPartyFavours();
  void BindBuyButton(engine::GameObject* entry, const char* path, const PurchasableData& item);
  void ScrollTo(engine::GameObject* header);
  engine::Sequence StartScroll();
  bool listeningForDialogOpen_ = false;
};

}  // namespace shamble
