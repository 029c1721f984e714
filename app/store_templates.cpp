/*
 * Builds the store's interface in code and registers each piece under a template name. BuildStore
 * makes the screen and hands StoreScreen the names of the header, item, offer and power-up
 * templates, whose builders each make one list entry; the starter-pack popup is a dialog of its
 * own. Components receive their parts through fields where they have them, and other parts are
 * told apart by child name. The button handlers hold references that are tested on each press.
 */
#include "app/store_templates.h"

#include <string>

#include "app/ui_parts.h"
#include "engine/core/layer_mask.h"
#include "engine/core/scene.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/particles.h"
#include "engine/presentation/texture.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/texture_image.h"
#include "engine/ui/ui.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/roster/pickup_data_object.h"
#include "menus/store/power_up_ui_info.h"
#include "menus/store/store_screen.h"
#include "screens/popups/dialog.h"
#include "screens/widgets/button_event.h"
#include "services/offers/starter_pack_popup_events.h"
#include "services/purchasing/purchasables_data_object.h"

namespace shamble {

namespace {

using ui_parts::Label;
using ui_parts::Rect;

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Authored: the store's templates, the tab looks and how many offers it can show at once.
constexpr const char* kHeader = "Store_Header";
constexpr const char* kItem = "Store_Item";
constexpr const char* kOffer = "Store_StarterPack";
constexpr const char* kPowerUp = "Store_PowerUp";
constexpr int kOfferTextures = 4;
constexpr int kTierSegments = 5;
// Shared by the entries and the scroll content, so that an entry is exactly as wide as the column.
constexpr float kEntryWidth = 940;

const Color kBox{0.12f, 0.22f, 0.34f, 1}, kEntry{0.18f, 0.32f, 0.46f, 1}, kGold{1, 0.85f, 0.2f, 1};
const Color kGreen{0.25f, 0.65f, 0.3f, 1}, kButton{0.85f, 0.6f, 0.1f, 1};

// Both anchors are the parent's centre, so position is an offset from there: x -370 in a 940-wide
// entry lies 100 from its left edge.
RectTransform* At(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  return Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Images ignore touches unless hits is true, so decoration does not take a press meant for the
// button it lies on.
engine::Image* Panel(RectTransform* r, Color c, bool hits = false) {
  auto* img = r->gameObject()->AddComponent<engine::Image>();
  img->setColor(c);
  img->setRaycastTarget(hits);
  return img;
}

// A button whose image takes the touch; "ButtonImage/ButtonText" is its face and caption.
ButtonEvent* Button(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, Color c,
                    const std::string& caption) {
  // The touch image and ButtonEvent sit on this root. The face and the caption have anchors from
  // corner to corner and no extra size, so they follow the size given here.
  auto* r = At(parent, name, position, size);
  Panel(r, c, true);
  auto* button = r->gameObject()->AddComponent<ButtonEvent>();
  auto* face = Rect(*r->gameObject(), "ButtonImage", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Panel(face, c);
  Label(Rect(*face->gameObject(), "ButtonText", {0, 0}, {1, 1}, {0, 0}, {0, 0}), caption, 44);
  return button;
}

// The list-entry builders call this before placing children, because the children are laid out
// against the width and height set here.
RectTransform* EntryRoot(GameObject& root, float height) {
  auto* r = root.AddComponent<RectTransform>();
  r->sizeDelta = Vector2{kEntryWidth, height};
  return r;
}

void BuildHeader(GameObject& root) {
  Panel(EntryRoot(root, 100), {0.08f, 0.15f, 0.24f, 1});
  Label(Rect(root, "Header_text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", 56, kGold);
}

// A 200-high row with its parts under one stretched Image child, so a path to the button reads
// Image/cost_button.
void BuildItem(GameObject& root) {
  EntryRoot(root, 200);
  auto* image = Rect(root, "Image", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Panel(image, kEntry);
  GameObject& i = *image->gameObject();
  Panel(At(i, "Icon", {-370, 0}, {150, 150}), kGold);
  Label(At(i, "Ads_description", {-80, 45}, {420, 70}), "", 44);
  // Has the same rectangle as Value Container below; showing both at once draws one over the
  // other.
  Label(At(i, "DoublerText", {-80, -35}, {420, 70}), "2X COINS", 40, kGold);
  auto* value = At(i, "Value Container", {-80, -35}, {420, 70});
  Label(Rect(*value->gameObject(), "Value_Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", 44, kGold);
  Label(At(i, "Best_Value", {360, 75}, {200, 50}), "BEST VALUE", 30, kGold);
  Button(i, "cost_button", {330, -15}, {240, 110}, kGreen, "");
}

void BuildOffer(GameObject& root) {
  EntryRoot(root, 560);
  // Must be added before the details button is wired, because that handler fetches it from the
  // root; added later, the handler would hold an empty reference.
  root.AddComponent<StarterPackStoreEvents>();
  auto* image = Rect(root, "Image", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Panel(image, {0.45f, 0.2f, 0.35f, 1});
  GameObject& i = *image->gameObject();
  auto* layout = Rect(i, "Layout", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject& l = *layout->gameObject();
  for (const char* side : {"SignRight", "SignLeft"}) {
    // The fifth letter tells the sides apart: "SignRight"[4] is R and gives x 250, "SignLeft"[4]
    // is L and gives -250. A renamed side must keep that letter in place.
    auto* sign = At(l, side, {side[4] == 'R' ? 250.0f : -250.0f, 40}, {400, 380});
    Panel(sign, {0.55f, 0.3f, 0.2f, 1});
    Label(At(*sign->gameObject(), "ZombieName", {0, 130}, {380, 80}), "", 44);
    Button(*sign->gameObject(), "cost_button", {0, -120}, {260, 110}, kGreen, "");
    // Both signs start hidden, which leaves the Rewards block, lying over the same area, in view.
    sign->gameObject()->SetActive(false);
  }
  auto* rewards = At(l, "Rewards", {0, 40}, {900, 380});
  GameObject& r = *rewards->gameObject();
  auto* character = At(r, "Character", {0, 0}, {300, 300});
  character->gameObject()->AddComponent<engine::TextureImage>()->setRaycastTarget(false);
  Label(At(r, "BrainAmount", {0, -165}, {300, 50}), "", 36);
  Label(At(r, "CurrencyAmount", {0, 165}, {300, 50}), "", 36, kGold);
  Label(At(i, "Sale", {-380, 240}, {160, 60}), "SALE", 36, kGold);
  Label(At(i, "Abilities", {0, -190}, {880, 80}), "", 30);
  auto* multiplier = At(i, "Multiplier", {0, -245}, {600, 50});
  Label(Rect(*multiplier->gameObject(), "Value", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", 32, kGold);
  // The offer's details: the starter-pack popup for this pack.
  ButtonEvent* details = Button(i, "DetailsButton", {-380, -240}, {150, 60}, {0.3f, 0.3f, 0.5f, 1}, "INFO");
  // The handler holds a Ref and tests it on each press, so a press after the component is gone
  // does nothing.
  details->onPress.Add(
      [events = engine::Ref<StarterPackStoreEvents>(root.GetComponent<StarterPackStoreEvents>())] {
        if (StarterPackStoreEvents* e = events.get()) e->ShowStarterPackOffer();
      },
      details);
  // The offer's own camera draws its character (on the interface's model layer) into its texture.
  auto* cameraObj = GameObject::Create("Camera", &root);
  // The camera stands 2000 up, away from the entry's own graphics, and 600 back. The character,
  // 600 in front of it and 100 lower, therefore ends at y 1900 and depth 0.
  cameraObj->transform().setLocalPosition({0, 2000, -600});
  auto* camera = cameraObj->AddComponent<engine::Camera>();
  camera->cullingMask = engine::LayerMask::GetMask("ZombieUI");
  camera->depth = -10;
  // On once the store gives it a texture to draw into.
  camera->setEnabled(false);
  GameObject::Create("Character", cameraObj)->transform().setLocalPosition({0, -100, 600});
}

// One effect of a purchase: a short burst drawn in the canvas.
GameObject* Burst(GameObject& parent, const std::string& name, Color c) {
  auto* r = At(parent, name, {0, 0}, {10, 10});
  auto* particles = r->gameObject()->AddComponent<engine::ParticleSystem>();
  // Plays once and only when told to, since looping and playing on awake are both off. The 16
  // particles leave at speed 300 and live 0.6 seconds, so they travel about 180 units.
  particles->loop = false;
  particles->duration = 0.6f;
  particles->startLifetime = 0.6f;
  particles->startSize = 18;
  particles->startSpeed = 300;
  particles->spreadAngle = 180;
  particles->burstCount = 16;
  particles->startColor = c;
  particles->playOnAwake = false;
  // Ignores the game's time scale, so the burst still runs while the game's time is stopped.
  particles->useUnscaledTime = true;
  r->gameObject()->AddComponent<engine::CanvasParticles>();
  return r->gameObject();
}

void BuildPowerUp(GameObject& root) {
  EntryRoot(root, 300);
  Panel(Rect(root, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}), kEntry);
  auto* info = root.AddComponent<PowerUpUIInfo>();
  info->header = Label(At(root, "Header", {60, 100}, {560, 70}), "", 46);
  info->description = Label(At(root, "Description", {60, 35}, {560, 60}), "", 30);
  info->iconContainer = At(root, "IconContainer", {-360, 20}, {180, 180})->gameObject();
  auto* progress = At(root, "Progress", {60, -40}, {500, 40});
  Panel(progress, {0.05f, 0.1f, 0.15f, 1});
  info->progressContainer = progress->gameObject();
  // The fill starts 0 wide with its pivot on the left edge, so it grows to the right. Its mask
  // clips the segments: at a width of 300 the first three of the five show.
  auto* fill = Rect(*progress->gameObject(), "Mask", {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 40});
  fill->pivot = Vector2{0, 0.5f};
  Panel(fill, kGold);
  fill->gameObject()->AddComponent<engine::Mask>();
  const float segment = 500.0f / kTierSegments;
  for (int s = 0; s < kTierSegments; ++s) {
    // Segment s starts at s times 100 and is 94 wide, leaving a gap of 6: the third runs from 200
    // to 294. Anchoring to the fill's left edge keeps the segments in place while the fill widens.
    auto* seg = Rect(*fill->gameObject(), "Segment" + std::to_string(s + 1), {0, 0.5f}, {0, 0.5f},
                     {segment * static_cast<float>(s), 0}, {segment - 6, 40});
    seg->pivot = Vector2{0, 0.5f};
    auto* bg = Rect(*seg->gameObject(), "BG", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Gives each segment its own burst, at Segment1/BG/PartyFavourUpgrade/Sparkle and so on, so
    // that one tier can sparkle alone.
    auto* effect = At(*bg->gameObject(), "PartyFavourUpgrade", {0, 0}, {10, 10});
    Burst(*effect->gameObject(), "Sparkle", kGold);
  }
  // Lies in the same place as the progress bar. Both are switched off below, so a new entry shows
  // neither.
  auto* inventory = At(root, "Inventory", {60, -40}, {500, 50});
  info->inventoryContainer = inventory->gameObject();
  info->inventoryCountText =
      Label(Rect(*inventory->gameObject(), "Count", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "0", 40);
  info->newInventoryCountText = Label(At(root, "NewCount", {-360, 110}, {160, 60}), "", 44, kGold);
  info->newInventoryCountText->gameObject()->SetActive(false);
  inventory->gameObject()->SetActive(false);
  progress->gameObject()->SetActive(false);
  info->costButton = Button(root, "BuyButton", {330, -110}, {240, 100}, kButton, "BUY");
  // Cost and Maxed share one spot: Cost starts visible and Maxed hidden.
  auto* cost = At(root, "Cost", {60, -110}, {300, 60});
  info->costContainer = cost->gameObject();
  info->costAmount =
      Label(Rect(*cost->gameObject(), "Amount", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", 44, kGold);
  auto* maxed = At(root, "Maxed", {60, -110}, {300, 60});
  Label(maxed, "MAX", 44, kGold)->gameObject()->AddComponent<TextLocalizer>()->TextKey = "MAXED_LABEL";
  info->maxedContainer = maxed->gameObject();
  maxed->gameObject()->SetActive(false);
  info->successfulPurchase = engine::AudioClip::Create("PurchaseSuccess", 0.5f);
  info->unsuccessfulPurchase = engine::AudioClip::Create("PurchaseRefused", 0.4f);
  // These names must match the effect templates registered in RegisterStoreTemplates; change them
  // together.
  info->shieldParticle = "PowerUpEffect_Shield";
  info->boomboxParticle = "PowerUpEffect_Boombox";
  info->magnetParticle = "PowerUpEffect_Magnet";
}

// A power-up's icon: a lettered tile, with a glow of particles under its first child.
void Icon(GameObject& root, const std::string& letter, Color c) {
  auto* r = root.AddComponent<RectTransform>();
  r->sizeDelta = Vector2{100, 100};
  Panel(r, c);
  // Made before the letter, so that the glow is the root's first child.
  auto* glow = Rect(root, "Glow", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Burst(*glow->gameObject(), "Spark", c);
  Label(Rect(root, "Letter", {0, 0}, {1, 1}, {0, 0}, {0, 0}), letter, 64);
}

// The root has no image of its own. Bursts are numbered from 1, so a count of 2 makes Burst1 and
// Burst2, both at the centre.
void Effect(GameObject& root, Color c, int bursts) {
  root.AddComponent<RectTransform>()->sizeDelta = Vector2{10, 10};
  for (int b = 0; b < bursts; ++b) Burst(root, "Burst" + std::to_string(b + 1), c);
}

void BuildStore(GameObject& root) {
  auto* r = root.AddComponent<RectTransform>();
  r->Stretch();
  // Covers the whole parent in 55 percent black and takes touches, so a press outside the box does
  // not reach what lies behind the store.
  Panel(r, {0, 0, 0, 0.55f}, true);
  auto* box = At(root, "Dialog_Box", {0, -40}, {1000, 1640});
  Panel(box, kBox, true);
  GameObject& b = *box->gameObject();
  root.AddComponent<Dialog>()->Content = &b;
  auto* store = root.AddComponent<StoreScreen>();
  Label(At(b, "Title", {0, 760}, {600, 100}), "Store", 72)
      ->gameObject()
      ->AddComponent<TextLocalizer>()
      ->TextKey = "STORE_TITLE";
  auto* background = Rect(b, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  ButtonEvent* video =
      Button(*background->gameObject(), "VideoButton", {-300, 670}, {300, 80}, kGreen, "FREE");
  // Calls the same function as FreeCoinsButton below, so a change to WatchAdForCoins affects both
  // buttons.
  video->onPress.Add(
      [ref = engine::Ref<StoreScreen>(store)] {
        if (StoreScreen* s = ref.get()) s->WatchAdForCoins();
      },
      video);
  ButtonEvent* freeCoins = Button(b, "FreeCoinsButton", {300, 670}, {300, 80}, kGreen, "FREE_COINS");
  freeCoins->onPress.Add(
      [ref = engine::Ref<StoreScreen>(store)] {
        if (StoreScreen* s = ref.get()) s->WatchAdForCoins();
      },
      freeCoins);
  // The caption is a text key: shown in the player's language, as the title is.
  if (auto* caption = engine::UiLookup::Find(freeCoins->gameObject(), "ButtonImage/ButtonText"))
    caption->AddComponent<TextLocalizer>()->TextKey = "FREE_COINS";
  store->freeCoinsButton = freeCoins->gameObject();
  store->bitecoinButton = Button(b, "CoinsTab", {-230, 570}, {420, 90}, {0.3f, 0.35f, 0.5f, 1}, "COINS");
  store->powerUpButton =
      Button(b, "PartyFavoursTab", {230, 570}, {420, 90}, {0.3f, 0.35f, 0.5f, 1}, "PARTY FAVOURS");
  store->unselectedButtonSprite = "tab_unselected";
  store->selectedButtonSprite = "tab_selected";
  // The list: a view with its top as its pivot, and the content growing down from its top.
  auto* view = Rect(b, "ScrollView", {0.5f, 0}, {0.5f, 0}, {0, 1320}, {960, 1300});
  // The view's top is 1320 above the box's bottom and its height is 1300, so it spans 20 to 1320
  // of the box's 1640. The tabs begin at 1345, just above it.
  view->pivot = Vector2{0.5f, 1};
  Panel(view, {0.07f, 0.13f, 0.2f, 1}, true);
  view->gameObject()->AddComponent<engine::Mask>();
  // Starts with height 0; the size fitter below sets it from the entries the layout group stacks,
  // so the list lengthens as entries are added. The top anchor and pivot keep the first entry at
  // the top.
  auto* content = Rect(*view->gameObject(), "Content", {0.5f, 1}, {0.5f, 1}, {0, 0}, {kEntryWidth, 0});
  content->pivot = Vector2{0.5f, 1};
  auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 16;
  column->padding = engine::Padding{0, 0, 10, 10};
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::Fit::PreferredSize;
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->content = content;
  // The view is its own viewport, so the masked area and the scrolling area are the same
  // rectangle.
  scroll->viewport = view;
  store->storeScrollView = view->gameObject();
  store->storeScrollContent = content->gameObject();
  ButtonEvent* close = Button(b, "Close_Button", {440, 760}, {100, 100}, {0.7f, 0.25f, 0.2f, 1}, "X");
  close->onPress.Add(
      [dialog = engine::Ref<Dialog>(root.GetComponent<Dialog>())] {
        if (Dialog* d = dialog.get()) d->Close();
      },
      close);
  // These are names, not objects: the entries can be created only if templates are registered
  // under the same constants.
  store->store_header_template = kHeader;
  store->store_item_template = kItem;
  store->starterpack_template = kOffer;
  store->powerup_item_template = kPowerUp;
  store->_PurchaseData = PurchasablesDataObject::Load();
  store->pickUpObject = PickupDataObject::Load();
  store->characters = CharactersDataObject::Load();
  // Each row gives a pickup type, its icon's template name, a sound and a flag that is true for
  // Shield alone. The icon names must match those registered at the end.
  store->powerups = {
      {PickupType::Magnet, "PowerUpIcon_Magnet", engine::AudioClip::Create("MagnetSelect", 0.3f), false},
      {PickupType::Shield, "PowerUpIcon_Shield", engine::AudioClip::Create("BrainSelect", 0.3f), true},
      {PickupType::Boombox, "PowerUpIcon_Boombox", engine::AudioClip::Create("BoomboxSelect", 0.3f), false}};
  // Creates one texture for each offer that can show at once. Its 300 by 300 size equals that of
  // the offer's Character image, so the picture is not stretched.
  for (int k = 0; k < kOfferTextures; ++k)
    store->renderTextures.push_back(engine::RenderTexture::Create(300, 300));
}

// The texts that depend on the pack start empty, and StarterPackPopupEvents receives them as
// fields, so moving or renaming a child here does not break that link.
void BuildStarterPackPopup(GameObject& root) {
  auto* r = root.AddComponent<RectTransform>();
  r->Stretch();
  Panel(r, {0, 0, 0, 0.55f}, true);
  auto* box = At(root, "Dialog_Box", {0, 0}, {900, 1300});
  Panel(box, {0.45f, 0.2f, 0.35f, 1}, true);
  GameObject& b = *box->gameObject();
  root.AddComponent<Dialog>()->Content = &b;
  auto* popup = root.AddComponent<StarterPackPopupEvents>();
  popup->title = Label(At(b, "Title", {0, 560}, {800, 100}), "", 64);
  auto* middle = At(b, "Middle", {0, 80}, {840, 700});
  GameObject& m = *middle->gameObject();
  auto* character = At(m, "Character", {0, 0}, {400, 400});
  // The popup shows its character through a ModelSlot limited to the model layer, where an offer
  // entry uses a camera and a texture.
  character->gameObject()->AddComponent<engine::ModelSlot>()->cullingMask =
      engine::LayerMask::GetMask("ZombieUI");
  popup->character = character->gameObject();
  popup->coinsText = Label(At(m, "Coins", {-250, 300}, {300, 60}), "", 44, kGold);
  popup->brainText = Label(At(m, "Brains", {250, 300}, {300, 60}), "", 44);
  popup->description = Label(At(b, "Description", {0, -330}, {800, 60}), "", 32);
  popup->abilities = Label(At(b, "Abilities", {0, -390}, {800, 60}), "", 30);
  popup->multiplier = Label(At(b, "Multiplier", {0, -440}, {800, 50}), "", 32, kGold);
  // Sale and OneTime lie on the same spot and are handed over as whole objects, so that either can
  // be switched off.
  popup->sale = Label(At(b, "Sale", {-330, 560}, {180, 60}), "SALE", 36, kGold)->gameObject();
  popup->oneTime = Label(At(b, "OneTime", {-330, 560}, {180, 60}), "ONE TIME", 30, kGold)->gameObject();
  popup->buyButton = Button(b, "BuyButton", {0, -560}, {360, 120}, kGreen, "");
  ButtonEvent* close = Button(b, "Close_Button", {400, 600}, {90, 90}, {0.7f, 0.25f, 0.2f, 1}, "X");
  close->onPress.Add(
      [dialog = engine::Ref<Dialog>(root.GetComponent<Dialog>())] {
        if (Dialog* d = dialog.get()) d->Close();
      },
      close);
}

}  // namespace

// The constants are the ones BuildStore hands to StoreScreen, so those names change in one place.
// The icon and effect names are written out both here and in the builders and must be changed
// together.
void RegisterStoreTemplates() {
  engine::Templates::Register("Store", BuildStore);
  engine::Templates::Register("StarterPackPopUp", BuildStarterPackPopup);
  engine::Templates::Register(kHeader, BuildHeader);
  engine::Templates::Register(kItem, BuildItem);
  engine::Templates::Register(kOffer, BuildOffer);
  engine::Templates::Register(kPowerUp, BuildPowerUp);
  // A power-up's icon and its effect use the same colour, written out separately, so recolouring
  // one means changing both.
  engine::Templates::Register("PowerUpIcon_Magnet", [](GameObject& g) {
    Icon(g, "M", {0.8f, 0.1f, 0.25f, 1});
  });
  engine::Templates::Register("PowerUpIcon_Shield", [](GameObject& g) {
    Icon(g, "S", {0.1f, 0.75f, 0.85f, 1});
  });
  engine::Templates::Register("PowerUpIcon_Boombox", [](GameObject& g) {
    Icon(g, "B", {0.75f, 0.1f, 0.75f, 1});
  });
  engine::Templates::Register("PowerUpEffect_Magnet", [](GameObject& g) {
    Effect(g, {0.8f, 0.1f, 0.25f, 1}, 2);
  });
  engine::Templates::Register("PowerUpEffect_Boombox", [](GameObject& g) {
    Effect(g, {0.75f, 0.1f, 0.75f, 1}, 2);
  });
  engine::Templates::Register("PowerUpEffect_Shield", [](GameObject& g) {
    Effect(g, {0.1f, 0.75f, 0.85f, 1}, 1);
  });
}

}  // namespace shamble
