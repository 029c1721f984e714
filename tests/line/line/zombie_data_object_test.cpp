/*
 * Checks how ZombieDataObject turns JSON into line tuning and how its faults are reported.
 * FromJson handles single values: an unusable one logs an error and keeps that field's default,
 * while a speed outside its bound rejects the whole record. CheckLimits then compares the values
 * that were accepted and returns how many problems it found, without changing them. LogCapture is
 * set up before the call under test, because the messages are logged during that call.
 */
#include "line/line/zombie_data_object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/roster/characters_data_object.h"
#include "tests/support/unknown_fields.h"

namespace shamble {
namespace {

// These defaults are what the later tests fall back on when a field is refused, so changing one in
// the constructor changes their expected values too.
TEST(ZombieDataObject, AnUnauthoredRecordHasTheConstructorDefaults) {
  ZombieDataObject d;
  EXPECT_EQ(d.MaxCongaLineSize(), 1);
  EXPECT_EQ(d.MaxLimboMultiplier(), 1);
  EXPECT_EQ(d.LimboMultiplierStartingValue(), 1);
  EXPECT_EQ(d.LimboMultiplierIncrease(), 1);
  EXPECT_EQ(d.grabCooldown, 0.5f);
  EXPECT_EQ(d.grabRange, 0.75f);
  EXPECT_EQ(d.InitialSpeed(), 0.0f);
  EXPECT_EQ(d.LimboDuration(), 0);
  EXPECT_EQ(d.ZOTWSpawnChance(), 0.0f);
}

// The misspelt maxCongaLineSiz matches no field, so its 5 is dropped with a warning and the cap
// stays at 1. A wrong kind is logged as an error instead, and neither stops the good fields from
// being stored.
TEST(ZombieDataObject, ReadsForgivinglyAndAccessorsReturnTheStoredValues) {
  engine::LogCapture log;
  ZombieDataObject d = ZombieDataObject::FromJson({{"initialSpeed", 3.5},
                                                   {"maxSpeed", -2.0},
                                                   {"limboDuration", "long"},
                                                   {"limboCooldown", 1.25},
                                                   {"maxCongaLineSiz", 5}});
  EXPECT_EQ(d.InitialSpeed(), 3.5f);
  EXPECT_EQ(d.MaxSpeed(), -2.0f);   // no clamping
  EXPECT_EQ(d.LimboDuration(), 0);  // a wrong kind keeps the default
  EXPECT_EQ(d.LimboCooldown(), 1.25f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "limboDuration"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "maxCongaLineSiz"));
  EXPECT_GT(d.CheckLimits(3.0f, "test"), 0);  // max speed below the initial one, a cap of 1
}

TEST(ZombieDataObject, NumbersPastTheirRangeOrNotNumbersKeepTheDefaults) {
  engine::LogCapture log;
  // Each value misses in its own way: 3.5e38 fits a double but not a float (about 3.4e38 at most),
  // -2147483649 is one below the smallest 32-bit int, "NaN" is a string, and grabRange is a nested
  // object.
  const auto j = nlohmann::ordered_json::parse(R"({"initialSpeed": 3.5e38, "maxSpeed": "NaN",
      "maxCongaLineSize": 1e10, "limboDuration": 99999999999, "limboCooldown": -1e39,
      "partyPointsWhenLocked": -2147483649, "grabRange": {"a": {"b": [[[[1]]]]}}})");
  const ZombieDataObject d = ZombieDataObject::FromJson(j, "zombie_data");
  EXPECT_EQ(d.InitialSpeed(), 0.0f);
  EXPECT_EQ(d.MaxSpeed(), 0.0f);
  EXPECT_EQ(d.MaxCongaLineSize(), 1);
  EXPECT_EQ(d.LimboDuration(), 0);
  EXPECT_EQ(d.LimboCooldown(), 0.0f);
  EXPECT_EQ(d.PartyPointsWhenLocked(), 0);
  EXPECT_EQ(d.grabRange, 0.75f);
  // One error for each of the seven fields, so a bad field does not stop the reading of those
  // after it.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 7);
}

TEST(ZombieDataObject, DanceLengthsOfNothingAreNamed) {
  engine::LogCapture log;
  // Speeds, cap and death times are chosen to draw no warning, which leaves exactly the three
  // dance values to count. The two durations must be above 0, so 0 already fails; the cooldown may
  // be 0 and fails only when negative.
  const ZombieDataObject d = ZombieDataObject::FromJson({{"initialSpeed", 3.0},
                                                         {"maxSpeed", 5.0},
                                                         {"maxCongaLineSize", 20},
                                                         {"limboDuration", 0},
                                                         {"limboDancerDuration", -2},
                                                         {"limboCooldown", -1.0},
                                                         {"lineDeathPresentationTime", 2.0},
                                                         {"lineDeathWaitAfterPresentation", 1.0}});
  EXPECT_EQ(d.CheckLimits(3.0f, "test"), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "test: limboDuration must be above 0"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "test: limboDancerDuration must be above 0"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "test: limboCooldown must not be below 0"));
}

TEST(ZombieDataObject, TheShippedTuningFitsTheShippedRoster) {
  engine::Engine::Reset();
  const ZombieDataObject* d = ZombieDataObject::Load();
  const CharactersDataObject* roster = CharactersDataObject::Load();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(roster, nullptr);
  // Starts from the tuning's own speed, which characters without one fall back to, so the minimum
  // also holds for an empty roster.
  float slowest = d->InitialSpeed();
  for (const CharacterVars& v : roster->characterVarsList) {
    slowest = std::min(slowest, v.InitialSpeedOr(d->InitialSpeed()));
    // Either speed may come from the character or from the tuning, so a character that sets only
    // one of them is checked against the shared value of the other.
    EXPECT_GE(v.MaxSpeedOr(d->MaxSpeed()), v.InitialSpeedOr(d->InitialSpeed()));
  }
  engine::LogCapture log;
  EXPECT_EQ(d->CheckLimits(slowest, "zombie_data"), 0);
  // The constructor's default of 1 would fail here, so the shipped file has to set the cap itself.
  EXPECT_GE(d->MaxCongaLineSize(), 2);
  engine::Engine::Reset();
}

TEST(ZombieDataObject, WarnsOnlyAboutFieldsNothingReads) {
  // Each row gives the JSON, the field and the expected warning, with nullptr for none. The
  // limboDuration row has a known name with a wrong kind, which is a different complaint from an
  // unknown field. FromJson gets no source name here, so the message carries its default,
  // zombie_data.json.
  engine::test_support::ExpectUnknownFieldWarnings(
      [](const nlohmann::ordered_json& j) { ZombieDataObject::FromJson(j); },
      {
          {R"({"meleeStunTime": 1})", "meleeStunTime", nullptr},
          {R"({"limboDuration": "long"})", "limboDuration", nullptr},
          {R"({"maxCongaLineSiz": 5})", "maxCongaLineSiz",
           "zombie_data.json: unknown field \"maxCongaLineSiz\" ignored"},
      });
}

// A speed past one cell per physics step (2e9 converted out of the int range under the sanitizers)
// refuses the whole tuning with one error naming the file and the field: the defaults play.
TEST(ZombieDataObject, ASpeedPastTheGridsReachRefusesTheTuning) {
  for (const char* field : {"initialSpeed", "maxSpeed", "magnetFlySpeed"}) {
    SCOPED_TRACE(field);
    engine::LogCapture log;
    // The other two speeds stay within the bound, so finding defaults afterwards proves that the
    // whole record was refused. With magnetFlySpeed at 2e9, for example, the valid initialSpeed of
    // 3.0 is dropped as well and reads 0.
    nlohmann::ordered_json j = {{"initialSpeed", 3.0}, {"maxSpeed", 5.0}, {"magnetFlySpeed", 10.0}};
    // 2e9 fits a float easily, so it is the -50..50 bound that catches it, not the float range.
    j[field] = 2e9;
    const ZombieDataObject d = ZombieDataObject::FromJson(j);
    EXPECT_EQ(d.InitialSpeed(), ZombieDataObject{}.InitialSpeed());
    EXPECT_EQ(d.MaxSpeed(), ZombieDataObject{}.MaxSpeed());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("zombie_data.json: field \"") + field +
                                                          "\": 2000000000.0 is past its bound -50..50"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
  // Both ends of the bound are accepted. A top speed below the initial one also passes here,
  // because FromJson judges each speed alone and leaves comparing them to CheckLimits.
  const ZombieDataObject fine = ZombieDataObject::FromJson({{"initialSpeed", 50.0}, {"maxSpeed", -50.0}});
  EXPECT_EQ(fine.InitialSpeed(), 50.0f);
  EXPECT_EQ(fine.MaxSpeed(), -50.0f) << "within the bound: the limits check's warning, not a refusal";
}

}  // namespace
}  // namespace shamble
