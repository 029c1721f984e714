// The field's authored records warn about the fields they do not read and only those: a field a
// reader asks for is known even when its value is refused or it is read only in one case, and each
// list entry or kind of a record knows its own fields.
#include <gtest/gtest.h>

#include "field/acts/acts_data_object.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/armed/armed_humans_record.h"
#include "field/weapons/weapons_data_object.h"
#include "tests/support/engine_test.h"
#include "tests/support/unknown_fields.h"

using namespace shamble;
using engine::test_support::ExpectUnknownFieldWarnings;
using Json = nlohmann::ordered_json;

namespace {

using RecordFieldsTest = engine::test_support::EngineTest;

TEST_F(RecordFieldsTest, ArmedHumans) {
  ExpectUnknownFieldWarnings(
      [](const Json& j) { ArmedHumansRecord::FromJson(j); },
      {
          {R"({"muzzleHeight": 1.2})", "muzzleHeight", nullptr},
          {R"({"kinds": "all"})", "kinds", nullptr},
          {R"({"muzleHeight": 1.2})", "muzleHeight",
           "armed_humans.json: unknown field \"muzleHeight\" ignored"},
          {R"({"kinds": {"Cop": {"weapon": "Laser"}}})", "weapon", nullptr},
          {R"({"kinds": {"Swat": {"shoutClip": "hey"}}})", "shoutClip", nullptr},
          {R"({"kinds": {"Navy": {"machinegunShots": 3, "weapn": "Gun"}}})", "weapn",
           "armed_humans.json: kinds.Navy: unknown field \"weapn\" ignored"},
          // A kind the game does not have is refused whole, its fields unread.
          {R"({"kinds": {"Pirate": {"weapn": "Gun"}}})", "weapn", nullptr},
          // The top record does not know the kinds' fields.
          {R"({"weapon": "Gun"})", "weapon", "armed_humans.json: unknown field \"weapon\" ignored"},
      });
}

TEST_F(RecordFieldsTest, Weapons) {
  ExpectUnknownFieldWarnings(
      [](const Json& j) { WeaponsDataObject::FromJson(j); },
      {
          {R"({"bulletRadius": 0.2})", "bulletRadius", nullptr},
          {R"({"humanNormalBullets": 99999999})", "humanNormalBullets", nullptr},
          {R"({"machinegunShots": null})", "machinegunShots", nullptr},
          {R"({"_why": "tuned by hand"})", "_why", nullptr},
          {R"({"bulletRadus": 0.2})", "bulletRadus", "weapons.json: unknown field \"bulletRadus\" ignored"},
      });
}

TEST_F(RecordFieldsTest, AirStrikes) {
  ExpectUnknownFieldWarnings(
      [](const Json& j) { AirStrikeDataObject::FromJson(j); },
      {
          {R"({"bombPoolSize": 4})", "bombPoolSize", nullptr},
          {R"({"bombFallingSFX": [["whistle", 1.0], "boom"]})", "bombFallingSFX", nullptr},
          {R"({"patterns": [{"missilePositions": [true, 2, "x"]}]})", "missilePositions", nullptr},
          {R"({"bombPool": 4})", "bombPool", "air_strikes.json: unknown field \"bombPool\" ignored"},
          {R"({"patterns": [{"cooldown": 1}, {"cooldwn": 1}]})", "cooldwn",
           "air_strikes.json: patterns[1]: unknown field \"cooldwn\" ignored"},
          {R"({"cooldown": 1})", "cooldown", "air_strikes.json: unknown field \"cooldown\" ignored"},
      });
}

TEST_F(RecordFieldsTest, Acts) {
  ExpectUnknownFieldWarnings(
      [](const Json& j) { ActsDataObject::FromJson(j, "acts.json"); },
      {
          {R"({"tutorialZombieToUnlock": "Werewolf"})", "tutorialZombieToUnlock", nullptr},
          {R"({"actTransitionCurve": ["dip"]})", "actTransitionCurve", nullptr},
          {R"({"acts": [{"AmbienceMusic": null, "EntrySFX": "horn"}]})", "AmbienceMusic", nullptr},
          {R"({"acts": [{"AmbienceMusic": null, "EntrySFX": "horn"}]})", "EntrySFX", nullptr},
          {R"({"acts": [{"armedHumanSpawns": [{"type": "Pirate", "spawnCooldown": 2}]}]})", "spawnCooldown",
           nullptr},
          {R"({"actz": []})", "actz", "acts.json: unknown field \"actz\" ignored"},
          {R"({"acts": [{"actName": "a"}, "not an act", {"actNam": "c"}]})", "actNam",
           "acts.json: acts[2]: unknown field \"actNam\" ignored"},
          {R"({"acts": [{"civilianSpawns": [{"type": ["Grandma"], "rate": 60}]}]})", "rate",
           "acts.json: acts[0]: civilianSpawns[0]: unknown field \"rate\" ignored"},
          // Each list entry knows only its own fields.
          {R"({"acts": [{"initialAmount": 2}]})", "initialAmount",
           "acts.json: acts[0]: unknown field \"initialAmount\" ignored"},
      });
}

}  // namespace
