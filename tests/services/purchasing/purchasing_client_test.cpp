/*
 * Runs the purchasing client against the simulated store and compares what the player gets, what
 * the save file holds and what the store is told. A purchase passes from the store's thread
 * through the frames into a grant, then a save, and only then a consume call for consumables. Many
 * tests script the store to stay silent or fail, then restart over the same folders to show that a
 * transaction id kept in the save prevents a second grant. The fixture's screens, analytics and
 * tutorial recorders keep their contents over a restart, so tests clear them where they count from
 * zero.
 */
#include "services/purchasing/purchasing_client.h"

#include <gtest/gtest.h>

#include "foundation/core/event_manager.h"
#include "foundation/default_ports.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "tests/services/purchasing_fixture.h"

namespace shamble {
namespace {

using test_support::PurchasingTest;

// Points at the running test's list, or is null when nobody listens. The listeners go through this
// pointer and not through the fixture, so an event that fires late finds null instead of a
// destroyed list.
std::vector<std::string>* triggered = nullptr;
void Record(const char* name) {
  if (triggered) triggered->push_back(name);
}

class PurchasingClientTest : public PurchasingTest {
 protected:
  void ListenToEvents() {
    triggered = &events;
    // Static literals, because each listener keeps only the pointer to its name and may be called
    // after this function has returned.
    static const char* names[] = {"CoinDoublerPurchased", "BrainsBought", "StarterPackPurchased",
                                  "CheckForSalesOfferPurchaseClient"};
    for (const char* n : names)
      EventManager::StartListening(n, EventListener::Named(this, n, [n] { Record(n); }));
  }
  void TearDown() override {
    // Cleared before the base class tears down, so events fired during the teardown are dropped.
    triggered = nullptr;
    PurchasingTest::TearDown();
  }
  std::vector<std::string> events;
};

TEST_F(PurchasingClientTest, PricesComeFromTheStoreAndFallBackToTheDefaults) {
  PurchasingClient* client = Start(false);
  // Before any answer the text is empty. The default price appears only once a request has failed,
  // as the second half shows.
  EXPECT_EQ(client->GetProductItem("CoinsSmall")->GetPriceText(), "");
  client->CheckforProductUpdates();
  Frames(10);
  EXPECT_TRUE(client->ProductsInitialized());
  // The store's text has a currency sign and the default has none, which is how the checks tell
  // the two sources apart.
  EXPECT_EQ(client->GetProductItem("CoinsSmall")->GetPriceText(), "$0.99");
  ASSERT_TRUE(client->GetProductItem("CoinsSmall")->Product());
  EXPECT_EQ(client->GetProductItem("CoinsSmall")->Product()->LocalizedTitle(), "Bag of Coins");
  // After a success no further request until the next start.
  Store()->ClearCalls();
  client->CheckforProductUpdates();
  Frames(10);
  EXPECT_TRUE(Store()->Calls().empty());

  Scripts({{"products", "failure"}});
  // The restart forgets the earlier success, so the client asks the store again and now meets the
  // scripted failure.
  client = Restart(false);
  screens.storeOpen = true;
  // Two store openings before the answer: both requests end with the same failure.
  client->CheckforProductUpdates();
  client->CheckforProductUpdates();
  Frames(10);
  EXPECT_FALSE(client->ProductsInitialized());
  EXPECT_EQ(client->GetProductItem("CoinsSmall")->GetPriceText(), "0.99");
  EXPECT_EQ(client->GetProductItem("PirateZombie")->GetPriceText(), "1.99");
  // The error dialog only while the store screen is the open popup (none is open here).
  EXPECT_EQ(screens.Count("dialog ERROR/RETRIEVE_PRODUCT_ERROR below"), 0);
}

TEST_F(PurchasingClientTest, BuyingEachKindGrantsItsRewardsOnceAndConsumesOnlyConsumables) {
  // The expected result of one purchase on an empty save. A null character means that no character
  // is unlocked and the list of overrides is not looked at.
  struct Case {
    const char* id;
    int coins, brains;
    bool doubler, adRemover;
    const char* character;
    std::vector<std::string> events;
    bool consumed;
  };
  // The starter pack combines coins, brains and a character, and is still not consumed, so its
  // contents do not decide whether it is consumable.
  const std::vector<Case> cases = {
      {"CoinsSmall", 1000, 0, false, false, nullptr, {}, true},
      {"CoinsLarge", 8000, 0, false, false, nullptr, {}, true},
      {"BrainsSmall", 0, 5, false, false, nullptr, {"BrainsBought"}, true},
      {"CoinDoubler", 0, 0, true, false, nullptr, {"CoinDoublerPurchased"}, false},
      {"AdRemover", 0, 0, false, true, nullptr, {}, false},
      {"PirateZombie", 0, 0, false, false, "Pirate", {}, false},
      {"StarterPack1",
       5000,
       3,
       false,
       false,
       "LifeguardMale",
       {"BrainsBought", "StarterPackPurchased"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Store and save are both emptied before the restart, so the one owned purchase and the totals
    // belong to this product alone.
    std::filesystem::remove_all(StoreDir());
    std::filesystem::create_directories(StoreDir());
    std::filesystem::remove(SaveManager::SavePath());
    Restart();
    ListenToEvents();
    events.clear();
    // Cleared after the restart so that the first two entries are the attempt and the success of
    // this purchase, in that order.
    analytics.events.clear();
    tutorial.purchases = 0;
    Store()->ClearCalls();
    Buy(c.id);
    const auto* item = PurchasablesDataObject::Load()->FindPurchasableData(c.id);
    auto owned = engine::BillingPlugin::ReadPurchases();
    ASSERT_EQ(owned.size(), 1u);
    // Read back from the file and not from the running save, so the checks also prove that the
    // grant was written.
    const auto disk = SaveOnDisk();
    EXPECT_EQ(Find(disk, "Coins"), c.coins);
    EXPECT_EQ(Find(disk, "BrainPowerups"), c.brains);
    EXPECT_EQ(Find(disk, "CoinDoubler"), c.doubler);
    EXPECT_EQ(Find(disk, "AdRemove_Enabled"), c.adRemover);
    // The transaction id is stored in the same save as the reward. This is what lets a later
    // delivery of the same purchase be recognised.
    EXPECT_EQ(Find(disk, "GrantedTransactions"), nlohmann::json::array({owned[0].transactionId}));
    if (c.character) {
      EXPECT_EQ(Find(disk, "EnabledOverrides"), nlohmann::json::array({c.character}));
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(tutorial.purchases, 1);
    EXPECT_EQ(analytics.events.front(), "AttemptingToBuy Product=" + item->ProductID);
    EXPECT_EQ(analytics.events[1], "Purchased Product=" + item->ProductID);
    EXPECT_EQ(screens.seen.back(), "indicator off");
    EXPECT_EQ(ConsumeCalls(), c.consumed ? 1 : 0);
    EXPECT_EQ(engine::BillingPlugin::ReadPurchases()[0].consumed, c.consumed);
  }
}

// The pack holds two coin rewards, and each reports the balance reached after it was added: 0 +
// 7000 = 7000, then 7000 + 1000 = 8000.
TEST_F(PurchasingClientTest, APackWithTwoCoinRewardsSendsTwoBalances) {
  Start();
  Buy("CoinsLarge");
  const std::vector<std::string> expected = {"AttemptingToBuy Product=com.shamble.coins.large",
                                             "Purchased Product=com.shamble.coins.large",
                                             "PurchasedCoins Product=com.shamble.coins.large Balance=7000",
                                             "PurchasedCoins Product=com.shamble.coins.large Balance=8000"};
  EXPECT_EQ(analytics.events, expected);
}

TEST_F(PurchasingClientTest, CancelAndFailureGrantNothingAndShowTheFailedDialog) {
  for (const char* outcome : {"cancel", "failure"}) {
    SCOPED_TRACE(outcome);
    // Scripted before the restart, so the product query still succeeds and only the purchase
    // itself ends badly.
    Scripts({{"purchase", outcome}});
    Restart();
    screens.seen.clear();
    Store()->ClearCalls();
    Buy("CoinsSmall");
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Granted().empty());
    EXPECT_EQ(ConsumeCalls(), 0);
    EXPECT_EQ(tutorial.purchases, 0);
    EXPECT_EQ(screens.seen, (std::vector<std::string>{
                                "indicator on", "dialog PURCHASE_FAILED/NO_CHARGE below", "indicator off"}));
    // The item under way is released on failure too, so it does not linger after the dialog.
    EXPECT_EQ(PurchasingClient::Instance()->PurchasingItem(), nullptr);
  }
  EXPECT_EQ(LanguageData::GetLocalizedString("NO_CHARGE"), "The purchase could not be completed.");
}

TEST_F(PurchasingClientTest, BuyingBeforeAnyProductAnswerOnlyLogs) {
  PurchasingClient* client = Start(false);
  engine::LogCapture log;
  Store()->ClearCalls();
  // The item is in the catalogue but has no store record yet. The client stops before the
  // indicator, the store or any dialog is touched, and a null item is likewise accepted without
  // effect.
  client->InitiatePurchase(client->GetProductItem("CoinsSmall"));
  client->InitiatePurchase(nullptr);
  Frames(10);
  EXPECT_TRUE(log.Contains("Trying to purchase item with no data:CoinsSmall"));
  EXPECT_TRUE(Store()->Calls().empty());
  EXPECT_TRUE(screens.seen.empty());
}

TEST_F(PurchasingClientTest, TheSaveIsOnDiskBeforeTheStoreIsToldToConsume) {
  Start();
  int checked = 0;
  // The observer runs at the moment of the store call, so it sees the file as a crash right then
  // would leave it.
  Store()->SetCallObserver([&](const std::string& call) {
    if (call.rfind("consumeProduct(", 0) != 0) return;
    ++checked;
    const auto disk = SaveOnDisk();
    EXPECT_EQ(Find(disk, "Coins"), 1000);
    EXPECT_EQ(Find(disk, "GrantedTransactions").size(), 1u);
  });
  Buy("CoinsSmall");
  // Without this count the test would pass even if no consume call were ever made.
  EXPECT_EQ(checked, 1);
}

TEST_F(PurchasingClientTest, NoConsumeWhileTheSaveCannotBeWritten) {
  // A damaged save blocks every write of the run.
  { std::ofstream(SaveManager::SavePath()) << "not a save"; }
  // The save file is already unreadable when the game starts, so the whole run works without being
  // able to write.
  Start();
  engine::LogCapture log;
  Buy("CoinsSmall");
  EXPECT_EQ(ConsumeCalls(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not consumed and comes again at the next start"));
  EXPECT_FALSE(engine::BillingPlugin::ReadPurchases()[0].consumed);
  // Once the save can be written, the purchase comes again and is granted then.
  std::filesystem::remove(SaveManager::SavePath());
  // The coins granted in memory by the first run are gone, so the repeated delivery leads to 1000
  // and not 2000.
  Restart();
  EXPECT_EQ(Find(SaveOnDisk(), "Coins"), 1000);
  EXPECT_TRUE(engine::BillingPlugin::ReadPurchases()[0].consumed);
}

// The store sends a non-consumable only once: the log does not promise it again.
TEST_F(PurchasingClientTest, ANonConsumableWhoseGrantCannotBeSavedIsLeftToARestore) {
  { std::ofstream(SaveManager::SavePath()) << "not a save"; }
  Start();
  engine::LogCapture log;
  Buy("CoinDoubler");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is owned and not sent again"));
  EXPECT_FALSE(log.Contains("comes again at the next start"));
  // The store has already marked it as delivered, so a plain restart would not bring it back and
  // only a restore can.
  EXPECT_TRUE(engine::BillingPlugin::ReadPurchases()[0].delivered);
}

TEST_F(PurchasingClientTest, AKillAfterTheChargeBeforeTheGrantIsGrantedOnceAtTheNextStart) {
  Start();
  // Pending means that the store records the charge but sends no callback, which leaves the same
  // state as a kill between the two.
  Scripts({{"purchase", "pending"}});
  Buy("CoinsSmall");
  EXPECT_EQ(Coins(), 0);
  // An empty script puts the store back to its normal answers before the next start.
  Scripts(nlohmann::json::object());
  Restart();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(engine::BillingPlugin::ReadPurchases()[0].consumed);
  // A second restart shows that the purchase, once granted and consumed, is not delivered again.
  Restart();
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(PurchasingClientTest, AKillAfterTheSaveBeforeTheConsumeAddsNothingAtTheNextStart) {
  Start();
  // The store receives the consume call and ignores it, so the grant is saved while the purchase
  // stays open.
  Scripts({{"consume", "silence"}});
  Buy("CoinsSmall");
  EXPECT_EQ(Find(SaveOnDisk(), "Coins"), 1000);
  EXPECT_FALSE(engine::BillingPlugin::ReadPurchases()[0].consumed);
  Scripts(nlohmann::json::object());
  // Cleared so that the single consume call counted below belongs to the next start.
  Store()->ClearCalls();
  Restart();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(ConsumeCalls(), 1);  // a repeat is still consumed
  EXPECT_TRUE(engine::BillingPlugin::ReadPurchases()[0].consumed);
}

TEST_F(PurchasingClientTest, OneCallbackTwiceInOneFrameOrAcrossFramesGrantsOnce) {
  Start();
  // Keeps the purchase unconsumed at the store, so every repeat below concerns a purchase that is
  // still open.
  Scripts({{"consume", "silence"}});
  Buy("CoinsSmall");
  const auto o = engine::BillingPlugin::ReadPurchases()[0];
  auto again = [&] {
    Store()->RunOnStoreThread([&](const engine::BillingDelegates& d) {
      d.HandleTransactionPurchased(o.productId.c_str(), o.transactionId.c_str(), o.data.c_str(),
                                   o.signature.c_str());
    });
  };
  // Two deliveries wait for the same frame and a third comes a frame later, so duplicates are met
  // both within one batch and after the grant was recorded.
  again();
  again();
  Frames(1);
  again();
  Frames(2);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Granted().size(), 1u);
  // One call from the purchase and three from the repeats. A repeat adds no coins but must still
  // be consumed, or the store would go on sending it.
  EXPECT_EQ(ConsumeCalls(), 4);
}

TEST_F(PurchasingClientTest, ARestoreOnAFreshDataFolderReturnsTheNonConsumablesOnce) {
  Start();
  for (const char* id : {"CoinDoubler", "AdRemover", "PirateZombie", "CoinsSmall", "StarterPack1"}) Buy(id);
  // 1000 from the coin pack and 5000 from the starter pack.
  ASSERT_EQ(Coins(), 6000);
  // A new phone: the same store account, a fresh data folder.
  std::filesystem::remove(SaveManager::SavePath());
  // Cleared by hand so that the check of the same entry after the restore cannot pass on what the
  // purchases above left in the loaded roster.
  CharactersDataObject::Load()->CharacterVarsList()[20].enabled = false;
  PurchasingClient* client = Restart();
  ListenToEvents();
  screens.seen.clear();
  tutorial.purchases = 0;
  Store()->ClearCalls();
  PurchasingManager::Instance()->RestorePurchases();
  Frames(10);
  (void)client;
  // The coin pack was consumed and does not return, and the starter pack brings back its character
  // without its 5000 coins or 3 brains. The default of -1 tells a stored zero from a missing
  // value.
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Save().GetIntSaveData("BrainPowerups", -1), 0);
  EXPECT_TRUE(Save().GetBoolSaveData("CoinDoubler", false));
  EXPECT_TRUE(Save().GetBoolSaveData("AdRemove_Enabled", false));
  EXPECT_EQ(*Save().GetStringListSaveData("EnabledOverrides", nullptr),
            (std::vector<std::string>{"Pirate", "LifeguardMale"}));
  EXPECT_TRUE(CharactersDataObject::Load()->CharacterVarsList()[20].enabled);
  EXPECT_EQ(*Save().GetStringListSaveData("StarterPacksBought", nullptr),
            std::vector<std::string>{"com.shamble.starter1a"});
  // BrainsBought is absent because the restored pack hands out no brains.
  EXPECT_EQ(events, (std::vector<std::string>{"CoinDoublerPurchased", "StarterPackPurchased"}));
  // Five products were bought and four of them are not consumable, so four are restored.
  EXPECT_EQ(tutorial.purchases, 4);
  EXPECT_EQ(screens.seen.back(), "dialog PURCHASE_RESTORED/PURCHASE_RESTORED_DESC above");
  EXPECT_EQ(ConsumeCalls(), 0);  // a restore consumes nothing
  // Restored again: nothing is added twice.
  PurchasingManager::Instance()->RestorePurchases();
  Frames(10);
  // Both lists keep their length, since an entry that is already there is not appended again.
  EXPECT_EQ(Save().GetStringListSaveData("EnabledOverrides", nullptr)->size(), 2u);
  EXPECT_EQ(Save().GetStringListSaveData("StarterPacksBought", nullptr)->size(), 1u);
}

TEST_F(PurchasingClientTest, ARepeatAfterARestartGrantsNothing) {
  Start();
  Buy("CoinDoubler");
  const auto o = engine::BillingPlugin::ReadPurchases()[0];
  Restart();
  events.clear();
  ListenToEvents();
  // Sends the stored purchase again with its original id and signature. It passes the verifier and
  // is stopped only by the id in the loaded save.
  Store()->RunOnStoreThread([&](const engine::BillingDelegates& d) {
    d.HandleTransactionPurchased(o.productId.c_str(), o.transactionId.c_str(), o.data.c_str(),
                                 o.signature.c_str());
  });
  Frames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tutorial.purchases, 1);  // only the first start's purchase
  EXPECT_EQ(ConsumeCalls(), 0);      // a non-consumable is never consumed
}

TEST_F(PurchasingClientTest, ReDeliveredBeforeTheSaveIsReadItLandsInTheLoadedSave) {
  Start();
  // An existing balance is needed to tell adding to the loaded save from writing over it.
  Save().SetSaveData("Coins", 500);
  ASSERT_TRUE(Save().SaveNow());
  Scripts({{"purchase", "pending"}});
  Buy("CoinsSmall");
  Scripts(nlohmann::json::object());
  // The start is done by hand so that the client is the first thing to need the save.
  engine::Engine::Reset();
  LanguageData::Initialize();
  // The client (and the store's set-up) before anything made the save.
  PurchasingClient::Instance();
  Frames(10);
  // 500 + 1000. A grant made on a blank save would have left 1000 on disk and lost the earlier
  // coins.
  EXPECT_EQ(Find(SaveOnDisk(), "Coins"), 1500);
}

// The collection screen, when it shows: the popups close before the character's reveal starts.
struct Collection : StoreCollectionPort {
  // Set to the list the screens recorder fills, so the reveal and the closing of the popups can be
  // compared in order.
  std::vector<std::string>* seen = nullptr;
  bool exists = true;
  bool CollectionScreenExists() override { return exists; }
  // Ends without waiting for any frame. The co_return is what makes the function a coroutine, as
  // the return type needs.
  engine::Sequence PurchaseZombieThroughStore(Characters c) override {
    seen->push_back(std::string("reveal ") + CharacterName(c));
    co_return;
  }
};
struct OnCollection : DefaultScreensPort {
  bool IsOnZombipedia() override { return true; }
  std::vector<std::string> coinPresentations;
  // Notes whether the coins were shown in the HUD, so a plain number in the list means the
  // presentation outside it.
  void onCoinPresentation(int amount, engine::Vector3, bool inHud) override {
    coinPresentations.push_back(std::to_string(amount) + (inHud ? " in the HUD" : ""));
  }
};
struct Services : DefaultServicesPort {
  std::vector<std::string> events;
  void TrackEvent(const std::string& e, const std::string& k, const std::string& v) override {
    events.push_back(e + " " + k + "=" + v);
  }
};

TEST_F(PurchasingClientTest, ACharacterBoughtOnTheCollectionScreenClosesThePopupsThenIsRevealed) {
  Collection collection;
  collection.seen = &screens.seen;
  OnCollection onCollection;
  Services services;
  // The scoped ports take the place of the fixture's until the end of the test. The objects they
  // point at are declared first, so they are destroyed after the ports have let go of them.
  ScopedServicesPorts withCollection({&screens, &tutorial, &analytics, &collection});
  ScopedFoundationPorts foundation({.screens = &onCollection, .services = &services});
  Start();
  screens.seen.clear();
  Buy("StarterPack1");
  EXPECT_EQ(screens.seen, (std::vector<std::string>{"indicator on", "indicator off", "close popups",
                                                    "reveal LifeguardMale"}));
  // The whole coin amount comes as one presentation, and not in the HUD.
  EXPECT_EQ(onCollection.coinPresentations, std::vector<std::string>{"5000"});
  // Without the collection screen the hub marks the character bought.
  collection.exists = false;
  Buy("PirateZombie");
  // With no screen to play the reveal, the same purchase path reports the character as bought and
  // then unlocked.
  EXPECT_EQ(services.events,
            (std::vector<std::string>{"ZombieBought ID=Pirate", "ZombieUnlocked ID=Pirate"}));
  // Closing the popups is again the last step, this time with no reveal after it.
  EXPECT_EQ(screens.seen.back(), "close popups");
}

}  // namespace
}  // namespace shamble
