/*
 * Builds the store's scrolling list and keeps its tabs, buy buttons and video button working.
 * Awake subscribes to the events and messages; the first "DialogOpen" then fills the list, wires
 * the tabs and starts a sequence that sets the opening scroll position. Filling clears the content
 * and rebuilds the sections in a fixed order, and purchase events run the same fill again. The
 * three header references tie filling to scrolling: a section that was not built leaves its header
 * null, and scrolling to it does nothing. Each buy button carries a ProductItem, which is what a
 * press hands to the purchasing client.
 */
#include "menus/store/store_screen.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/presentation/camera.h"
#include "engine/ui/texture_image.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_system.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/utility_functions.h"
#include "menus/store/store_ports.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "services/offers/offer_model.h"
#include "services/offers/special_offer_manager.h"
#include "services/offers/starter_pack_popup_events.h"
#include "services/purchasing/purchasing_client.h"

namespace shamble {

namespace {

// A null root or a path that is not found is passed over silently, here and in the two setters
// below, so a template may lack optional parts.
void SetActive(engine::GameObject* root, const std::string& path, bool on) {
  if (engine::GameObject* obj = root ? engine::UiLookup::Find(root, path) : nullptr) obj->SetActive(on);
}

void SetText(engine::GameObject* root, const std::string& path, const std::string& text) {
  engine::GameObject* obj = root ? engine::UiLookup::Find(root, path) : nullptr;
  if (auto* label = obj ? obj->GetComponent<engine::TextLabel>() : nullptr) label->setText(text);
}

void SetNumber(engine::GameObject* root, const std::string& path, int value) {
  engine::GameObject* obj = root ? engine::UiLookup::Find(root, path) : nullptr;
  if (auto* label = obj ? obj->GetComponent<engine::TextLabel>() : nullptr) label->setNumberN0(value);
}

// Resets rotation and scale only; the position stays as the instantiation left it.
void Place(engine::GameObject& entry) {
  entry.transform().setLocalRotation(engine::Quaternion::identity());
  entry.transform().setLocalScale(engine::Vector3::one());
}

const char* PickupName(PickupType t) {
  switch (t) {
    case PickupType::Magnet:
      return "Magnet";
    case PickupType::Shield:
      return "Shield";
    case PickupType::Boombox:
      return "Boombox";
    case PickupType::Coin:
      return "Coin";
    default:
      return "None";
  }
}

}  // namespace

void StoreScreen::Awake() {
  EventManager::StartListening("DialogOpen", this, &StoreScreen::OnDialogOpen);
  // Remembers that the subscription is live, because OnDialogOpen drops it early and OnDestroy
  // must then not drop it again.
  listeningForDialogOpen_ = true;
  EventManager::StartListening("CoinDoublerPurchased", this, &StoreScreen::FillStoreScroll);
  EventManager::StartListening("StarterPackPurchased", this, &StoreScreen::FillStoreScroll);
  if (engine::GameObject* view = storeScrollView.get())
    l_scrollRect = view->GetComponent<engine::ScrollRect>();
  // This can fire before the list exists; UpdateTabs ignores such calls until the first fill has
  // set initialized.
  if (engine::ScrollRect* scroll = l_scrollRect.get())
    scroll->onValueChanged.Add([this](engine::Vector2) { UpdateTabs(); }, this);
  EventManager::StartListening("CheckAdAvailability", this, &StoreScreen::RefreshAdButton);
  RefreshAdButton();
  OnMessage("onOpen", [this] { onOpen(); });
  OnMessage("onClose", [this] { onClose(); });
  OnMessage("DisableForTutorial", [this] { DisableForTutorial(); });
  // The flag is read once, when StartScroll resumes, so the message has an effect only if it
  // arrives before then.
  OnMessage("SetScrollToCoins", [this] { scrollToCoins = true; });
}

void StoreScreen::OnDestroy() {
  // On shutdown the method leaves before any unsubscribing.
  if (EventManager::Quitting()) return;
  if (listeningForDialogOpen_) EventManager::StopListening("DialogOpen", this, &StoreScreen::OnDialogOpen);
  listeningForDialogOpen_ = false;
  // Subscribed in OnDialogOpen rather than in Awake, so a store destroyed before its dialog opened
  // gets here without having subscribed.
  EventManager::StopListening("ScrollToCoinsWithinStore", this, &StoreScreen::ScrollToIAPs);
  EventManager::StopListening("CoinDoublerPurchased", this, &StoreScreen::FillStoreScroll);
  EventManager::StopListening("StarterPackPurchased", this, &StoreScreen::FillStoreScroll);
  EventManager::StopListening("CheckAdAvailability", this, &StoreScreen::RefreshAdButton);
}

StoreScreen* StoreScreen::OpenStore() {
  PopupManager* popups = PopupManager::Instance();
  Dialog* top = popups ? popups->ActivePopup() : nullptr;
  return top ? top->GetComponent<StoreScreen>() : nullptr;
}

void StoreScreen::RefreshAdButton() {
  // Runs once from Awake and again on each "CheckAdAvailability", so the button follows
  // availability while the store is open.
  SetActive(gameObject(), "Dialog_Box/Background/VideoButton",
            storePorts().ads->IsAdAvailable(AdZones::PREMIUM));
}

void StoreScreen::WatchAdForCoins() {
  storePorts().ads->WatchVideoForCurrency(AdZones::PREMIUM);
}

void StoreScreen::onOpen() {
  if (PurchasingClient* client = PurchasingClient::Instance()) client->CheckforProductUpdates();
  // The free-coins button stays hidden until the tutorial is completed.
  if (engine::GameObject* button = freeCoinsButton.get())
    button->SetActive(foundationPorts().screens->IsTutorialCompleted());
}

void StoreScreen::OnDialogOpen() {
  // The list comes first, since the start scroll below needs the headers that filling creates.
  FillStoreScroll();
  if (ButtonEvent* coinsTab = bitecoinButton.get()) coinsTab->onPress.Add([this] { ScrollToIAPs(); }, this);
  if (ButtonEvent* favoursTab = powerUpButton.get())
    favoursTab->onPress.Add([this] { ScrollToPartyFavours(); }, this);
  EventManager::StartListening("ScrollToCoinsWithinStore", this, &StoreScreen::ScrollToIAPs);
  StartSequence(StartScroll());
  // One opening is enough: staying subscribed would refill the list and add the tab handlers a
  // second time whenever another dialog opened over the store.
  EventManager::StopListening("DialogOpen", this, &StoreScreen::OnDialogOpen);
  listeningForDialogOpen_ = false;
}

// Returns null when there is no content object, when the template is unknown (logged, with the
// second argument naming the kind of entry) or when instantiation yields nothing. Callers must
// check before using the entry.
engine::GameObject* StoreScreen::AddEntry(const std::string& templateName, const char* what) {
  engine::GameObject* content = storeScrollContent.get();
  if (!content) return nullptr;
  if (!engine::Templates::Exists(templateName)) {
    engine::Log::Error("[StoreScreen] no " + std::string(what) + " template \"" + templateName + "\"");
    return nullptr;
  }
  engine::GameObject* entry = engine::Templates::Instantiate(templateName, content);
  if (entry) Place(*entry);
  return entry;
}

engine::GameObject* StoreScreen::AddHeader(const char* name, const char* key) {
  engine::GameObject* header = AddEntry(store_header_template, "header");
  if (!header) return nullptr;
  header->setName(name);
  SetText(header, "Header_text", TextLocalizer::GetLocalizedString(key));
  return header;
}

void StoreScreen::FillStoreScroll() {
  if (engine::GameObject* content = storeScrollContent.get()) {
    // The old entries leave the layout at once; they are gone at the end of the frame.
    for (engine::GameObject* child : content->children()) child->SetActive(false);
    UtilityFunctions::clearAndDelete(content);
  }
  // Cleared before rebuilding because AddOffers and AddProducts can return without making a
  // header; an old reference would otherwise still point at a removed entry, and StartScroll would
  // take the offers section as present.
  offerHeader = iapHeader = partyFavourHeader = engine::Ref<engine::GameObject>();
  // These calls create the entries in the order offers, products, party favours, so swapping them
  // changes the order in which the sections are added to the content.
  AddOffers();
  AddProducts();
  AddPartyFavours();
  // From here on UpdateTabs may read the content and the party favours header.
  initialized = true;
}

// Ties a button to its item by storing the client's product data in a ProductItem on the button's
// own object, where MakePurchase looks for it. With no client or no product of that ID, the button
// is still wired, but its item data is null and its price text is empty.
void StoreScreen::BindBuyButton(engine::GameObject* entry, const char* path, const PurchasableData& item) {
  engine::GameObject* buttonObj = entry ? engine::UiLookup::Find(entry, path) : nullptr;
  auto* button = buttonObj ? buttonObj->GetComponent<ButtonEvent>() : nullptr;
  if (!button) {
    engine::Log::Warning("[StoreScreen] no buy button \"" + std::string(path) + "\" for " + item.ID);
    return;
  }
  PurchasingClient* client = PurchasingClient::Instance();
  ProductItemData* data = client ? client->GetProductItem(item.ID) : nullptr;
  auto* product = buttonObj->GetComponent<ProductItem>();
  // A ProductItem already on the template's button is reused, so the object does not end up with
  // two.
  if (!product) product = buttonObj->AddComponent<ProductItem>();
  product->itemData = data;
  button->onPress.Add([this, button] { MakePurchase(button); }, this);
  SetText(buttonObj, "ButtonImage/ButtonText", data ? data->GetPriceText() : std::string());
}

// The item is looked up from the pressed button, so one method serves offers and products alike. A
// button without a ProductItem does nothing.
void StoreScreen::MakePurchase(ButtonEvent* button) {
  auto* product = button ? button->GetComponent<ProductItem>() : nullptr;
  if (!product) return;
  if (PurchasingClient* client = PurchasingClient::Instance()) client->InitiatePurchase(product->itemData);
}

// Adds one entry per offer that has a readable pack number, an enabled starter pack and a render
// texture; an offer that fails one of these tests is logged and left out while the rest go on.
void StoreScreen::AddOffers() {
  SpecialOfferManager* manager = SpecialOfferManager::Instance();
  if (!manager) return;
  const std::vector<const PurchasableData*> offers = manager->GetAvailableOffers();
  if (offers.empty()) return;
  offerHeader = AddHeader("offerHeader", "SPECIAL_OFFER");
  // k counts positions in the full offer list, skipped offers included, so the texture and the
  // camera offset belong to the position and not to the number of entries shown.
  for (std::size_t k = 0; k < offers.size(); ++k) {
    const PurchasableData& offer = *offers[k];
    if (!offer.specialOffer) continue;
    const std::string& id = offer.ProductID;
    // The pack number is the second-to-last character of the store ID: an ID ending in "3x" gives
    // pack 3. An ID shorter than two characters gives '\0', which is no digit, so the offer is
    // left out.
    const char digit = id.size() >= 2 ? id[id.size() - 2] : '\0';
    // The cast matters because isdigit is undefined for negative char values other than EOF.
    if (!std::isdigit(static_cast<unsigned char>(digit))) {
      engine::Log::Warning("[StoreScreen] the offer " + offer.ID + " (\"" + id +
                           "\") has no pack number at its second-to-last character: left out");
      continue;
    }
    const int pack = digit - '0';
    // Packs are numbered from 1 in the store ID but from 0 in the manager, so pack 3 is looked up
    // as 2; packNumber below uses the same zero-based value.
    if (!manager->GetStarterPack(pack - 1)) {
      engine::Log::Warning("[StoreScreen] the offer " + offer.ID + " names pack " + std::to_string(pack) +
                           ", which no enabled starter pack is: left out");
      continue;
    }
    if (k >= renderTextures.size() || !renderTextures[k]) {
      engine::Log::Warning("[StoreScreen] the offer " + offer.ID + " at position " + std::to_string(k) +
                           " has no render texture (" + std::to_string(renderTextures.size()) +
                           "): left out");
      continue;
    }
    engine::GameObject* entry = AddEntry(starterpack_template, "offer");
    // A missing template would fail for every further offer too, so the section ends here.
    if (!entry) return;
    auto* events = entry->GetComponent<StarterPackStoreEvents>();
    if (!events) events = entry->AddComponent<StarterPackStoreEvents>();
    events->packNumber = pack - 1;
    // Odd packs use the right-hand sign and even ones the left: pack 1 is "Right", pack 2 is
    // "Left". The chosen path also locates the buy button and the zombie's name below.
    const std::string side = pack % 2 == 1 ? "Right" : "Left";
    const std::string sign = "Image/Layout/Sign" + side;
    SetActive(entry, sign, true);
    SetActive(entry, "Image/Layout/Sign" + std::string(side == "Right" ? "Left" : "Right"), false);
    BindBuyButton(engine::UiLookup::Find(entry, sign), "cost_button", offer);
    if (engine::GameObject* cameraObj = engine::UiLookup::Find(entry, "Camera")) {
      engine::Vector3 p = cameraObj->transform().localPosition();
      // Moves each offer's camera 1000 units further along negative x, so position 0 stays put and
      // position 2 moves by -2000. The character is placed under the camera and moves with it,
      // which keeps the live models apart from one another.
      p.x += -1000.0f * static_cast<float>(k);
      cameraObj->transform().setLocalPosition(p);
      if (auto* camera = cameraObj->GetComponent<engine::Camera>()) {
        // The target is set before the camera is enabled, so it does not start drawing without its
        // texture.
        camera->setTargetTexture(renderTextures[k]);
        camera->setEnabled(true);
      }
    }
    // The picture in the list shows the same texture the offer's camera draws into; both must use
    // element k.
    if (engine::GameObject* picture = engine::UiLookup::Find(entry, "Image/Layout/Rewards/Character"))
      if (auto* image = picture->GetComponent<engine::TextureImage>())
        image->renderTexture = renderTextures[k];
    OfferModel::PlayAnimationsOnRealTime(*this, engine::UiLookup::Find(entry, "Image/Layout/Rewards"),
                                         "StoreScreen");
    // Each kind of reward has one fixed place in the template, so a second brains or coins reward
    // would overwrite the first one's number.
    for (const auto& reward : offer.Rewards) {
      if (reward.Type == PurchaseTypes::BRAINS) {
        SetNumber(entry, "Image/Layout/Rewards/BrainAmount", reward.Quantity);
      } else if (reward.Type == PurchaseTypes::COINS) {
        SetNumber(entry, "Image/Layout/Rewards/CurrencyAmount", reward.Quantity);
      } else if (reward.Type == PurchaseTypes::ZOMBIE) {
        if (engine::GameObject* holder = engine::UiLookup::Find(entry, "Camera/Character"))
          OfferModel::Place(reward.zombie, *holder, 300.0f);
        SetText(entry, sign + "/ZombieName", OfferModel::TitleText(reward.zombie));
        SetText(entry, "Image/Abilities", OfferModel::AbilitiesText(reward.zombie));
        SetText(entry, "Image/Multiplier/Value", OfferModel::MultiplierText(reward.zombie));
      }
    }
    SetActive(entry, "Image/Sale", offer.showLabel);
  }
}

void StoreScreen::AddProducts() {
  // A catalogue set on the component takes precedence over the loaded one.
  const PurchasablesDataObject* catalogue = _PurchaseData ? _PurchaseData : PurchasablesDataObject::Load();
  if (!catalogue || catalogue->Items.empty()) return;
  iapHeader = AddHeader("IAPHeader", "STORE_CURRENCY_HEADER");
  SaveManager* save = SaveManager::Instance();
  // Both are bought once: the ad remover leaves the list once either is owned.
  const bool adsGone = save && (save->GetBoolSaveData("CoinDoubler", false) ||
                                save->GetBoolSaveData("AdRemove_Enabled", false));
  for (const auto& item : catalogue->Items) {
    // Special offers in the catalogue belong to the section that AddOffers builds.
    if (item.specialOffer) continue;
    if (item.ID == "AdRemover" && adsGone) continue;
    engine::GameObject* entry = AddEntry(store_item_template, "product");
    if (!entry) return;
    entry->setName(item.ID);
    // Only the first reward supplies the icon and the amount. An item with no rewards gets an
    // empty sprite and, unless it is the ad remover, the amount 0.
    const PurchasablesDataObject::Reward* first = item.Rewards.empty() ? nullptr : &item.Rewards[0];
    if (engine::GameObject* icon = engine::UiLookup::Find(entry, "Image/Icon"))
      if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = first ? first->storeImage : "";
    SetText(entry, "Image/Ads_description", TextLocalizer::GetLocalizedString(item.DisplayName));
    // The ad remover has no amount to show, so its text takes the place of the value container.
    const bool remover = item.ID == "AdRemover";
    SetActive(entry, "Image/DoublerText", remover);
    SetActive(entry, "Image/Value Container", !remover);
    if (!remover) SetNumber(entry, "Image/Value Container/Value_Text", first ? first->Quantity : 0);
    SetActive(entry, "Image/Best_Value", item.showLabel);
    BindBuyButton(entry, "Image/cost_button", item);
  }
}

void StoreScreen::AddPartyFavours() {
  // Unlike the other two headers, this one is requested even when its section has no items;
  // UpdateTabs cannot choose a tab without it.
  partyFavourHeader = AddHeader("PowerUpHeader", "PARTY_FAVOURS");
  const PickupDataObject* tiers = pickUpObject ? pickUpObject : PickupDataObject::Load();
  for (std::size_t j = 0; j < powerups.size(); ++j) {
    engine::GameObject* entry = AddEntry(powerup_item_template, "party favour");
    if (!entry) return;
    entry->setName(PickupName(powerups[j].type));
    if (auto* info = entry->GetComponent<PowerUpUIInfo>())
      info->SetInformation(static_cast<int>(j), powerups[j], tiers);
    else
      engine::Log::Error("[StoreScreen] the party favour template has no PowerUpUIInfo");
  }
  // The entries' particles draw in the canvas with their own layer (engine::CanvasParticles): nothing
  // to set up again here.
}

engine::Sequence StoreScreen::StartScroll() {
  // By the end of the frame the entries cleared by a refill are gone, and a "SetScrollToCoins"
  // sent after the dialog opened but within the frame still counts.
  co_await engine::EndOfFrame();
  // Without an offers header the store opens at the products, as it does when opened for coins.
  if (scrollToCoins || !offerHeader)
    ScrollToIAPs();
  else
    ScrollToSpecialOffers();
}

// Finds the anchor point as a fraction of the parent's height, measures it from the parent's pivot
// and adds the anchored offset. With both anchors at 1, an offset of -300 and a parent 1000 high,
// a parent pivot of 1 gives -300 and one of 0.5 gives 200. Without a parent the height is 0, and
// the offset alone is returned.
float StoreScreen::LocalY(const engine::RectTransform& rect) {
  const engine::RectTransform* parent = rect.parentRect();
  const float parentHeight = parent ? parent->rectSize().y : 0.0f;
  const float parentPivot = parent ? parent->pivot->y : 0.5f;
  const float anchor = rect.anchorMin->y + (rect.anchorMax->y - rect.anchorMin->y) * rect.pivot->y;
  return rect.anchoredPosition->y + (anchor - parentPivot) * parentHeight;
}

float StoreScreen::ScrollPositionFor(float headerHeight, float headerLocalY, float contentHeight) {
  // Written as a negated comparison so that NaN is caught as well as zero and negative heights;
  // all of them give 1, the top of the list.
  if (!(contentHeight > 0.0f)) return 1.0f;
  // For a header 100 high at local y -450 in content 2000 high, pos is -50 + 450 = 400 and the
  // result is 1 - 400 / 2000 = 0.8. A header at y -50 gives pos 0 and so 1, the top.
  const float pos = -0.5f * headerHeight - headerLocalY;
  return std::clamp(1.0f - pos / contentHeight, 0.0f, 1.0f);
}

void StoreScreen::ScrollTo(engine::GameObject* header) {
  engine::ScrollRect* scroll = l_scrollRect.get();
  engine::GameObject* contentObj = storeScrollContent.get();
  auto* h = header ? header->GetComponent<engine::RectTransform>() : nullptr;
  auto* content = contentObj ? contentObj->GetComponent<engine::RectTransform>() : nullptr;
  if (!scroll || !h || !content) return;
  // The layout must be brought up to date before measuring, since newly added entries may not have
  // their final sizes and positions yet.
  engine::UiSystem::Layout();
  scroll->setVerticalNormalizedPosition(
      ScrollPositionFor(h->rectSize().y, LocalY(*h), content->rectSize().y));
}

void StoreScreen::UpdateTabs() {
  if (!initialized) return;
  engine::GameObject* contentObj = storeScrollContent.get();
  engine::GameObject* viewObj = storeScrollView.get();
  auto* content = contentObj ? contentObj->GetComponent<engine::RectTransform>() : nullptr;
  auto* view = viewObj ? viewObj->GetComponent<engine::RectTransform>() : nullptr;
  auto* favours = partyFavourHeader ? partyFavourHeader->GetComponent<engine::RectTransform>() : nullptr;
  if (!content || !view || !favours) return;
  const float a = LocalY(*content);
  const float vh = view->rectSize().y;
  const float b = LocalY(*favours);
  // Compares the favours header with a threshold that moves with the content. With a view 800 high
  // and b at -1500, a content y of 1000 gives -1400 and the products tab stays lit; at 1100 the
  // threshold is -1500 and the favours tab lights up.
  const bool favoursSelected = b >= -(a + 0.5f * vh);
  auto look = [](ButtonEvent* tab, const std::string& sprite) {
    auto* image = tab ? tab->GetComponent<engine::Image>() : nullptr;
    // This runs on every scroll change, so the sprite is assigned only when it differs.
    if (image && image->sprite != sprite) image->sprite = sprite;
  };
  look(powerUpButton.get(), favoursSelected ? selectedButtonSprite : unselectedButtonSprite);
  look(bitecoinButton.get(), favoursSelected ? unselectedButtonSprite : selectedButtonSprite);
}

void StoreScreen::DisableForTutorial() {
  if (engine::ScrollRect* scroll = l_scrollRect.get()) {
    // Movement still under way is stopped before the component is disabled, so the list rests
    // where it is.
    scroll->StopMovement();
    scroll->setEnabled(false);
  }
}

}  // namespace shamble
