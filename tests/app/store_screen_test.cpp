// The store dialog on the real scenes: its list's names and order, the offers' signs, cameras and
// render textures, the prices from the simulated store, the rebuild when the coin doubler is bought
// (the ad remover leaves the list), the start scroll and the tabs, the free-coins and video buttons,
// and the entries that bad catalogue data leaves out.
#include "engine/presentation/camera.h"
#include "engine/presentation/texture.h"
#include "engine/ui/texture_image.h"
#include "menus/store/store_ports.h"
#include "services/offers/special_offer_manager.h"
#include "services/offers/starter_pack_popup_events.h"
#include "tests/app/store_fixture.h"

namespace shamble {
namespace {

using Store = test_support::StoreGame;

const std::vector<std::string> kProducts = {"IAPHeader",   "CoinsSmall",  "CoinsMedium",
                                            "CoinsLarge",  "BrainsSmall", "BrainsLarge",
                                            "CoinDoubler", "AdRemover",   "PirateZombie"};
const std::vector<std::string> kFavours = {"PowerUpHeader", "Magnet", "Shield", "Boombox"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(Store, WithoutOffersTheListIsProductsThenPartyFavoursAndStartsAtTheProducts) {
  Boot();
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(Entries(store), Join(kProducts, kFavours));
  EXPECT_FALSE(store->offerHeader);
  EXPECT_EQ(Text(Entry(store, "CoinsSmall/Image/cost_button/ButtonImage/ButtonText")), "$0.99")
      << "the store's own price";
  EXPECT_EQ(Text(Entry(store, "CoinsSmall/Image/Value Container/Value_Text")), "1,000");
  EXPECT_TRUE(Entry(store, "AdRemover/Image/DoublerText")->activeSelf());
  EXPECT_FALSE(Entry(store, "AdRemover/Image/Value Container")->activeSelf());
  EXPECT_TRUE(Entry(store, "CoinsLarge/Image/Best_Value")->activeSelf());
  EXPECT_FALSE(Entry(store, "CoinsSmall/Image/Best_Value")->activeSelf());
  // The start scroll brings the products' header to view.
  auto* header = store->iapHeader->GetComponent<engine::RectTransform>();
  auto* content = store->storeScrollContent->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(store->l_scrollRect->verticalNormalizedPosition(),
              StoreScreen::ScrollPositionFor(header->rectSize().y, StoreScreen::LocalY(*header),
                                             content->rectSize().y),
              1e-3f);
  // No video without an ad network; the free coins once the tutorial is done.
  EXPECT_FALSE(
      engine::UiLookup::Find(store->gameObject(), "Dialog_Box/Background/VideoButton")->activeSelf());
  EXPECT_TRUE(store->freeCoinsButton->activeSelf());
}

TEST_F(Store, OffersComeFirstWithTheirSignsCamerasTexturesAndModels) {
  Boot();
  Save().SetSaveData("StarterPackIndex", 2);  // both packs offered, none bought
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  const std::vector<std::string> offers = {"offerHeader", "Store_StarterPack(Clone)",
                                           "Store_StarterPack(Clone)"};
  EXPECT_EQ(Entries(store), Join(Join(offers, kProducts), kFavours));
  engine::GameObject* content = store->storeScrollContent.get();
  for (int k = 0; k < 2; ++k) {
    engine::GameObject* entry = content->GetChild(1 + k);
    SCOPED_TRACE(k);
    // "...starter1a" is pack 1 (odd: the right-hand sign), "...starter2a" pack 2 (the left).
    EXPECT_EQ(entry->GetComponent<StarterPackStoreEvents>()->packNumber, k);
    EXPECT_EQ(engine::UiLookup::Find(entry, "Image/Layout/SignRight")->activeSelf(), k == 0);
    EXPECT_EQ(engine::UiLookup::Find(entry, "Image/Layout/SignLeft")->activeSelf(), k == 1);
    engine::GameObject* camera = engine::UiLookup::Find(entry, "Camera");
    EXPECT_FLOAT_EQ(camera->transform().localPosition().x, -1000.0f * k);
    EXPECT_EQ(camera->GetComponent<engine::Camera>()->targetTexture, store->renderTextures[k]);
    EXPECT_EQ(engine::UiLookup::Find(entry, "Image/Layout/Rewards/Character")
                  ->GetComponent<engine::TextureImage>()
                  ->renderTexture,
              store->renderTextures[k]);
    EXPECT_NE(engine::UiLookup::Find(entry, "Camera/Character")->childCount(), 0) << "the pack's character";
  }
  EXPECT_EQ(Text(engine::UiLookup::Find(content->GetChild(1), "Image/Layout/Rewards/CurrencyAmount")),
            "5,000");
  EXPECT_EQ(Text(engine::UiLookup::Find(content->GetChild(1),
                                        "Image/Layout/SignRight/cost_button/ButtonImage/ButtonText")),
            "$1.99");
  // Offers show first.
  auto* header = store->offerHeader->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(store->l_scrollRect->verticalNormalizedPosition(),
              StoreScreen::ScrollPositionFor(
                  header->rectSize().y, StoreScreen::LocalY(*header),
                  store->storeScrollContent->GetComponent<engine::RectTransform>()->rectSize().y),
              1e-3f);
  EXPECT_GT(store->l_scrollRect->verticalNormalizedPosition(), 0.99f);
  // The cameras drew their characters into their own textures.
  engine::Engine::RunFrames(2);
  for (int k = 0; k < 2; ++k) EXPECT_GT(store->renderTextures[k]->filledFrame(), 0) << k;
}

TEST_F(Store, OpenedForCoinsItStartsAtTheProductsEvenWithOffers) {
  Boot();
  Save().SetSaveData("StarterPackIndex", 1);
  PopupManager::Instance()->ShowStoreDialogCoins();
  engine::Engine::RunSeconds(1.0);
  StoreScreen* store = StoreScreen::OpenStore();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->offerHeader);
  EXPECT_TRUE(store->scrollToCoins);
  EXPECT_LT(store->l_scrollRect->verticalNormalizedPosition(), 1.0f);
}

TEST_F(Store, BuyingTheCoinDoublerRebuildsTheOpenListWithoutTheAdRemoverKeepingItsScroll) {
  Boot();
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  Tap(store->powerUpButton->gameObject());
  auto* content = store->storeScrollContent->GetComponent<engine::RectTransform>();
  const float scrolled = content->anchoredPosition->y;
  Tap(Entry(store, "CoinDoubler/Image/cost_button"));
  engine::Engine::RunSeconds(1.0);  // the simulated store answers
  EXPECT_TRUE(Save().GetBoolSaveData("CoinDoubler", false));
  EXPECT_EQ(Entries(store), Join({"IAPHeader", "CoinsSmall", "CoinsMedium", "CoinsLarge", "BrainsSmall",
                                  "BrainsLarge", "CoinDoubler", "PirateZombie"},
                                 kFavours));
  // The list stays where it was (a shorter list reads as a different fraction of itself).
  EXPECT_NEAR(content->anchoredPosition->y, scrolled, 1.0f);
}

TEST_F(Store, TheAdRemoverIsSoldOnce) {
  const struct {
    const char* key;
    bool listed;
  } cases[] = {{"CoinDoubler", false}, {"AdRemove_Enabled", false}, {"SoundEnabled", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Boot();
    Save().SetBoolSaveData(c.key, true);
    StoreScreen* store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Entry(store, "AdRemover") != nullptr, c.listed);
  }
}

TEST_F(Store, BuyingACoinPackFromTheListPaysItsCoins) {
  Boot();
  Save().SetSaveData("Coins", 10);
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  Tap(Entry(store, "CoinsSmall/Image/cost_button"));
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(Coins(), 1010);
  EXPECT_EQ(Tracked("AttemptingToBuy Product=com.shamble.coins.small"), 1);
}

TEST_F(Store, TheTabsFollowTheScrollAndScrollToTheirSections) {
  Boot();
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  auto sprite = [](ButtonEvent* tab) { return tab->GetComponent<engine::Image>()->sprite; };
  EXPECT_EQ(sprite(store->bitecoinButton.get()), store->selectedButtonSprite);
  EXPECT_EQ(sprite(store->powerUpButton.get()), store->unselectedButtonSprite);
  auto* content = store->storeScrollContent->GetComponent<engine::RectTransform>();
  auto* view = store->storeScrollView->GetComponent<engine::RectTransform>();
  auto* favours = store->partyFavourHeader->GetComponent<engine::RectTransform>();
  const float b = StoreScreen::LocalY(*favours);
  const float vh = view->rectSize().y;
  // The party favours' tab brings their header into the view (the scroll's formula leaves it below
  // the middle here, so the coins' tab stays lit).
  Tap(store->powerUpButton->gameObject());
  const float shownAt = b + StoreScreen::LocalY(*content);
  EXPECT_LT(shownAt, 0.0f);
  EXPECT_GT(shownAt, -vh);
  EXPECT_EQ(sprite(store->powerUpButton.get()),
            shownAt >= -0.5f * vh ? store->selectedButtonSprite : store->unselectedButtonSprite);
  Tap(store->bitecoinButton->gameObject());
  EXPECT_EQ(sprite(store->bitecoinButton.get()), store->selectedButtonSprite);
  // At the middle of the view exactly, the party favours' tab is the one lit.
  content->anchoredPosition = engine::Vector2{content->anchoredPosition->x, -b - 0.5f * vh};
  store->UpdateTabs();
  EXPECT_EQ(sprite(store->powerUpButton.get()), store->selectedButtonSprite);
  content->anchoredPosition = engine::Vector2{content->anchoredPosition->x, -b - 0.5f * vh - 1.0f};
  store->UpdateTabs();
  EXPECT_EQ(sprite(store->powerUpButton.get()), store->unselectedButtonSprite);
}

TEST_F(Store, TheVideoButtonFollowsTheAdZoneAndTheFreeCoinsTheTutorial) {
  struct Ads : DefaultStoreAdsPort {
    bool available = false;
    int shown = 0;
    bool IsAdAvailable(AdZones zone) override { return zone == AdZones::PREMIUM && available; }
    void WatchVideoForCurrency(AdZones zone) override { shown += zone == AdZones::PREMIUM; }
  } ads;
  storeAds = &ads;
  tutorialCompleted = false;
  Boot();
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  engine::GameObject* video =
      engine::UiLookup::Find(store->gameObject(), "Dialog_Box/Background/VideoButton");
  EXPECT_FALSE(video->activeSelf());
  EXPECT_FALSE(store->freeCoinsButton->activeSelf());
  ads.available = true;
  EventManager::TriggerEvent("CheckAdAvailability");
  ASSERT_TRUE(video->activeSelf());
  Tap(video);
  EXPECT_EQ(ads.shown, 1);
}

TEST_F(Store, ClosedItLeavesNoListenerBehind) {
  Boot();
  EventManager* bus = EventManager::Instance();
  const char* events[] = {"ScrollToCoinsWithinStore",
                          "CoinDoublerPurchased",
                          "StarterPackPurchased",
                          "CheckAdAvailability",
                          "UpdateCurrency",
                          "BrainsBought",
                          "DialogOpen"};
  std::vector<std::size_t> before;
  for (const char* e : events) before.push_back(bus->ListenerCount(e));
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_GT(bus->ListenerCount("UpdateCurrency"), before[4]);
  store->GetComponent<Dialog>()->Close();
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(StoreScreen::OpenStore(), nullptr);
  for (std::size_t i = 0; i < std::size(events); ++i)
    EXPECT_EQ(bus->ListenerCount(events[i]), before[i]) << events[i];
}

TEST_F(Store, TheTutorialsMessageStopsTheList) {
  Boot();
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  store->l_scrollRect->velocity = {0, 500};
  EXPECT_EQ(engine::UiMessages::Send(store->gameObject(), "DisableForTutorial"), 1);
  EXPECT_EQ(store->l_scrollRect->velocity.y, 0.0f);
  EXPECT_FALSE(store->l_scrollRect->enabled());
}

// Offer data the store cannot show, each left out with one line naming it; the offers around them
// keep their positions' textures and cameras.
TEST_F(Store, OffersAtPositionsZeroAndTwoUseTexturesZeroAndTwoAndBadOffersAreLeftOut) {
  PurchasablesDataObject catalogue;
  auto pack = [](const char* id, const char* product, bool offer) {
    PurchasablesDataObject::PurchasableData p;
    p.ID = id;
    p.ProductID = product;
    p.starterPack = p.enabled = true;
    p.specialOffer = offer;
    return p;
  };
  catalogue.Items = {pack("P1", "x.pack1a", true), pack("P2", "x.pack2a", false),
                     pack("P3", "x.pack3a", true), pack("P4", "x.packXa", true),
                     pack("P5", "x.pack9a", true), pack("P6", "x.pack6a", true)};
  Boot();
  SpecialOfferManager* offers = SpecialOfferManager::Instance();
  offers->_PurchaseData = &catalogue;
  offers->maxPacks = 6;
  Save().SetSaveData("StarterPackIndex", 6);
  engine::LogCapture log;
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  std::vector<engine::GameObject*> entries;
  for (engine::GameObject* child : store->storeScrollContent->children())
    if (child->isPresent() && child->GetComponent<StarterPackStoreEvents>()) entries.push_back(child);
  ASSERT_EQ(entries.size(), 2u);
  const int positions[] = {0, 2};
  for (int i = 0; i < 2; ++i) {
    const int k = positions[i];
    EXPECT_EQ(engine::UiLookup::Find(entries[i], "Camera")->GetComponent<engine::Camera>()->targetTexture,
              store->renderTextures[k]);
    EXPECT_FLOAT_EQ(engine::UiLookup::Find(entries[i], "Camera")->transform().localPosition().x,
                    -1000.0f * k);
  }
  int named[3] = {0, 0, 0};
  for (const auto& l : log.lines()) {
    named[0] += l.text.find("P4") != std::string::npos && l.text.find("no pack number") != std::string::npos;
    named[1] += l.text.find("P5") != std::string::npos && l.text.find("names pack 9") != std::string::npos;
    named[2] +=
        l.text.find("P6") != std::string::npos && l.text.find("no render texture") != std::string::npos;
  }
  EXPECT_EQ(named[0], 1);
  EXPECT_EQ(named[1], 1);
  EXPECT_EQ(named[2], 1) << "four textures: position 5 has none";
  offers->_PurchaseData = nullptr;
}

}  // namespace
}  // namespace shamble

namespace shamble {
namespace {

// What a store tutorial names: the elements by their paths below "NotchPosition" (as its steps find
// them), the store's message, and the popup events its steps wait for.
TEST_F(Store, TheStoreTutorialsPathsMessageAndEventsAreThere) {
  Boot();
  std::vector<std::string> seen;
  for (const char* e : {"DialogOpen", "CloseDialog", "CleanupDialog"})
    EventManager::StartListening(e, EventListener::Named(this, e, [&seen, e] { seen.push_back(e); }));
  GameManager::Instance()->onButtonPressed("RestartGame");  // the collection screen, with the header's coins
  engine::Engine::RunSeconds(1.0);                          // after the wipe
  engine::RectTransform* storeButton =
      UIScreenManager::GetTransform("Header/CoinsContainer/Total Coins Container/StoreButton");
  ASSERT_NE(storeButton, nullptr);
  Tap(storeButton->gameObject());
  engine::Engine::RunSeconds(1.0);
  ASSERT_NE(StoreScreen::OpenStore(), nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"DialogOpen"});
  const std::string store = "PopUpContainer/Store(Clone)";
  for (const char* path : {"/Dialog_Box/PartyFavoursTab", "/Dialog_Box/CoinsTab", "/Dialog_Box/Close_Button",
                           "/Dialog_Box/FreeCoinsButton", "/Dialog_Box/ScrollView/Content/Shield/BuyButton",
                           "/Dialog_Box/ScrollView/Content/Magnet/BuyButton",
                           "/Dialog_Box/ScrollView/Content/CoinsSmall/Image/cost_button"})
    EXPECT_NE(UIScreenManager::GetTransform(store + path), nullptr) << path;
  EXPECT_EQ(
      engine::UiMessages::Send(UIScreenManager::GetTransform(store)->gameObject(), "DisableForTutorial"), 1);
  Tap(UIScreenManager::GetTransform(store + "/Dialog_Box/Close_Button")->gameObject());
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"DialogOpen", "CloseDialog", "CleanupDialog"}));
  for (const char* e : {"DialogOpen", "CloseDialog", "CleanupDialog"})
    EventManager::StopListening(e, EventListener::Named(this, e, nullptr));
}

// The store and the starter-pack popup interrupted: closed in the frame they open, in the middle of
// their opening animation, with a purchase still on its way, the focus lost while open, or everything
// closed at once. The game plays on, the purchase is paid once, and the store opens again whole.
TEST_F(Store, InterruptedOpeningsPurchasesAndFocusLeaveTheStoreWhole) {
  enum Step { CloseAtOnce, CloseMidOpening, CloseWithAPurchaseOnItsWay, LoseFocus, PackThenCloseAll };
  const struct {
    Step step;
    const char* what;
  } cases[] = {{CloseAtOnce, "closed in the frame it opens"},
               {CloseMidOpening, "closed in the middle of its opening"},
               {CloseWithAPurchaseOnItsWay, "closed with a purchase on its way"},
               {LoseFocus, "the focus lost while open"},
               {PackThenCloseAll, "a starter pack over it, then everything closed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Boot();
    Save().SetSaveData("Coins", 10);
    PopupManager* popups = PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
    switch (c.step) {
      case CloseAtOnce:
        GameManager::Instance()->onButtonPressed("Store");
        popups->CloseAllPopups();
        break;
      case CloseMidOpening:
        GameManager::Instance()->onButtonPressed("Store");
        engine::Engine::RunFrames(3);
        popups->CloseAllPopups();
        break;
      case CloseWithAPurchaseOnItsWay: {
        StoreScreen* store = OpenStore();
        ASSERT_NE(store, nullptr);
        Tap(Entry(store, "CoinsSmall/Image/cost_button"));
        popups->CloseAllPopups();
        engine::Engine::RunSeconds(1.0);
        EXPECT_EQ(Coins(), 1010) << "paid once, with the store gone";
        break;
      }
      case LoseFocus:
        GameManager::Instance()->onButtonPressed("Store");
        engine::Engine::RunFrames(3);
        engine::Engine::SetFocus(false);
        engine::Engine::RunSeconds(0.5);
        engine::Engine::SetFocus(true);
        break;
      case PackThenCloseAll:
        ASSERT_NE(OpenStore(), nullptr);
        popups->ShowStarterPackDialog(0);
        engine::Engine::RunFrames(3);
        popups->CloseAllPopups();
        break;
    }
    // Closing may let the start's popup chain go on (its next step opens from a close): closed
    // until none is left.
    engine::Engine::RunSeconds(1.0);
    for (int i = 0; i < 5 && popups->ActivePopup(); ++i) {
      popups->CloseAllPopups();
      engine::Engine::RunSeconds(1.0);
    }
    EXPECT_EQ(popups->ActivePopup(), nullptr);
    StoreScreen* again = OpenStore();
    ASSERT_NE(again, nullptr);
    // From the second start on the data folder the starter pack's offer runs: its header and packs
    // head the list.
    std::vector<std::string> offers;
    const std::size_t running = SpecialOfferManager::Instance()->GetAvailableOffers().size();
    if (running > 0) offers.push_back("offerHeader");
    offers.insert(offers.end(), running, "Store_StarterPack(Clone)");
    EXPECT_EQ(Entries(again), Join(Join(offers, kProducts), kFavours)) << "the list built once, whole";
  }
}

}  // namespace
}  // namespace shamble
