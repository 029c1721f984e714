// The air-strike record read forgivingly, and the shipped one admitting every wave.
#include "field/airstrike/air_strike_data_object.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/engine_test.h"

using namespace shamble;

namespace {

using AirStrikeDataObjectTest = engine::test_support::EngineTest;

// The parser takes malformed input field by field: a value it can't use is logged under its key
// and replaced by something inert, and the rest of the record still loads.
TEST_F(AirStrikeDataObjectTest, BadEntriesAreNamedAndLeftHarmless) {
  engine::LogCapture log;
  auto rec = AirStrikeDataObject::FromJson(nlohmann::ordered_json::parse(R"({
    "explosionLifetime": "long",
    "bombFallingSpeed": 9,
    "patterns": [{"missilePositions": [true, "x", 1, 0], "cooldown": 0.5, "minWave": 2}, 7],
    "bombFallingSFX": [["fall", 1.5], "whistle"],
    "bombExplodingSFX": 3
  })"));
  EXPECT_EQ(rec.explosionLifetime, 0);
  EXPECT_EQ(rec.bombFallingSpeed, 9);
  ASSERT_EQ(rec.patterns.size(), 2u);
  // Entries convert one at a time, so a bad one costs only its own cell: true and 1 become bombs,
  // 0 becomes an empty cell, and "x" is reported and left empty.
  EXPECT_EQ(rec.patterns[0].missilePositions, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(rec.patterns[0].minWave, 2);
  EXPECT_TRUE(rec.patterns[1].missilePositions.empty());  // not a record: a pattern without bombs
  // Sounds are handled differently from patterns: "whistle" is dropped instead of keeping an empty
  // slot, so the list holds no placeholder that would have to be skipped at playback.
  ASSERT_EQ(rec.bombFallingSFX.size(), 1u);
  EXPECT_EQ(rec.bombFallingSFX[0]->name(), "fall");
  EXPECT_TRUE(rec.bombExplodingSFX.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "explosionLifetime"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missilePositions"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bombFallingSFX"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bombExplodingSFX"));
}

TEST_F(AirStrikeDataObjectTest, AHugeBombPoolIsRefusedInsteadOfStallingTheStart) {
  // A million bombs were built before the first frame (seconds of start-up, or out of memory).
  for (const char* size : {"1000000", "2147483647", "-3"}) {
    SCOPED_TRACE(size);
    engine::LogCapture log;
    // The std::string wrapper is needed because a string literal and a const char* can't be joined
    // with +.
    auto rec = AirStrikeDataObject::FromJson(
        nlohmann::ordered_json::parse(std::string(R"({"bombPoolSize": )") + size + "}"));
    // Comparing with a default-constructed record keeps this check valid if the default pool size
    // is changed.
    EXPECT_EQ(rec.bombPoolSize, AirStrikeDataObject{}.bombPoolSize);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bombPoolSize"));
  }
  auto ok = AirStrikeDataObject::FromJson(nlohmann::ordered_json::parse(R"({"bombPoolSize": 512})"));
  EXPECT_EQ(ok.bombPoolSize, 512);
}

TEST_F(AirStrikeDataObjectTest, TheShippedRecordAdmitsEveryWaveAndHasItsSounds) {
  engine::LogCapture log;
  const AirStrikeDataObject* rec = AirStrikeDataObject::Load();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  for (int wave = 1; wave <= 50; ++wave) {
    bool any = false;
    // One admitting pattern per wave is enough; a wave with none would get a logged error and no
    // bombs.
    for (const auto& p : rec->patterns) any = any || p.AllowsWave(wave);
    EXPECT_TRUE(any) << wave;
  }
  EXPECT_FALSE(rec->bombFallingSFX.empty());
  EXPECT_FALSE(rec->bombExplodingSFX.empty());
  // A full pattern is a 5 by 5 block, so the pool has to be larger than one complete strike.
  EXPECT_GT(rec->bombPoolSize, 25);
  EXPECT_GT(rec->bombFallingSpeed, 0);
}

}  // namespace
