// The store's party favours on the real scenes: the magnet's and the boombox's levels and prices from
// the tier tables, an upgrade paid through the till (the tier saved, the next run's line reading it),
// the fully upgraded entry, the refusal that scrolls to the coin packs, the store tutorial's one free
// brain, the bar's growth and the purchase effects' clean-up.
#include <limits>

#include "engine/core/time.h"
#include "foundation/roster/pickup_data_object.h"
#include "menus/store/power_up_ui_info.h"
#include "tests/app/store_fixture.h"

namespace shamble {
namespace {

class StorePowerUps : public test_support::StoreGame {
 protected:
  PowerUpUIInfo* Info(StoreScreen* store, const char* name) {
    engine::GameObject* entry = Entry(store, name);
    return entry ? entry->GetComponent<PowerUpUIInfo>() : nullptr;
  }
  // The list at its end, where every party favour is in view; a tap on the entry's button; the
  // entry's refresh 0.2 s after a purchase.
  void Buy(StoreScreen* store, const char* name) {
    store->l_scrollRect->setVerticalNormalizedPosition(0.0f);
    Tap(Entry(store, (std::string(name) + "/BuyButton").c_str()));
    engine::Engine::RunSeconds(0.3);
  }
  static const PickupDataObject& Tiers() { return *PickupDataObject::Load(); }
};

TEST_F(StorePowerUps, EachEntryShowsItsLevelAndTheNextTiersPrice) {
  Boot();
  Save().SetSaveData("BoomboxPowerupTier", 2);
  Save().SetSaveData("BrainPowerups", 4);
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  PowerUpUIInfo* magnet = Info(store, "Magnet");
  PowerUpUIInfo* boombox = Info(store, "Boombox");
  PowerUpUIInfo* brains = Info(store, "Shield");
  ASSERT_TRUE(magnet && boombox && brains);
  EXPECT_EQ(magnet->CurrentUpgradeLevel(), 1);
  EXPECT_EQ(magnet->CostForUpgrade(), Tiers().MagnetTiers()[1].cost);
  EXPECT_EQ(magnet->header->text(), "Magnet level 1");
  EXPECT_EQ(boombox->CurrentUpgradeLevel(), 3);
  EXPECT_EQ(boombox->CostForUpgrade(), Tiers().BoomboxTiers()[3].cost) << "its own table, not the magnet's";
  EXPECT_EQ(brains->CostForUpgrade(), Tiers().ShieldTiers()[0].costForOne);
  EXPECT_EQ(brains->inventoryCountText->text(), "4");
  EXPECT_TRUE(brains->inventoryContainer->activeSelf());
  EXPECT_FALSE(brains->progressContainer->activeSelf());
  EXPECT_EQ(magnet->costAmount->text(), "500");
}

TEST_F(StorePowerUps, AnUpgradePaysTheTierSavesItAndTheNextRunsLineReadsIt) {
  Boot();
  Save().SetSaveData("Coins", 600);
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  Buy(store, "Magnet");
  EXPECT_EQ(Save().GetIntSaveData("MagnetPowerupTier", -1), 1);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Save().GetIntSaveData("UpgradesPurchased", -1), 1);
  EXPECT_EQ(Tracked("PowerUpUpgraded PowerUp=Magnet UpgradeLevel=2 CoinBalance=600"), 1);
  PowerUpUIInfo* magnet = Info(store, "Magnet");
  EXPECT_EQ(magnet->header->text(), "Magnet level 2");
  EXPECT_EQ(magnet->costAmount->text(), "1,500");
  // The price the player cannot pay now takes the cannot-afford look.
  EXPECT_EQ(magnet->costAmount->fontAsset(), GameManager::Instance()->cannotAffordTextAsset);
  // The run's tier: what the line's magnet uses.
  EXPECT_FLOAT_EQ(Tiers().MagnetTier(Save().GetIntSaveData(PickupDataObject::kMagnetTierKey, 0)).Timer,
                  Tiers().MagnetTiers()[1].Timer);
}

TEST_F(StorePowerUps, TheLastTierShowsFullyUpgradedWithAnInertButton) {
  Boot();
  const int last = static_cast<int>(Tiers().BoomboxTiers().size()) - 1;
  Save().SetSaveData("BoomboxPowerupTier", last - 1);
  Save().SetSaveData("Coins", 1000000);
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  PowerUpUIInfo* boombox = Info(store, "Boombox");
  EXPECT_FALSE(boombox->maxedContainer->activeSelf());
  Buy(store, "Boombox");
  EXPECT_EQ(Save().GetIntSaveData("BoomboxPowerupTier", -1), last);
  engine::Engine::RunSeconds(0.5);
  EXPECT_TRUE(boombox->maxedContainer->activeSelf());
  EXPECT_FALSE(boombox->costContainer->activeSelf());
  EXPECT_FALSE(boombox->costButton->interactable);
  EXPECT_EQ(boombox->header->text(), "Boombox fully upgraded");
  const int coins = Coins();
  boombox->OnUpgradeButtonClicked();
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Save().GetIntSaveData("BoomboxPowerupTier", -1), last);
}

TEST_F(StorePowerUps, TooFewCoinsShowTheTillsBoxScrollToTheCoinPacksAndSaveNothing) {
  Boot();
  Save().SetSaveData("Coins", 100);
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  Buy(store, "Magnet");
  EXPECT_EQ(Save().GetIntSaveData("MagnetPowerupTier", -1), 0);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Save().GetIntSaveData("UpgradesPurchased", -1), 0);
  EXPECT_EQ(OpenPopupsNamed("OkayOnlyDialog_Prefab"), 1) << "the not-enough-coins box";
  EXPECT_EQ(Tracked("NotEnoughCoinsTriggered PurchaseType=PowerUp PowerUp=Magnet UpgradeLevel=1 "
                    "CoinBalance=100 Cost=500"),
            1);
  auto* header = store->iapHeader->GetComponent<engine::RectTransform>();
  auto* content = store->storeScrollContent->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(store->l_scrollRect->verticalNormalizedPosition(),
              StoreScreen::ScrollPositionFor(header->rectSize().y, StoreScreen::LocalY(*header),
                                             content->rectSize().y),
              1e-3f);
}

TEST_F(StorePowerUps, ABrainCostsItsPriceAndTheStoreTutorialGivesOneFree) {
  Boot();
  Save().SetSaveData("Coins", 1500);
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  Buy(store, "Shield");
  EXPECT_EQ(Save().GetIntSaveData("BrainPowerups", -1), 1);
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(Tracked("BrainPowerupBought PowerUp=Shield PurchaseCount=1 CoinBalance=1500"), 1);
  // The store tutorial: the first brain is free, the second is paid for as ever.
  runningTutorial = "Store";
  int currency = 0;
  EventManager::StartListening("UpdateCurrency", EventListener::Named(this, "count", [&] { ++currency; }));
  Buy(store, "Shield");
  EXPECT_EQ(Save().GetIntSaveData("BrainPowerups", -1), 2);
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(Save().GetIntSaveData("UpgradesPurchased", -1), 2);
  EXPECT_GE(currency, 1);
  Buy(store, "Shield");
  EXPECT_EQ(Save().GetIntSaveData("BrainPowerups", -1), 2) << "one free brain per tutorial run";
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(OpenPopupsNamed("OkayOnlyDialog_Prefab"), 1);
  EventManager::StopListening("UpdateCurrency", EventListener::Named(this, "count", nullptr));
  // The pop-up count shows the new stock, then the stock label takes it.
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(Info(store, "Shield")->inventoryCountText->text(), "2");
}

TEST_F(StorePowerUps, TheBarReachesItsTargetInAbout0_83SecondsAndEffectsGoOnceStopped) {
  Boot();
  Save().SetSaveData("Coins", 600);
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  Tap(store->powerUpButton->gameObject());
  PowerUpUIInfo* magnet = Info(store, "Magnet");
  auto* fill =
      engine::UiLookup::Find(magnet->progressContainer.get(), "Mask")->GetComponent<engine::RectTransform>();
  auto* segment = fill->gameObject()->GetChild(1)->GetComponent<engine::RectTransform>();
  const float target = 0.5f * segment->rectSize().x + segment->anchoredPosition->x;
  Tap(Entry(store, "Magnet/BuyButton"));
  EXPECT_GT(magnet->ActiveEffects(), 0u);
  const int effects = magnet->iconContainer->childCount();
  engine::Engine::RunSeconds(0.1);  // the refresh 0.2 s after the purchase
  engine::Engine::RunSeconds(0.4);
  EXPECT_LT(fill->rectSize().x, target) << "still growing";
  engine::Engine::RunSeconds(0.5);
  EXPECT_FLOAT_EQ(fill->rectSize().x, target);
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(magnet->ActiveEffects(), 0u);
  EXPECT_LT(magnet->iconContainer->childCount(), effects) << "the effect's instance is gone";
}

// An edited save's tier at the ends of the int range: the entry shows a level it has (the first for a
// negative tier, fully upgraded past the last) and never reads past its tier table.
TEST_F(StorePowerUps, AnEditedSavesTierAtTheEndsOfTheIntRangeShowsALevelItHas) {
  const struct {
    int saved;
    bool maxed;
  } cases[] = {{std::numeric_limits<int>::max(), true},
               {std::numeric_limits<int>::max() - 1, true},
               {1000, true},
               {-1, false},
               {std::numeric_limits<int>::min(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    Boot();
    Save().SetSaveData("MagnetPowerupTier", c.saved);
    Save().SetSaveData("Coins", 1000000);
    StoreScreen* store = OpenStore();
    ASSERT_NE(store, nullptr);
    PowerUpUIInfo* magnet = Info(store, "Magnet");
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->header->text() == "Magnet fully upgraded", c.maxed) << magnet->header->text();
    EXPECT_GE(magnet->CurrentUpgradeLevel(), 1);
    if (c.maxed) {
      magnet->OnUpgradeButtonClicked();
      EXPECT_EQ(Save().GetIntSaveData("MagnetPowerupTier", 0), c.saved) << "nothing is bought past the last";
    }
  }
}

}  // namespace
}  // namespace shamble
