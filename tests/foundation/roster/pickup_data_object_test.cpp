/*
 * Checks the pickup settings: their defaults, the roll that picks a powerup, the upgrade tiers and
 * the reading from JSON. A record is built by hand, parsed with FromJson, or fetched with Load,
 * which hands out a shared pointer. MagnetTiers and its siblings give the raw tables, while
 * MagnetTier, ShieldTier and BoomboxTier take a saved number and stay inside the table, logging
 * when they had to correct it. The fixture resets the engine around each test because the loaded
 * record and the asset directory are shared state.
 */
#include "foundation/roster/pickup_data_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "tests/support/unknown_fields.h"

using namespace shamble;
using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

class PickupDataObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override {
    engine::Resources::SetAssetDir("");
    engine::Engine::Reset();
  }

  static PickupDataObject ThreeMagnetTiers() {
    PickupDataObject p;
    // The braces fill members by position, so reordering the struct's fields would silently change
    // these values. In the last magnet entry 9 is the Timer, 4 the Radius and 800 the cost.
    p.magnetTiers = {{5, 2, 8, 0}, {7, 3, 9, 200}, {9, 4, 10, 800}};
    p.shieldTiers = {{6, 1000, 9000}};
    p.boomboxTiers = {{4, 2, 0}, {6, 3, 300}};
    return p;
  }
};

// These are the values a field keeps when the JSON leaves it out or gives it a wrong kind, so
// later tests meet the same 2 and 10 again.
TEST_F(PickupDataObjectTest, NewRecordDefaults) {
  PickupDataObject p;
  EXPECT_FLOAT_EQ(p.ShieldScoreMultiplier(), 2);
  EXPECT_EQ(ShieldPickup{}.costForOne, 1000);
  EXPECT_EQ(ShieldPickup{}.costForTen, 9000);
  EXPECT_EQ(MagnetPickup{}.cost, 10);
  EXPECT_EQ(BoomboxPickup{}.cost, 10);
}

TEST_F(PickupDataObjectTest, PowerupKindRoll) {
  PickupDataObject p;
  // The two chances are laid end to end: a roll up to 10 gives Shield, above 10 up to 10 + 30 = 40
  // gives Magnet, and the rest Boombox. Both upper limits belong to the lower range. When brains
  // are not allowed, a roll of 5 gives None and does not pass on to Magnet.
  p.brainSpawnProbability = 10;
  p.magnetSpawnProbability = 30;
  struct Case {
    float roll;
    bool brainsAllowed;
    PickupType kind;
  } cases[] = {
      {0, true, PickupType::Shield},       {10, true, PickupType::Shield}, {5, false, PickupType::None},
      {10.01f, false, PickupType::Magnet}, {40, true, PickupType::Magnet}, {40.5f, true, PickupType::Boombox},
      {100, true, PickupType::Boombox},
  };
  for (auto c : cases) EXPECT_EQ(p.RollPowerupKind(c.roll, c.brainsAllowed), c.kind) << c.roll;
}

TEST_F(PickupDataObjectTest, UpgradeOfferedWhileANextEntryExists) {
  PickupDataObject p = ThreeMagnetTiers();
  const auto n = p.MagnetTiers().size();
  // The first argument is the current tier and the second the table size. Tier 2 of 3 is the last,
  // so there is no next entry to buy.
  EXPECT_FALSE(PickupDataObject::HasUpgrade(2, n));
  EXPECT_TRUE(PickupDataObject::HasUpgrade(1, n));
  // The price of an upgrade stands in the entry being bought, so a player on tier 1 pays the 800
  // of entry 2.
  EXPECT_EQ(p.MagnetTiers()[1 + 1].cost, 800);
  EXPECT_TRUE(PickupDataObject::HasUpgrade(0, n));
  EXPECT_FALSE(PickupDataObject::HasUpgrade(0, 1));
  // Needs its own check: -1 + 1 = 0 lies inside the table, so a bare test for a next entry would
  // offer an upgrade.
  EXPECT_FALSE(PickupDataObject::HasUpgrade(-1, n));
}

TEST_F(PickupDataObjectTest, SavedTierLooksUpItsEntry) {
  PickupDataObject p = ThreeMagnetTiers();
  LogCapture cap;
  EXPECT_FLOAT_EQ(p.MagnetTier(0).Timer, 5);
  EXPECT_FLOAT_EQ(p.MagnetTier(2).Radius, 4);
  EXPECT_FLOAT_EQ(p.BoomboxTier(1).Timer, 6);
  EXPECT_FLOAT_EQ(p.ShieldTier(0).Timer, 6);
  // Valid tiers, first and last included, must log nothing.
  EXPECT_EQ(cap.lines().size(), 0u);
}

// An edited save can hold any number; the lookup stays inside the table.
TEST_F(PickupDataObjectTest, SavedTierOutsideTheTableIsClamped) {
  PickupDataObject p = ThreeMagnetTiers();
  LogCapture cap;
  // Comparing addresses shows that the lookup returns the table's own entry and not a copy. Too
  // high gives the last entry, and a negative number gives the first.
  EXPECT_EQ(&p.MagnetTier(7), &p.MagnetTiers()[2]);
  EXPECT_TRUE(
      cap.Contains(LogLevel::Warning, "Saved MagnetPowerupTier 7 is outside its table of 3; using tier 2"));
  EXPECT_EQ(&p.MagnetTier(-3), &p.MagnetTiers()[0]);
  EXPECT_EQ(&p.BoomboxTier(2), &p.BoomboxTiers()[1]);
  EXPECT_EQ(&p.ShieldTier(1), &p.ShieldTiers()[0]);
  // One warning for each of the four lookups above.
  EXPECT_EQ(cap.Count(LogLevel::Warning), 4);

  // An empty table has no entry to clamp to, so the lookup answers with a default one (Timer 0,
  // cost 10) and logs an error instead of a warning.
  PickupDataObject empty;
  cap.Clear();
  EXPECT_FLOAT_EQ(empty.MagnetTier(0).Timer, 0);
  EXPECT_EQ(empty.BoomboxTier(3).cost, 10);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "The tier table for BoomboxPowerupTier is empty"));
}

TEST_F(PickupDataObjectTest, ShippedRecordIsWholeAndConsistent) {
  LogCapture cap;
  PickupDataObject* p = PickupDataObject::Load();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Error) + cap.Count(LogLevel::Warning), 0);
  EXPECT_GT(p->CoinSpawnCooldown(), 0);
  EXPECT_GT(p->PowerupSpawnCooldown(), 0);
  EXPECT_GT(p->SandCastlesSpawnCooldown(), 0);
  // The sum is where Boombox starts. With 60 and 50 it would start above 110, which a roll of up
  // to 100 cannot reach, and part of the magnet's share would be lost too.
  EXPECT_LE(p->BrainSpawnProbability() + p->MagnetSpawnProbability(), 100);
  ASSERT_GE(p->MagnetTiers().size(), 2u);
  ASSERT_EQ(p->ShieldTiers().size(), 1u);
  ASSERT_GE(p->BoomboxTiers().size(), 2u);
  // Starts at 1 because each tier is compared with the one before. The Timer may stay level
  // between tiers, but the cost has to rise.
  for (std::size_t i = 1; i < p->MagnetTiers().size(); ++i) {
    EXPECT_GE(p->MagnetTiers()[i].Timer, p->MagnetTiers()[i - 1].Timer);
    EXPECT_GT(p->MagnetTiers()[i].cost, p->MagnetTiers()[i - 1].cost);
  }
  for (std::size_t i = 1; i < p->BoomboxTiers().size(); ++i) {
    EXPECT_GE(p->BoomboxTiers()[i].Timer, p->BoomboxTiers()[i - 1].Timer);
    EXPECT_GT(p->BoomboxTiers()[i].cost, p->BoomboxTiers()[i - 1].cost);
  }
  EXPECT_EQ(PickupDataObject::Load(), p);
}

TEST_F(PickupDataObjectTest, MalformedFieldsAreNamedAndKeepTheirDefaults) {
  // Json::array is written out for the tier lists because bare braces around name and value pairs
  // become an object. The shieldTiers entry uses that to supply a record where a list is expected.
  Json j = {{"coinSpawnCooldown", "soon"},
            {"powerupSpawnCooldown", 12},
            {"shieldScoreMultiplier", nullptr},
            {"magnetTiers", Json::array({{{"Timer", 6}, {"cost", 0}}, {{"Timer", 8}, {"cost", "cheap"}}, 5})},
            {"shieldTiers", {{"Timer", 8}}},
            {"boomboxTiers", Json::array({{{"Timer", 5}, {"Radius", 3}, {"Radus", 4}}})}};
  LogCapture cap;
  PickupDataObject p = PickupDataObject::FromJson(j, "pickups.json");
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "pickups.json: field \"coinSpawnCooldown\": expected a number"));
  EXPECT_TRUE(
      cap.Contains(LogLevel::Error, "pickups.json: magnetTiers[1]: field \"cost\": expected an integer"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "pickups.json: magnetTiers[2]: expected a record"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "pickups.json: field \"shieldTiers\": expected a list"));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "pickups.json: boomboxTiers[0]: unknown field \"Radus\""));
  EXPECT_FLOAT_EQ(p.CoinSpawnCooldown(), 0);
  EXPECT_FLOAT_EQ(p.PowerupSpawnCooldown(), 12);
  EXPECT_FLOAT_EQ(p.ShieldScoreMultiplier(), 2);  // null reads as absent
  // The entry that is no record still takes up a place, so the number of tiers, and with it the
  // meaning of a saved tier, does not shift.
  ASSERT_EQ(p.MagnetTiers().size(), 3u);
  EXPECT_FLOAT_EQ(p.MagnetTiers()[1].Timer, 8);
  // Only the faulty field falls back to its default of 10; the Timer of 8 in the same entry is
  // kept.
  EXPECT_EQ(p.MagnetTiers()[1].cost, 10);
  EXPECT_TRUE(p.ShieldTiers().empty());
  EXPECT_FLOAT_EQ(p.ShieldTier(0).Timer, 0);  // still answers
}

TEST_F(PickupDataObjectTest, UnreadableFileGivesDefaults) {
  const auto dir = std::filesystem::temp_directory_path() / "shamble_pickups_test";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the broken text is on disk before
  // Load runs.
  std::ofstream(dir / "pickups.json") << "[1, 2";
  engine::Resources::SetAssetDir(dir.string());
  LogCapture cap;
  PickupDataObject* p = PickupDataObject::Load();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Error), 1);  // one error for the one fault
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "pickups"));
  // The follow-up message is a warning, which keeps the error count above at 1.
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "pickups.json could not be read"));
  EXPECT_FLOAT_EQ(p->ShieldScoreMultiplier(), 2);
  engine::Resources::SetAssetDir("");  // forgets the cached records
  std::filesystem::remove_all(dir);
}

// Each tier table knows its own fields; the top record knows the tables.
TEST_F(PickupDataObjectTest, WarnsOnlyAboutFieldsNothingReads) {
  // A null expectation means that no unknown-field warning may appear, even where the value is of
  // a wrong kind, as in "boomboxTiers": 3. "costForTen" is known in a shield tier and unknown in a
  // magnet tier, so the tables cannot share one list of fields.
  engine::test_support::ExpectUnknownFieldWarnings(
      [](const Json& j) { PickupDataObject::FromJson(j, "pickups.json"); },
      {
          {R"({"shieldTiers": [{"costForTen": 9000}]})", "costForTen", nullptr},
          {R"({"magnetTiers": [{"FlySpeed": "fast"}]})", "FlySpeed", nullptr},
          {R"({"boomboxTiers": 3})", "boomboxTiers", nullptr},
          {R"({"magnetTiers": [{"costForTen": 9000}]})", "costForTen",
           "pickups.json: magnetTiers[0]: unknown field \"costForTen\" ignored"},
          {R"({"coinSpawnCooldwn": 2})", "coinSpawnCooldwn",
           "pickups.json: unknown field \"coinSpawnCooldwn\" ignored"},
      });
}

}  // namespace
