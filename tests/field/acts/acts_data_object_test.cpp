/*
 * Checks act data on three levels: the shipped records, hand-written JSON with mistakes in it, and
 * the curve that shapes a transition. The shipped data is tested for its pacing rather than for
 * exact values, so it can be tuned within limits. The faulty JSON shows that a bad value costs
 * only itself: its neighbours are still read and the log names it. A LogCapture has to be alive
 * before the data is read, as the messages are checked afterwards.
 */
#include "field/acts/acts_data_object.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

using namespace shamble;
using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

class ActsDataObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override { engine::Engine::Reset(); }
};

// The shipped acts read cleanly and pace a run as intended: enough acts for the first wave, a last
// act that repeats, a transition that dips and comes back, the threats arriving over a few minutes.
TEST_F(ActsDataObjectTest, ShippedActsPaceARun) {
  // Created before Load, so that everything the reader logs is counted.
  LogCapture log;
  const ActsDataObject* acts = ActsDataObject::Load();
  ASSERT_NE(acts, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  ASSERT_GE(acts->Acts().size(), 3u);
  // The last act repeats each time its threshold has passed, so the threshold has to be above 0.
  EXPECT_GT(acts->Acts().back().enterThreshold, 0);

  // An act's threshold is the time spent in the act before it, so the sum from act 1 on is the
  // play time until the last act begins, without transitions. Act 0's own threshold plays no part.
  float toLastAct = 0;
  for (std::size_t i = 1; i < acts->Acts().size(); ++i) toLastAct += acts->Acts()[i].enterThreshold;
  EXPECT_GE(toLastAct, 120);
  EXPECT_LE(toLastAct, 300);

  // Act 0 is civilians and pickups only, and its first group holds two kinds besides the sunbathers.
  const Act& first = acts->Acts().front();
  EXPECT_TRUE(first.armedHumanSpawns.empty());
  EXPECT_FALSE(first.spawnEnemyZombies || first.randomizeEnemyZombieSpawns || first.dropAirStrikes);
  ASSERT_FALSE(first.civilianSpawns.empty());
  // A set, so a kind listed twice to make it more frequent counts once.
  std::set<Characters> kinds(first.civilianSpawns[0].type.begin(), first.civilianSpawns[0].type.end());
  kinds.erase(Characters::SunbatherMale);
  kinds.erase(Characters::SunbatherFemale);
  EXPECT_GE(kinds.size(), 2u);

  // Every armed kind, enemy lines and air strikes come by the last act, and civilians never are armed.
  const Act& last = acts->Acts().back();
  std::set<ArmedHumanType> armed;
  for (const auto& a : last.armedHumanSpawns) armed.insert(a.type);
  EXPECT_EQ(armed.size(), 4u);
  EXPECT_TRUE(last.spawnEnemyZombies);
  EXPECT_TRUE(last.dropAirStrikes);
  for (const Act& act : acts->Acts())
    for (const auto& g : act.civilianSpawns)
      for (Characters c : g.type)
        EXPECT_TRUE(c != Characters::Cop && c != Characters::Swat && c != Characters::Navy &&
                    c != Characters::Soldier);

  EXPECT_GT(acts->actTransitionAnimDuration, 0);
  // Tested on its own because the loop below adds up 0.05 with rounding and may not hit 1 exactly.
  EXPECT_NEAR(acts->actTransitionCurve.Evaluate(1.0f), 1.0f, 0.01f);
  for (float t = 0; t <= 1.0f; t += 0.05f) EXPECT_GT(acts->actTransitionCurve.Evaluate(t), 0.0f);
}

TEST_F(ActsDataObjectTest, WrongFieldsKeepTheirDefaultsAndAreNamed) {
  LogCapture log;
  // Mixes values of the wrong type, unknown names, an entry that is no act and a field nobody
  // reads, each beside good values that must survive.
  const Json j = Json::parse(R"({
    "actTransitionAnimDuration": "long",
    "actTransitionCurve": [[0, 1], "dip", [1, 1]],
    "tutorialZombieToUnlock": "Werewolf",
    "acts": [
      {"actName": "a", "enterThreshold": 5, "EntrySFX": [["horn", 1.0], "nope"],
       "civilianSpawns": [{"type": ["Grandma", "Nobody"], "rateOfAppearance": 60}],
       "armedHumanSpawns": [{"type": "Pirate", "initialAmount": 2}]},
      "not an act",
      {"enterThreshold": 7, "colour": "red"}
    ]})");
  ActsDataObject acts = ActsDataObject::FromJson(j, "test");
  EXPECT_FLOAT_EQ(acts.actTransitionAnimDuration, 0);
  // The string between the two keys is dropped and the keys around it stay.
  EXPECT_EQ(acts.actTransitionCurve.keys().size(), 2u);
  EXPECT_EQ(acts.tutorialZombieToUnlock, Characters::Civilian);
  // The entry that is no act keeps its place as a default act, so the acts after it do not shift
  // to other indices.
  ASSERT_EQ(acts.acts.size(), 3u);
  EXPECT_EQ(acts.acts[0].EntrySFX.size(), 1u);
  EXPECT_EQ(acts.acts[0].civilianSpawns[0].type, std::vector<Characters>{Characters::Grandma});
  // An unknown name in a list is left out, but a single field has to hold something, so it keeps
  // its default while the amount beside it is still read.
  EXPECT_EQ(acts.acts[0].armedHumanSpawns[0].type, ArmedHumanType::Cop);
  EXPECT_EQ(acts.acts[0].armedHumanSpawns[0].initialAmount, 2);
  EXPECT_FLOAT_EQ(acts.acts[1].enterThreshold, 0);
  EXPECT_FLOAT_EQ(acts.acts[2].enterThreshold, 7);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "actTransitionAnimDuration"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Werewolf"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nobody"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Pirate"));
  // An unknown field is only a warning, as no value was lost by it.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "colour"));

  // Not an object at all: no acts, no throw.
  EXPECT_TRUE(ActsDataObject::FromJson(Json::array({1, 2}), "test").acts.empty());
}

TEST_F(ActsDataObjectTest, TransitionCurveInterpolatesAndHoldsItsEnds) {
  // Keys are given out of order on purpose; the curve must sort them. At 0.25, halfway between 1
  // and 0.2, it gives 0.6, and outside the keys it holds the nearest end.
  const KeyframeCurve curve({{1.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.2f}});
  const std::vector<std::pair<float, float>> cases = {{-1, 1},       {0, 1}, {0.25f, 0.6f}, {0.5f, 0.2f},
                                                      {0.75f, 0.6f}, {1, 1}, {2, 1}};
  for (auto [t, v] : cases) EXPECT_NEAR(curve.Evaluate(t), v, 1e-5f) << "t = " << t;
  // A curve without keys means normal speed, not a stop.
  EXPECT_FLOAT_EQ(KeyframeCurve().Evaluate(0.3f), 1.0f);
}

}  // namespace
