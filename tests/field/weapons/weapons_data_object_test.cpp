// The weapons record read forgivingly, and the shipped one being usable.
#include "field/weapons/weapons_data_object.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/engine_test.h"

using namespace shamble;

namespace {

using WeaponsDataObjectTest = engine::test_support::EngineTest;

TEST_F(WeaponsDataObjectTest, AWrongFieldKeepsItsDefaultAndIsNamed) {
  engine::LogCapture log;
  // Three cases in one record: a string where a number belongs, a good value, and a misspelt key.
  // The first is an error, the last only a warning, and neither stops the good value from being
  // read.
  auto rec = WeaponsDataObject::FromJson(nlohmann::ordered_json::parse(
      R"({"gunBulletSpeed": "fast", "shotgunBulletSpeed": 7, "gunBulleLifetime": 2})"));
  EXPECT_EQ(rec.gunBulletSpeed, 0);
  EXPECT_EQ(rec.shotgunBulletSpeed, 7);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gunBulletSpeed"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "gunBulleLifetime"));
  // Valid JSON of the wrong shape, here an array, gives a record of defaults.
  auto notAnObject = WeaponsDataObject::FromJson(nlohmann::ordered_json::parse("[1, 2]"));
  EXPECT_EQ(notAnObject.machinegunBulletSpeed, 0);
}

TEST_F(WeaponsDataObjectTest, TheShippedRecordLetsEveryWeaponShoot) {
  engine::LogCapture log;
  const WeaponsDataObject* rec = WeaponsDataObject::Load();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  // Speeds default to 0, so a field left out of the shipped record would show up here.
  for (float v : {rec->gunBulletSpeed, rec->shotgunBulletSpeed, rec->machinegunBulletSpeed,
                  rec->gunBulletLifetime, rec->shotgunBulletLifetime, rec->machinegunBulletLifetime})
    EXPECT_GT(v, 0);
  // With a count of 0 the pool would have no normal bullet to launch.
  EXPECT_GT(rec->humanNormalBullets, 0);
  EXPECT_GT(rec->zombieNormalBullets, 0);
}

}  // namespace
