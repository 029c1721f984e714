// Starter packs on the real scenes: the offer step of the popup chain ("CheckForSalesOffer") by its
// schedule of starts, matches and trusted time, the popup it opens and what it shows, a purchase
// from it ending the offers, the bought test, the offers the store lists, and the checks that come
// before the store's product answer.
#include <climits>
#include <limits>

#include "foundation/localization/text_localizer.h"
#include "foundation/time/time_manager.h"
#include "services/offers/special_offer_manager.h"
#include "services/offers/starter_pack_popup_events.h"
#include "services/purchasing/purchasing_client.h"
#include "tests/app/store_fixture.h"

namespace shamble {
namespace {

class SpecialOffers : public test_support::StoreGame {
 protected:
  // Counts the chain's next step while the test runs.
  void CountZombieCycleChecks() {
    EventManager::StopListening("CheckForZombieCycle", EventListener::Named(this, "zc", nullptr));
    EventManager::StartListening("CheckForZombieCycle",
                                 EventListener::Named(this, "zc", [this] { ++zombieCycle; }));
  }
  void TearDown() override {
    EventManager::StopListening("CheckForZombieCycle", EventListener::Named(this, "zc", nullptr));
    StoreGame::TearDown();
  }
  // The store's product answer has come (the offer step waits for it).
  static void ProductsArrive() {
    for (int i = 0; i < 1200 && !PurchasingClient::Instance()->ProductsInitialized(); ++i)
      engine::Engine::RunFrames(1);
    ASSERT_TRUE(PurchasingClient::Instance()->ProductsInitialized());
  }
  static int Index() { return Save().GetIntSaveData("StarterPackIndex", -1); }
  static void Check() {
    EventManager::TriggerEvent("CheckForSalesOffer");
    engine::Engine::RunFrames(1);
  }
  static void CloseAll() {
    PopupManager::Instance()->CloseAllPopups();
    engine::Engine::RunSeconds(0.5);
  }
  // The name of the popup on top ("none" without one).
  static std::string TopName() {
    Dialog* top = PopupManager::Instance()->ActivePopup();
    return top ? top->gameObject()->name() : "none";
  }
  // Closes the popups the start's own chain opened (the cycle's dialog and its permission question
  // on a first start), one after the other as a player would, until none is left.
  static void CloseTheStartsPopups() {
    for (int i = 0; i < 8 && PopupManager::Instance()->ActivePopup(); ++i) {
      PopupManager::Instance()->ActivePopup()->Close();
      engine::Engine::RunSeconds(0.5);
    }
    ASSERT_EQ(PopupManager::Instance()->ActivePopup(), nullptr) << TopName();
  }
  // The trusted time moves on to `date`: the next answer of the time server gives it.
  static void ServerTimeBecomes(const std::string& date) {
    engine::test_support::OfflineHttp::Install(engine::test_support::OfflineHttp::NoContent(date));
    TimeManager::Instance()->OnApplicationFocus(true);
    engine::Engine::RunSeconds(0.5);
    ASSERT_TRUE(TimeManager::Instance()->HasReceivedServerTime());
  }
  int zombieCycle = 0;
};

TEST_F(SpecialOffers, TheFirstPackPopsUpAtTheSecondStartAndTheNextADayAfterTheLastOffer) {
  Boot();
  ProductsArrive();
  CloseTheStartsPopups();
  CountZombieCycleChecks();
  Save().SetSaveData("MatchesPlayed", 1);
  Check();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0) << "one match in the first start";
  EXPECT_EQ(zombieCycle, 1) << "the chain goes on";
  EXPECT_EQ(Index(), 0);
  Save().SaveNow();

  Boot();  // the second start
  EXPECT_EQ(Save().GetIntSaveData("SessionCount", 0), 2);
  ProductsArrive();
  zombieCycle = 0;
  CountZombieCycleChecks();
  // The second start's chain: the daily login, its permission question, whose close is the offer's
  // check.
  ASSERT_EQ(TopName().rfind("DailyLoginDialog", 0), 0u) << TopName();
  PopupManager::Instance()->ActivePopup()->Close();
  engine::Engine::RunSeconds(0.5);
  ASSERT_EQ(TopName().rfind("NotificationDialog", 0), 0u) << TopName();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0);
  PopupManager::Instance()->ActivePopup()->Close();
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 1);
  EXPECT_EQ(Index(), 1);
  EXPECT_EQ(zombieCycle, 0);
  const std::int64_t offeredAt = Save().GetLongSaveData("LastStarterPackTriggered", 0);
  EXPECT_NEAR(static_cast<double>(offeredAt),
              static_cast<double>(TimeManager::Instance()->GetServerTime().ToSavedTicks()), 1e7)
      << "stamped with the trusted time (within a second)";
  CloseAll();
  Check();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0) << "the next pack waits a day";
  EXPECT_EQ(zombieCycle, 1);
  ServerTimeBecomes("Wed, 30 Dec 2026 07:59:00 GMT");
  Check();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0) << "a minute short of a day";
  ServerTimeBecomes("Wed, 30 Dec 2026 08:00:30 GMT");  // the offer came a few seconds after 08:00
  Check();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 1);
  EXPECT_EQ(Index(), 2);
  // Every pack offered: no more popups, and the chain ends here.
  CloseAll();
  ServerTimeBecomes("Sat, 30 Jan 2027 08:00:00 GMT");
  zombieCycle = 0;
  Check();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0);
  EXPECT_EQ(zombieCycle, 0);
}

TEST_F(SpecialOffers, ThePopupShowsThePackAndBuyingItEndsTheOffers) {
  Boot();
  ProductsArrive();
  CloseTheStartsPopups();
  Save().SetSaveData("MatchesPlayed", 2);
  Save().SetSaveData("Coins", 0);
  Check();
  ASSERT_EQ(OpenPopupsNamed("StarterPackPopUp"), 1);
  auto* popup = PopupManager::Instance()->ActivePopup()->GetComponent<StarterPackPopupEvents>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->starterPackIndex, 0);
  EXPECT_EQ(popup->title->text(), TextLocalizer::GetLocalizedString("LIFEGUARDMALE_TITLE"))
      << "the pack's character names it";
  EXPECT_EQ(popup->coinsText->text(), "5,000");
  EXPECT_EQ(popup->brainText->text(), "3");
  EXPECT_NE(popup->character->childCount(), 0) << "the pack's character";
  EXPECT_TRUE(popup->sale->activeSelf());
  EXPECT_FALSE(popup->oneTime->activeSelf());
  EXPECT_EQ(Text(engine::UiLookup::Find(popup->buyButton->gameObject(), "ButtonImage/ButtonText")), "$1.99");
  engine::Engine::RunSeconds(1.0);  // opened
  Tap(popup->buyButton->gameObject());
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(Coins(), 5000);
  SpecialOfferManager* offers = SpecialOfferManager::Instance();
  EXPECT_EQ(Index(), offers->maxPacks);
  const StringList bought = Save().GetStringListSaveData("StarterPacksBought", nullptr);
  ASSERT_TRUE(bought);
  EXPECT_EQ(*bought, std::vector<std::string>{"com.shamble.starter1a"});
  // Bought: the store lists the other pack, and no pack pops up any more.
  const auto listed = offers->GetAvailableOffers();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->ID, "StarterPack2");
  Check();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0);
}

TEST_F(SpecialOffers, APackBoughtUnderAnIdDifferingInItsLastCharacterCountsAsBought) {
  Boot();
  ProductsArrive();
  CloseTheStartsPopups();
  SpecialOfferManager* offers = SpecialOfferManager::Instance();
  const auto* pack = offers->GetStarterPack(0);
  ASSERT_NE(pack, nullptr);
  const struct {
    std::vector<std::string> bought;
    bool is;
  } cases[] = {
      {{"com.shamble.starter1a"}, true},
      {{"com.shamble.starter1b"}, true},
      {{"com.shamble.starter1"}, true},
      {{"com.shamble.starter2a"}, false},
      {{"com.shamble.starter"}, false},
      {{}, false},
      {{""}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpecialOfferManager::IsBought(*pack, std::make_shared<std::vector<std::string>>(c.bought)),
              c.is)
        << (c.bought.empty() ? "(none)" : c.bought[0]);
  // A bought pack leaves the store's offers and pops up no more (its turn passes without a popup).
  Save().SetListSaveData("StarterPacksBought", std::make_shared<std::vector<std::string>>(
                                                   std::vector<std::string>{"com.shamble.starter1b"}));
  Save().SetSaveData("StarterPackIndex", 1);
  const auto listed = offers->GetAvailableOffers();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->ID, "StarterPack2");
  Save().SetSaveData("StarterPackIndex", 0);
  Save().SetSaveData("MatchesPlayed", 5);
  Check();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0);
  EXPECT_EQ(Index(), offers->maxPacks) << "the bought list sends the schedule to its end";
}

TEST_F(SpecialOffers, WhileTheTutorialRunsOrAPopupIsOpenTheCheckShowsNothingAndEndsTheChain) {
  tutorialCompleted = false;
  Boot();
  ProductsArrive();
  CountZombieCycleChecks();
  Save().SetSaveData("MatchesPlayed", 5);
  Check();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0);
  EXPECT_EQ(zombieCycle, 0);
  tutorialCompleted = true;
  PopupManager::Instance()->ShowOKOnlyDialog("", "busy");
  Check();
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0);
  EXPECT_EQ(zombieCycle, 0);
  EXPECT_EQ(Index(), 0);
}

TEST_F(SpecialOffers, ThreeChecksBeforeTheProductAnswerOpenOnePopupAndALaterAnswerRunsNoneAgain) {
  // The store answers the product request late: the checks come before it.
  Boot(engine::test_support::OfflineHttp::kServerDate, {{"answerFrames", 900}}, 4.5);
  ASSERT_FALSE(PurchasingClient::Instance()->ProductsInitialized());
  ASSERT_TRUE(UIScreenManager::IsOnMainScreen());
  // The start's chain and the closes of its popups came before the answer too: they wait as well.
  CloseTheStartsPopups();
  ASSERT_FALSE(PurchasingClient::Instance()->ProductsInitialized());
  const std::size_t waitingBefore = SpecialOfferManager::Instance()->WaitingForProducts();
  CountZombieCycleChecks();
  Save().SetSaveData("MatchesPlayed", 2);
  for (int i = 0; i < 3; ++i) Check();
  EXPECT_EQ(zombieCycle, 3) << "each passes on at once";
  EXPECT_EQ(SpecialOfferManager::Instance()->WaitingForProducts(), waitingBefore + 3);
  ProductsArrive();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 1);
  EXPECT_EQ(Index(), 1);
  EXPECT_EQ(SpecialOfferManager::Instance()->WaitingForProducts(), 0u);
  CloseAll();
  EventManager::TriggerEvent("CheckForSalesOfferPurchaseClient");
  engine::Engine::RunFrames(2);
  EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), 0);
  EXPECT_EQ(Index(), 1);
}

TEST_F(SpecialOffers, AStoreEntryOpensItsOwnPackWhateverTheIndexAndAMissingPackSellsNothing) {
  Boot();
  Save().SetSaveData("StarterPackIndex", 2);
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  engine::GameObject* second = store->storeScrollContent->GetChild(2);
  ASSERT_EQ(second->GetComponent<StarterPackStoreEvents>()->packNumber, 1);
  Save().SetSaveData("StarterPackIndex", 0);
  Tap(engine::UiLookup::Find(second, "Image/DetailsButton"));
  engine::Engine::RunSeconds(0.5);
  auto* popup = PopupManager::Instance()->ActivePopup()->GetComponent<StarterPackPopupEvents>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->starterPackIndex, 1);
  EXPECT_EQ(popup->coinsText->text(), "12,000");
  CloseAll();
  engine::LogCapture log;
  PopupManager::Instance()->ShowStarterPackDialog(7);
  popup = PopupManager::Instance()->ActivePopup()->GetComponent<StarterPackPopupEvents>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->buyButton->interactable);
  int lines = 0;
  for (const auto& l : log.lines())
    lines += l.text.find("no enabled starter pack at position 7") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace shamble

namespace shamble {
namespace {

TEST_F(SpecialOffers, AnEditedSavesIndexOrStampAtTheEndsOfTheirRangesNeverOverflows) {
  Boot();
  ProductsArrive();
  CloseTheStartsPopups();
  SpecialOfferManager* offers = SpecialOfferManager::Instance();
  const struct {
    int index;
    std::int64_t last;
    int popups, indexAfter;
  } cases[] = {
      {INT_MAX, 0, 0, offers->maxPacks},                    // past the last pack: the schedule ends
      {1, std::numeric_limits<std::int64_t>::max(), 0, 1},  // a stamp at the end of time: never due
      {1, std::numeric_limits<std::int64_t>::min(), 1, 2},  // one before all time: due
      {-5, 0, 0, -5},                                       // a negative index: passed on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    CloseAll();
    Save().SetSaveData("StarterPackIndex", c.index);
    Save().SetLongSaveData("LastStarterPackTriggered", c.last);
    Check();
    EXPECT_EQ(OpenPopupsNamed("StarterPackPopUp"), c.popups);
    EXPECT_EQ(Index(), c.indexAfter);
  }
}

}  // namespace
}  // namespace shamble
