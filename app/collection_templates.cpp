/*
 * Builds the collection screen in code: small helpers make boxes, fills, labels, buttons and
 * bursts, and the larger builders arrange them and store the results in the fields of
 * ZombieCollectionScreen and ZombieScreenDataEvents. Those two components sit on the same panel
 * and share the play button. Touches travel back through button callbacks that hold a Ref to the
 * screen and call its methods. Cards, pages and particle effects are registered as named templates
 * instead, so the names used on the cards have to match the names registered at the end.
 */
#include "app/collection_templates.h"

#include <functional>
#include <string>

#include "app/ui_parts.h"
#include "engine/core/layer_mask.h"
#include "engine/core/scene.h"
#include "engine/presentation/particles.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui.h"
#include "menus/collection/character_information.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/collection/zombie_screen_data_events.h"
#include "menus/skip/skip_upgrade.h"
#include "screens/widgets/button_event.h"
#include "screens/widgets/ui_clickable_response_handler.h"

namespace shamble {

namespace {

using ui_parts::Rect;

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Anchors the new object at its parent's centre, so `position` is the offset from that centre and
// {0, 0} puts it in the middle.
GameObject* Box(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  return Rect(parent, name, {0.5f, 0.5f}, position, size)->gameObject();
}

// Touches pass through unless `hits` is true. Decorative fills rely on that default: one that took
// touches could cover a button beneath it.
engine::Image* Fill(GameObject* g, Color c, bool hits = false) {
  auto* img = g->AddComponent<engine::Image>();
  img->setColor(c);
  img->setRaycastTarget(hits);
  return img;
}

// The label ignores touches, so a caption lying over a button does not swallow the press meant for
// it.
engine::TextLabel* Text(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                        float font, const std::string& text = "") {
  auto* g = Box(parent, name, position, size);
  auto* label = g->AddComponent<engine::TextLabel>();
  label->setText(text);
  label->setFontSize(font);
  label->setRaycastTarget(false);
  return label;
}

// A button: its image takes the touch, its ButtonEvent runs `press`; "ButtonImage/ButtonText" is its
// face and caption.
ButtonEvent* Press(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, Color c,
                   const std::string& caption, std::function<void()> press) {
  auto* g = Box(parent, name, position, size);
  Fill(g, c, true);
  auto* button = g->AddComponent<ButtonEvent>();
  // The face is as large as the button but takes no touches; the image on the button's own object
  // does. Code that restyles the caption looks it up by the path "ButtonImage/ButtonText", so both
  // names matter.
  auto* face = Box(*g, "ButtonImage", {0, 0}, size);
  Fill(face, c);
  Text(*face, "ButtonText", {0, 0}, size, 44, caption);
  button->onPress.Add(std::move(press), button);
  return button;
}

// A one-shot burst that ends by itself on real time.
GameObject* Burst(GameObject& parent, const std::string& name, Color c) {
  auto* g = Box(parent, name, {0, 0}, {10, 10});
  auto* ps = g->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.6f;
  ps->startLifetime = 0.6f;
  // At 200 units a second and a lifetime of 0.6 s, a piece gets about 120 units from the centre,
  // far outside the 10 by 10 box that holds the burst.
  ps->startSpeed = 200;
  ps->spreadAngle = 180;
  ps->burstCount = 24;
  ps->startSize = 14;
  ps->startColor = c;
  // Creating the burst does not start it; whoever shows the effect has to play it.
  ps->playOnAwake = false;
  ps->useUnscaledTime = true;
  g->AddComponent<engine::CanvasParticles>();
  return g;
}

// Shared body of the three particle templates: one burst in the given colour and one in white,
// both under a bare root. The two are separate children, so starting the effect means starting
// both.
void BuildParticles(GameObject& root, Color c) {
  root.AddComponent<RectTransform>();
  Burst(root, "Sparks", c);
  Burst(root, "Glow", {1, 1, 1, 1});
}

// A card on a page, or (under a model container) a large model: the character's model in a slot,
// its level marks, the zombie-of-the-cycle banner, the treasure notice and the sand pile.
void BuildProfile(GameObject& root) {
  auto* r = root.AddComponent<RectTransform>();
  // The card is narrower than its decorations: the sand pile is 140 wide on a card of 62, so it
  // sticks out by 39 on both sides. Changing the width moves the touch area, not the decorations,
  // which hang from the centre.
  r->sizeDelta = Vector2{62, 220};
  // This image is the card's touch target; the fills added below let touches through to it.
  Fill(&root, {0.95f, 0.85f, 0.6f, 1}, true);
  root.AddComponent<engine::Button>();
  auto* card = root.AddComponent<CharacterInformation>();
  auto* pile = Box(root, "SandPile", {0, -90}, {140, 40});
  Fill(pile, {0.85f, 0.75f, 0.5f, 1});
  auto* slot = Box(root, "ModelSlot", {0, 0}, {62, 220})->AddComponent<engine::ModelSlot>();
  // The slot draws just the "ZombieUI" layer, so a model has to be on that layer to appear in it.
  slot->cullingMask = engine::LayerMask::GetMask("ZombieUI");
  auto* marks = Box(root, "LevelIndicator", {0, -95}, {120, 24});
  // Three marks centred on the strip: x is -36, 0 and 36 for i = 0, 1 and 2, which leaves 12 units
  // between squares of 24.
  for (int i = 0; i < 3; ++i)
    Fill(Box(*marks, "Mark" + std::to_string(i), {-36.0f + 36.0f * i, 0}, {24, 24}), {1, 0.8f, 0.1f, 1});
  auto* banner = Box(root, "ZotdBanner", {0, 95}, {150, 30});
  Fill(banner, {0.8f, 0.2f, 0.2f, 1});
  auto* notice = Box(root, "TreasureHuntNotice", {0, 0}, {80, 80});
  Fill(notice, {0.6f, 0.4f, 0.1f, 1});
  card->sandPileImage = pile;
  card->levelIndicator = marks;
  card->zotdBanner = banner;
  card->treasureHuntNotice = notice;
  // These are template names, not objects. They must stay equal to the names in
  // RegisterCollectionTemplates, or the card asks for an effect that is not registered there.
  card->upgradeParticleTemplate_1 = "UnlockParticles";
  card->upgradeParticleTemplate_2 = "UpgradeParticles";
  card->upgradeParticleTemplate_3 = "UpgradeParticlesLater";
  card->unlockStingerClip = engine::AudioClip::Create("UnlockStinger", 1.5f);
  card->upgradeStingerClip = engine::AudioClip::Create("UpgradeStinger", 1.5f);
}

// A collection's page: its towel, its row of cards, and its name and party points.
void BuildPage(GameObject& root) {
  auto* r = root.AddComponent<RectTransform>();
  // As wide as the screen's viewport (1080), so one page fills the view.
  r->sizeDelta = Vector2{1080, 0};
  auto* towel = Rect(root, "Towel", {0.5f, 0.5f}, {0, 0}, {1080, 420});
  Fill(towel->gameObject(), {0.3f, 0.55f, 0.75f, 0.6f});
  Rect(root, "Collection", {0.5f, 0.5f}, {0, -20}, {1080, 260})
      ->gameObject()
      ->AddComponent<engine::HorizontalLayoutGroup>()
      ->spacing = 4;
  auto* group = Box(root, "CollectionGroup", {0, 180}, {700, 70});
  // The layout group places the two labels side by side, which is why both are given position {0,
  // 0}. Their widths, 500 and 200, add up to the group's 700.
  group->AddComponent<engine::HorizontalLayoutGroup>();
  Text(*group, "CollectionName", {0, 0}, {500, 70}, 48);
  Text(*group, "CollectionPP", {0, 0}, {200, 70}, 40);
}

// Sets the object active or not and hands it back, so that building, hiding and storing it fit in
// one expression.
GameObject* Shown(GameObject* g, bool on) {
  g->SetActive(on);
  return g;
}

// One upgrade mission's row: its bar with the fill and the finish-now button, its done mark, its text.
GameObject* MissionRow(GameObject& parent, int i, engine::Ref<ZombieCollectionScreen> screen) {
  // Rows 0, 1 and 2 sit at y = 120, 0 and -120. With a height of 110 that leaves a gap of 10
  // between rows, and the three together fit the 380 units of "UpgradeContainer".
  auto* row = Box(parent, "Mission" + std::to_string(i), {0, 120.0f - 120.0f * i}, {760, 110});
  auto* bar = Box(*row, "ProgressBar", {60, -20}, {500, 40});
  Fill(bar, {0.2f, 0.2f, 0.2f, 1});
  auto* mask = Rect(*bar, "Mask", {0, 0.5f}, {0, 0}, {0, 40});
  // Anchor and pivot both lie on the bar's left edge and the width starts at 0, so the bar begins
  // empty and widening the mask fills it from left to right. With a centred pivot it would grow
  // both ways.
  mask->pivot = Vector2{0, 0.5f};
  Fill(mask->gameObject(), {0.3f, 0.8f, 0.3f, 1});
  // The callback keeps a Ref and looks the screen up at each press, so a press after the screen is
  // gone does nothing. The row's index is copied in, and tells the screen which mission was
  // pressed.
  auto* skip = Press(*bar, "SkipButton", {330, 0}, {150, 60}, {0.85f, 0.6f, 0.1f, 1}, "", [screen, i] {
    if (ZombieCollectionScreen* s = screen.get()) s->OnUpgradeZombie(i);
  });
  Text(*skip->gameObject(), "SkipCost", {0, 0}, {150, 60}, 36);
  auto* done = Shown(Box(*row, "Done_Image", {-330, 0}, {70, 70}), false);
  Fill(done, {0.2f, 0.9f, 0.3f, 1});
  // The splash is a child of the done mark and stays inactive with it until the mark is shown.
  Burst(*done, "DoneSplash", {0.3f, 1, 0.3f, 1});
  Text(*row, "MissionText", {60, 30}, {560, 50}, 30);
  return row;
}

// Builds the selected character's board and fills the fields of `data` with its parts. Pieces for
// different states share the same place, so what is active matters: the unlock bar and the price
// start visible, while the starter pack, party points, missions and treasure board start hidden. A
// new piece that overlaps another needs a starting state too.
void BuildDataPanel(GameObject& panel, ZombieScreenDataEvents& data,
                    engine::Ref<ZombieCollectionScreen> screen) {
  auto* root = Rect(panel, "DataPanel", {0.5f, 0}, {0, 420}, {1000, 760})->gameObject();
  auto* board = Box(*root, "WoodenBoard", {0, 0}, {1000, 760});
  Fill(board, {0.45f, 0.3f, 0.15f, 0.9f});
  data.woodenPanel = board;
  Text(*board, "ZombieName", {0, 330}, {900, 80}, 56);
  data.flavorText = Text(*board, "FlavorText", {0, 270}, {900, 50}, 30);
  data.lockedDescriptionText = Text(*board, "LockedDescription", {0, 220}, {900, 50}, 30);
  // Lies exactly over the locked description. Both start active but empty, so nothing overlaps
  // until a text is set.
  data.unlockedDescriptionText = Text(*board, "UnlockedDescription", {0, 220}, {900, 50}, 30);
  // Not owned: the unlock bar and sentence, the price, or the starter pack's button.
  auto* unlock = Box(*board, "UnlockContainer", {0, 60}, {900, 200});
  data.unlockContainer = unlock;
  auto* bar = Box(*unlock, "UnlockProgressBar", {0, 30}, {700, 50});
  Fill(bar, {0.2f, 0.2f, 0.2f, 1});
  auto* mask = Rect(*bar, "Mask", {0, 0.5f}, {0, 0}, {0, 50});
  // Same arrangement as in a mission's bar: a left pivot and zero width, so the fill grows
  // rightwards from nothing.
  mask->pivot = Vector2{0, 0.5f};
  Fill(mask->gameObject(), {0.3f, 0.8f, 0.3f, 1});
  auto* done = Shown(Box(*bar, "Done_Image", {380, 0}, {70, 70}), false);
  Fill(done, {0.2f, 0.9f, 0.3f, 1});
  Burst(*done, "DoneSplash", {0.3f, 1, 0.3f, 1});
  data.unlockProgressBar = bar;
  data.unlockText = Text(*unlock, "UnlockText", {0, -40}, {900, 60}, 34);
  data.unlockMissionContainer = Box(*board, "UnlockMissionContainer", {0, -60}, {900, 40});
  auto* cost = Press(*board, "CostContainer", {0, -150}, {360, 110}, {0.25f, 0.65f, 0.3f, 1}, "", [screen] {
    if (ZombieCollectionScreen* s = screen.get()) s->OnPurchaseZombie();
  });
  Text(*cost->gameObject(), "SkipCost", {0, 0}, {360, 110}, 48);
  data.costContainer = cost->gameObject();
  // Occupies the price button's place, hence hidden at first; showing both at once would stack
  // them.
  auto* pack = Shown(Box(*board, "StarterPackContainer", {0, -150}, {500, 110}), false);
  auto* buy = Box(*pack, "PurchaseButton", {0, 0}, {500, 110});
  Fill(buy, {0.7f, 0.3f, 0.7f, 1}, true);
  Text(*buy, "PurchaseText", {0, 0}, {500, 110}, 36);
  data.starterPackContainer = pack;
  // Owned: party points, stars, the missions of the level.
  auto* points = Shown(Box(*board, "PartyPointContainer", {-300, 120}, {300, 90}), false);
  data.partyPointsText = Text(*points, "PartyPoints", {0, 0}, {120, 90}, 56);
  data.partyPointsTransform = data.partyPointsText->gameObject()->GetComponent<RectTransform>();
  data.partyPointsX = Rect(*points, "Sign", {0.5f, 0.5f}, {-80, 0}, {40, 40});
  auto* next = Box(*points, "NextPP", {190, 0}, {120, 90});
  data.rewardPartyPointsText = Text(*next, "RewardPartyPoints", {0, 0}, {120, 90}, 44);
  data.nextPPContainer = next;
  for (int i = 0; i < 3; ++i) {
    // The frames stand at x = 160, 250 and 340. A star is a child of its frame, so hiding the star
    // leaves the empty frame visible.
    auto* frame = Box(*board, "StarFrame" + std::to_string(i), {160.0f + 90.0f * i, 120}, {80, 80});
    Fill(frame, {0.3f, 0.3f, 0.3f, 1});
    auto* star = Shown(Box(*frame, "Star", {0, 0}, {70, 70}), false);
    Fill(star, {1, 0.85f, 0.1f, 1});
    // No field keeps this burst; it can be reached through its frame by name.
    Shown(Burst(*frame, "StarBurst", {1, 0.9f, 0.2f, 1}), false);
    // Pushed from left to right, so index 0 is the leftmost star.
    data.levelStars.push_back(star);
  }
  data.fullyUpgraded =
      Shown(Text(*board, "FullyUpgraded", {0, 180}, {600, 40}, 30, "FULLY UPGRADED")->gameObject(), false);
  // Shares its place with "FullyUpgraded"; one starts hidden and the other shown, and they are
  // meant to be swapped together.
  data.notFullyUpgraded =
      Text(*board, "NotFullyUpgraded", {0, 180}, {600, 40}, 30, "NEXT LEVEL")->gameObject();
  auto* missions = Shown(Box(*board, "UpgradeContainer", {0, -100}, {900, 380}), false);
  data.upgradeContainer = missions;
  for (int i = 0; i < 3; ++i) {
    GameObject* row = MissionRow(*missions, i, screen);
    // The controls and the texts are filled in step, so index i in either list is the same row,
    // and also the number its skip button passes to OnUpgradeZombie.
    data.missionControls.push_back(row);
    // Finds the label by the name given in MissionRow; renaming it there would make this lookup
    // fail.
    data.missionTexts.push_back(row->FindChild("MissionText")->GetComponent<engine::TextLabel>());
  }
  // The coin miner: its button, and its board in place of the information board.
  data.treasureHuntButton =
      Shown(Press(panel, "TreasureHuntButton", {-380, -860}, {200, 130}, {0.6f, 0.4f, 0.1f, 1}, "HUNT",
                  [screen] {
                    if (ZombieCollectionScreen* s = screen.get()) s->OnTreasureHuntDialogOpened();
                  })
                ->gameObject(),
            false);
  // Has the size and place of the wooden board and is added after it, so it covers the board when
  // shown. The collect button is its child and appears with it.
  auto* hunt = Shown(Box(*root, "TreasureHuntPanel", {0, 0}, {1000, 760}), false);
  Fill(hunt, {0.35f, 0.25f, 0.1f, 0.95f});
  Press(*hunt, "Collect", {0, -250}, {360, 110}, {0.25f, 0.65f, 0.3f, 1}, "COLLECT", [screen] {
    if (ZombieCollectionScreen* s = screen.get()) s->CollectTreasureHunt();
  });
  data.treasureHuntPanel = hunt;
  data.missionCompleteClip = engine::AudioClip::Create("MissionComplete", 0.8f);
}

}  // namespace

// The order of steps matters. Both components exist before any part is built, because the parts
// are stored in their fields. The arrows, containers and play button come next, then the data
// panel, the skip offer and the confetti. Initialize comes last, when the fields it may read have
// been set.
void BuildCollectionScreen(GameObject& panel) {
  // The detail panel first: the screen finds it on its own object when it builds.
  auto* data = panel.AddComponent<ZombieScreenDataEvents>();
  auto* screen = panel.AddComponent<ZombieCollectionScreen>();
  // One screen at a time: a second call would point `instance` at the newer one.
  ZombieCollectionScreen::instance = screen;
  engine::Ref<ZombieCollectionScreen> ref(screen);
  // The pages scroll inside the viewport only by the screen's own tween.
  auto* view = Rect(panel, "Viewport", {0.5f, 0.5f}, {0, 500}, {1080, 560});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->horizontal = scroll->vertical = false;
  // Fully transparent, but it takes touches: this image gives the viewport's whole area to the
  // responder added next.
  Fill(view->gameObject(), {0, 0, 0, 0}, true);
  auto* responder = view->gameObject()->AddComponent<UIClickableResponseHandler>();
  responder->collectionScript = screen;
  auto* content = Rect(*view->gameObject(), "Content", {0, 0.5f}, {0, 0}, {1080, 560});
  // With the anchor and pivot on the left, x = 0 lines the content's left edge up with the
  // viewport's.
  content->pivot = Vector2{0, 0.5f};
  scroll->content = content;
  scroll->viewport = view;
  screen->scrollView = view;
  screen->contentHolder = content;
  screen->handler = view->gameObject();
  screen->leftArrow = Press(panel, "LeftArrow", {-470, 500}, {100, 140}, {1, 1, 1, 0.8f}, "<", [ref] {
                        if (ZombieCollectionScreen* s = ref.get()) s->OnPreviousCollectionSelected();
                      })->gameObject();
  screen->rightArrow = Press(panel, "RightArrow", {470, 500}, {100, 140}, {1, 1, 1, 0.8f}, ">", [ref] {
                         if (ZombieCollectionScreen* s = ref.get()) s->OnNextCollectionSelected();
                       })->gameObject();
  // The arrows are pale keys: their marks are drawn dark, else white on white shows nothing.
  for (GameObject* arrow : {screen->leftArrow.get(), screen->rightArrow.get()})
    if (GameObject* mark = engine::UiLookup::Find(arrow, "ButtonImage/ButtonText"))
      mark->GetComponent<engine::TextLabel>()->setColor({0.15f, 0.15f, 0.2f, 1});
  screen->unlockedModelContainer = Box(panel, "UnlockedModels", {-250, -60}, {400, 400});
  screen->lockedModelContainer = Box(panel, "LockedModels", {250, -60}, {400, 400});
  screen->zotw_Container = Shown(Box(panel, "ZotwBanner", {0, 170}, {600, 60}), false);
  Fill(screen->zotw_Container.get(), {0.8f, 0.2f, 0.2f, 1});
  // Same place as the other banner; both start hidden.
  screen->zotw_Container_Locked = Shown(Box(panel, "ZotwBannerLocked", {0, 170}, {600, 60}), false);
  Fill(screen->zotw_Container_Locked.get(), {0.5f, 0.2f, 0.2f, 1});
  auto* icon = Box(panel, "ZombieHeadIcon", {-420, 820}, {120, 120});
  screen->zombieHeadIcon = icon;
  Fill(icon, {0.4f, 0.8f, 0.4f, 1});
  screen->coinIcon = Fill(Box(panel, "CoinIcon", {-420, 680}, {60, 60}), {1, 0.85f, 0.2f, 1});
  auto* play = Press(panel, "SelectButton", {0, -860}, {420, 150}, {0.2f, 0.6f, 0.25f, 1}, "PARTY", [ref] {
    if (ZombieCollectionScreen* s = ref.get()) s->OnSelectZombie();
  });
  screen->selectButtonEvent = play->gameObject();
  // The screen and the detail panel refer to the same button object, so a change made through one
  // field is seen through the other.
  data->selectButton = play->gameObject();
  screen->swipeStingerClip = engine::AudioClip::Create("SwipeStinger", 0.5f);
  screen->stingerClip = engine::AudioClip::Create("CollectionStinger", 1.0f);
  BuildDataPanel(panel, *data, ref);
  // The watch-to-skip offer: every fifth match one unfinished mission, finished for a video.
  auto* skip = panel.AddComponent<SkipUpgradeOffer>();
  skip->watchAdToSkipUpgradeFrequency = 5;
  skip->skipUpgradeTemplate = "SkipUpgradeButton";
  data->skipUpgradeOffer = skip;
  // In front of the selected character's board, which reaches down over it.
  play->gameObject()->SetAsLastSibling();
  for (int i = 0; i < 2; ++i) {
    // The two holders stand at x = -300 and 300. Being added after the play button was moved to
    // the end, they are drawn in front of it. The list stores the holder, and the burst is its
    // child "Pieces".
    auto* confetti =
        Shown(Box(panel, "Confetti" + std::to_string(i), {-300.0f + 600.0f * i, 600}, {10, 10}), false);
    Burst(*confetti, "Pieces", {1, 0.4f + 0.3f * i, 0.6f, 1});
    data->confettiParticles.push_back(confetti);
  }
  // Built with the interface, so that its cards show the statuses from before the next run.
  screen->Initialize();
}

// Has to run before a template is requested by name. The particle entries are wrapped in lambdas
// because BuildParticles also needs a colour, which the registry does not pass.
void RegisterCollectionTemplates() {
  engine::Templates::Register("ZombieProfile", BuildProfile);
  engine::Templates::Register("CollectionPage", BuildPage);
  engine::Templates::Register("UnlockParticles", [](GameObject& g) {
    BuildParticles(g, {0.4f, 1, 0.4f, 1});
  });
  engine::Templates::Register("UpgradeParticles", [](GameObject& g) {
    BuildParticles(g, {1, 0.85f, 0.2f, 1});
  });
  engine::Templates::Register("UpgradeParticlesLater", [](GameObject& g) {
    BuildParticles(g, {1, 0.5f, 0.1f, 1});
  });
}

}  // namespace shamble
