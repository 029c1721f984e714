// One party-favour entry on its own, over a real save: the level and price from the tier tables, the
// saved tiers an edited save may hold, entries without a tier table (one line naming them, shown
// fully upgraded, never a read past a table), and the store's scroll formula.
#include "menus/store/power_up_ui_info.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "foundation/save/save_manager.h"
#include "menus/store/store_screen.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

class PowerUpEntry : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SaveManager::Instance();
    engine::Engine::RunFrames(2);
    tiers.magnetTiers = {{6, 3, 10, 0}, {8, 3.5f, 11, 500}, {10, 4, 12, 1500}};
    tiers.boomboxTiers = {{5, 3, 0}, {6.5f, 3.5f, 250}};
    tiers.shieldTiers = {{8, 1000, 9000}};
  }
  // An entry with the labels and boxes the store's template gives it (no icon, no bar).
  PowerUpUIInfo* Make() {
    auto* root = engine::GameObject::Create("Entry");
    root->AddComponent<engine::RectTransform>();
    auto* info = root->AddComponent<PowerUpUIInfo>();
    auto label = [&](const char* name) {
      auto* g = engine::GameObject::Create(name, root);
      g->AddComponent<engine::RectTransform>();
      return g->AddComponent<engine::TextLabel>();
    };
    auto box = [&](const char* name) {
      auto* g = engine::GameObject::Create(name, root);
      g->AddComponent<engine::RectTransform>();
      return g;
    };
    info->header = label("Header");
    info->description = label("Description");
    info->costAmount = label("Cost");
    info->inventoryCountText = label("Count");
    info->newInventoryCountText = label("NewCount");
    info->costContainer = box("CostBox");
    info->maxedContainer = box("Maxed");
    info->inventoryContainer = box("Inventory");
    info->progressContainer = box("Progress");
    info->iconContainer = box("Icon");
    auto* button = box("Buy");
    info->costButton = button->AddComponent<ButtonEvent>();
    return info;
  }
  static SaveManager& Save() { return *SaveManager::Instance(); }
  engine::test_support::TempDataDir dir{"shamble-power-up-entry"};
  PickupDataObject tiers;
};

TEST_F(PowerUpEntry, TheLevelIsTheSavedTierPlusOneAndThePriceTheNextTiers) {
  const struct {
    PickupType type;
    const char* key;
    int saved, level, cost;
    bool maxed;
  } cases[] = {
      {PickupType::Magnet, "MagnetPowerupTier", 0, 1, 500, false},
      {PickupType::Magnet, "MagnetPowerupTier", 1, 2, 1500, false},
      {PickupType::Magnet, "MagnetPowerupTier", 2, 3, -1, true},
      // An edited save: past the table shows fully upgraded, below it level 1.
      {PickupType::Magnet, "MagnetPowerupTier", 40, 41, -1, true},
      {PickupType::Magnet, "MagnetPowerupTier", -3, 1, 500, false},
      {PickupType::Boombox, "BoomboxPowerupTier", 0, 1, 250, false},
      {PickupType::Boombox, "BoomboxPowerupTier", 1, 2, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
    Save().ForceSetSaveData(c.key, c.saved);
    PowerUpUIInfo* info = Make();
    info->SetInformation(0, {c.type, "", nullptr, false}, &tiers);
    EXPECT_EQ(info->CurrentUpgradeLevel(), c.level);
    EXPECT_EQ(info->maxedContainer->activeSelf(), c.maxed);
    EXPECT_EQ(info->costContainer->activeSelf(), !c.maxed);
    EXPECT_EQ(info->costButton->interactable, !c.maxed);
    if (!c.maxed) {
      EXPECT_EQ(info->CostForUpgrade(), c.cost);
    }
  }
}

TEST_F(PowerUpEntry, AnEntryWithoutATierTableIsNamedOnceAndShownFullyUpgraded) {
  PickupDataObject empty;
  Save().SetSaveData("Coins", 100000);
  const PickupType types[] = {PickupType::Magnet, PickupType::Boombox, PickupType::Shield, PickupType::Coin};
  for (PickupType type : types) {
    SCOPED_TRACE(static_cast<int>(type));
    engine::LogCapture log;
    PowerUpUIInfo* info = Make();
    info->SetInformation(0, {type, "", nullptr, type == PickupType::Shield}, &empty);
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.text.find("has no tier table") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(info->maxedContainer->activeSelf());
    EXPECT_FALSE(info->costButton->interactable);
    info->OnUpgradeButtonClicked();
    EXPECT_EQ(Save().GetIntSaveData("Coins", 0), 100000) << "nothing to buy";
    EXPECT_EQ(Save().GetIntSaveData("BrainPowerups", 0), 0);
  }
}

TEST(StoreScroll, TheNormalizedPositionOfAHeader) {
  const struct {
    float height, localY, content, want;
  } cases[] = {
      {100, -60, 2000, 1.0f - 10.0f / 2000},  // the first header (its middle), under the list's padding
      {100, -1000, 2000, 1.0f - 950.0f / 2000},
      {100, -5000, 2000, 0.0f},  // below the list: held at the bottom
      {100, 500, 2000, 1.0f},    // above it: held at the top
      {100, -10, 0, 1.0f},       // an empty list
  };
  for (const auto& c : cases)
    EXPECT_NEAR(StoreScreen::ScrollPositionFor(c.height, c.localY, c.content), c.want, 1e-5f) << c.localY;
}

}  // namespace
}  // namespace shamble
