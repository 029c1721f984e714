// The pool sizes of the field's records: a typo of a huge count is capped (one object per grid cell
// at most) with an error naming the field, and a negative one keeps the default; neither can make the
// scene build without end.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/field_scene.h"
#include "field/humans/humans_record.h"
#include "field/weapons/weapons_data_object.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/map_manager.h"
#include "tests/support/engine_test.h"

using namespace shamble;
using Json = nlohmann::ordered_json;

namespace {

using RecordCountsTest = engine::test_support::EngineTest;
// The grid has 50 x 36 = 1800 cells. The expected messages below spell out 1800, so they have to
// follow if the size of the grid changes.
constexpr int kMost = MapManager::CellCount;

TEST_F(RecordCountsTest, HugePoolSizesAreCappedAndNegativeOnesKeepTheirDefault) {
  engine::LogCapture log;
  // 2000000000 still fits a 32-bit int while 99999999999 does not, so the cap must be applied
  // before the number is narrowed.
  const WeaponsDataObject weapons = WeaponsDataObject::FromJson(Json::parse(
      R"({"humanNormalBullets": 2000000000, "humanLaserBullets": 99999999999, "zombieNormalBullets": -4})"));
  EXPECT_EQ(weapons.humanNormalBullets, kMost);
  EXPECT_EQ(weapons.humanLaserBullets, kMost);
  // The default is read from a fresh record, so this test need not change when the default does.
  EXPECT_EQ(weapons.zombieNormalBullets, WeaponsDataObject{}.zombieNormalBullets);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"humanNormalBullets\": 2000000000 is more than 1800"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"zombieNormalBullets\": a count cannot be negative"));

  const AirStrikeDataObject strikes =
      AirStrikeDataObject::FromJson(Json::parse(R"({"bombPoolSize": 2000000000})"), "air_strikes.json");
  EXPECT_EQ(strikes.bombPoolSize, kMost);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"bombPoolSize\": 2000000000 is more than 1800"));

  // The pools share one total of 1800, handed out in the order they are written, which
  // ordered_json keeps. Civilian is capped to all of it, so the valid 3 for Navy becomes 0. Swat's
  // number is 2^32 + 1, which would turn into 1 if cut to 32 bits. A negative count leaves no
  // entry at all, unlike one that found no room and is stored as 0.
  const HumansRecord humans = HumansRecord::FromJson(
      Json::parse(R"({"pools": {"Civilian": 2000000000, "Cop": -2, "Swat": 4294967297, "Navy": 3}})"));
  EXPECT_EQ(humans.pools.at(Characters::Civilian), kMost);
  EXPECT_EQ(humans.pools.at(Characters::Swat), 0) << "not wrapped round to 1; no room left";
  EXPECT_EQ(humans.pools.count(Characters::Cop), 0u);
  EXPECT_EQ(humans.pools.at(Characters::Navy), 0) << "all pools together hold one body per cell";
  const HumansRecord some =
      HumansRecord::FromJson(Json::parse(R"({"pools": {"Civilian": 1000, "Navy": 1000, "Cop": 4}})"));
  EXPECT_EQ(some.pools.at(Characters::Civilian), 1000);
  // Civilian takes 1000, Navy gets the 800 left of its 1000, and Cop, written last, gets none of
  // its 4.
  EXPECT_EQ(some.pools.at(Characters::Navy), kMost - 1000);
  EXPECT_EQ(some.pools.at(Characters::Cop), 0);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "pools.Navy: the pools hold more than 1800 bodies; 800 used"));
}

TEST_F(RecordCountsTest, HugeEffectCopiesAreCapped) {
  engine::LogCapture log;
  // This text must be in place before FillEffectPools runs, as the copy counts come from it. Stun
  // has no entry and takes the default of 5000, capped to 1800. Swing's -1 is refused and falls
  // back to that same capped default, so both containers end up with 1800 children.
  engine::Resources::PutText("field_scene", R"({"effects": {"default": {"copies": 5000},
      "pools": {"Swing": {"copies": -1}}}})");
  auto* obj = engine::GameObject::Create("FX");
  auto* fx = obj->AddComponent<FXManager>();
  auto* stun = engine::GameObject::Create("Stun", obj);
  auto* swing = engine::GameObject::Create("Swing", obj);
  fx->pools = {{"Stun", stun}, {"Swing", swing}};
  FieldScene::FillEffectPools(*fx);
  EXPECT_EQ(stun->childCount(), kMost);
  EXPECT_EQ(swing->childCount(), kMost) << "a negative count keeps the default's";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"copies\": 5000 is more than 1800"));
}

}  // namespace
