/*
 * Parses score records from inline JSON and from the game's own data, checking that a good record
 * fills its fields and that a bad one is rejected whole.
 */
#include "progression/score/score_data_object.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace shamble {
namespace {

using Json = nlohmann::ordered_json;

TEST(ScoreDataObjectTest, ReadsEveryField) {
  const ScoreDataObject d = ScoreDataObject::FromJson(Json::parse(R"({
    "randomizeAfterThis": "FirstMatch", "minAmountEasyMatches": 2, "maxAmountEasyMatches": 6,
    "easyModeHighScoreThreshold": 1500, "smashSandcastle": 50, "eatHuman": 10, "pickPowerup": 25,
    "limboPoints": 20, "sandcastleCoinChance": 35.5, "sandcastleCoinWorth": 5})"),
                                                      "score");
  EXPECT_TRUE(d.valid);
  EXPECT_EQ(d.randomizeAfterThis(), "FirstMatch");
  EXPECT_EQ(d.MinAmountEasyMatches(), 2);
  EXPECT_EQ(d.MaxAmountEasyMatches(), 6);
  EXPECT_EQ(d.EasyModeHighScoreThreshold(), 1500);
  EXPECT_EQ(d.smashSandcastle, 50);
  EXPECT_EQ(d.eatHuman, 10);
  EXPECT_EQ(d.pickPowerup, 25);
  EXPECT_EQ(d.limboPoints, 20);
  EXPECT_FLOAT_EQ(d.sandcastleCoinChance, 35.5f);
  EXPECT_EQ(d.sandcastleCoinWorth, 5);
}

TEST(ScoreDataObjectTest, AMalformedRecordIsLoggedAndScoresNothing) {
  // The four texts are an array, a bare string, a word where a number belongs, and a number too
  // large for an int (1e12).
  for (const char* text : {R"([1, 2])", R"("score")", R"({"eatHuman": "ten", "pickPowerup": 25})",
                           R"({"eatHuman": 10, "sandcastleCoinWorth": 1e12})"}) {
    engine::LogCapture log;
    const ScoreDataObject d = ScoreDataObject::FromJson(Json::parse(text), "score");
    EXPECT_FALSE(d.valid) << text;
    // One bad field voids the good ones too: pickPowerup 25 in the third text and eatHuman 10 in
    // the fourth both read as 0.
    EXPECT_EQ(d.eatHuman, 0) << text;
    EXPECT_EQ(d.pickPowerup, 0) << text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "score")) << text;
  }
}

TEST(ScoreDataObjectTest, TheAuthoredRecordLoads) {
  const ScoreDataObject* d = ScoreDataObject::Load();
  // Fatal, because the next lines dereference the pointer.
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->valid);
  EXPECT_GT(d->eatHuman, 0);
}

}  // namespace
}  // namespace shamble
