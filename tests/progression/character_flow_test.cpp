/*
 * Drives the upgrade and unlock flow of single characters and checks the result in the record
 * object, the saved list, the raised events and the banners. Each case runs Start(), fetches a
 * character through Record() and then acts on it by bites, purchases, skipped missions or counted
 * statistics. The cases agree on one saved layout: slot 1 holds the level, and the slots from 2 on
 * hold mission progress, where -1 means done. Cases with their own records install them before
 * Start(), because conditions are checked at load and the flow is then built from what was
 * accepted.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "tests/progression/progression_fixture.h"

namespace shamble::progression_test {
namespace {

using CharacterFlowTest = ProgressionTest;

// The level rises only when every condition of the current list is done. The two conditions
// towards level 2 use slots 2 and 3, so finishing index 0 writes -1 to slot 2 and leaves the level
// alone, and finishing index 1 completes the list.
TEST_F(CharacterFlowTest, AllMissionsDoneRaiseTheLevelWithTheUpgradedEventAndABanner) {
  Start();
  int* upgraded = Listen("CivilianUpgraded");
  CharacterLifetimeFlowDataObject& civilian = Record(Characters::Civilian);
  const std::vector<MissionData>* list = civilian.GetUpgradeConditions();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].mission->name, "InfectAllMODIFIED");
  EXPECT_EQ((*list)[0].mission->saveArrayIndex, 2);
  EXPECT_EQ((*list)[1].mission->saveArrayIndex, 3);
  civilian.OnCharacterMissionSkipped(0);
  EXPECT_EQ(civilian.UpgradeLevel(), ZombieUpgradeLevel::LEVEL_1);
  EXPECT_EQ(Slot(Characters::Civilian, 2), -1);
  civilian.OnCharacterMissionSkipped(1);
  EXPECT_EQ(civilian.UpgradeLevel(), ZombieUpgradeLevel::LEVEL_2);
  EXPECT_EQ(Slot(Characters::Civilian, 1), 2);
  EXPECT_EQ(*upgraded, 1);
  EXPECT_EQ(services.Count("ZombieUpgraded ID=Civilian Level=LEVEL_2"), 1);
  ASSERT_FALSE(screens.banners.empty());
  EXPECT_FALSE(screens.banners.back().asHuman);
  // The next level's missions were built with the level change (slots 4..6).
  list = civilian.GetUpgradeConditions();
  // The list has to be fetched again after a level change, since the level selects which
  // conditions are returned. Slots continue where the previous level stopped: index 2 of this list
  // is slot 4 + 2 = 6.
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[2].mission->saveArrayIndex, 6);
}

TEST_F(CharacterFlowTest, SavedDoneSlotsRaiseTheCharacterToLevel4InOneBuild) {
  Start();
  int* upgraded = Listen("CivilianUpgraded");
  // Marks all eight mission slots, 2 to 9, as done before the conditions are asked for, as a save
  // would have them if the level in slot 1 had lagged behind.
  for (int slot = 2; slot < 10; ++slot) save->SetListFieldSaveData("Civilian", slot, -1);
  CharacterLifetimeFlowDataObject& civilian = Record(Characters::Civilian);
  // One call climbs through all the levels, because each newly built list is found complete at
  // once. Null is the answer at LEVEL_4, where no further level exists, so callers must check for
  // it.
  EXPECT_EQ(civilian.GetUpgradeConditions(), nullptr);
  EXPECT_EQ(civilian.UpgradeLevel(), ZombieUpgradeLevel::LEVEL_4);
  EXPECT_EQ(Slot(Characters::Civilian, 1), 4);
  // Each step on the way counts separately: 1 to 2, 2 to 3 and 3 to 4 give three events and three
  // banners, not one for the final level.
  EXPECT_EQ(*upgraded, 3);
  EXPECT_EQ(screens.banners.size(), 3u);
  EXPECT_FALSE(civilian.CheckUpgradeStatus(true));
  civilian.OnCharacterMissionSkipped(0);  // nothing at level 4
  EXPECT_EQ(*upgraded, 3);
}

// While the tutorial is unfinished, an unlock needs two things: the character is the one named in
// the acts object, and the named step has been passed. Bites are still counted meanwhile.
TEST_F(CharacterFlowTest, DuringTheTutorialOnlyTheChosenCharacterUnlocksAfterItsStep) {
  screens.tutorialCompleted = false;
  ActsDataObject acts;
  acts.tutorialZombieToUnlock = Characters::Grandma;
  acts.unlockNewZombieAfterThisStep = "EatGrandma";
  Start();
  // Three bites reach the Cop's count of 3, so only the tutorial rule holds the unlock back here.
  // With no acts object set, no character counts as chosen.
  Bite(Characters::Cop, 3);  // no player acts at all
  EXPECT_EQ(Record(Characters::Cop).UnlockStatus(), ZombieStatus::NOT_PURCHASED);
  screens.acts = &acts;
  Bite(Characters::Cop);         // not the chosen one
  Bite(Characters::Grandma, 2);  // chosen, but its step is not passed
  EXPECT_EQ(Record(Characters::Cop).UnlockStatus(), ZombieStatus::NOT_PURCHASED);
  EXPECT_EQ(Record(Characters::Grandma).UnlockStatus(), ZombieStatus::NOT_PURCHASED);
  EXPECT_EQ(Slot(Characters::Cop, 0), 1);
  EXPECT_TRUE(screens.banners.empty());
  // The eaten total stays at 3 + 1 = 4, while the unlock progress is held at 3 - 1 = 2. A blocked
  // character thus never shows a full count without being unlocked.
  stats->ResetWaveLimitStats();
  EXPECT_EQ(Record(Characters::Cop).UnlockProgress(), 2);  // one short of its count
  EXPECT_EQ(Ate(Characters::Cop), 4);
  // Passing the step unlocks nothing by itself in this case; the next bite is what evaluates the
  // rule again.
  screens.passed = {"EatGrandma"};
  Bite(Characters::Grandma);
  EXPECT_EQ(Record(Characters::Grandma).UnlockStatus(), ZombieStatus::AVAILABLE);
}

TEST_F(CharacterFlowTest, BuyingCountsOnceAndBuyingAgainOnlyEnables) {
  Start();
  int* copUpgraded = Listen("CopUpgraded");
  CharacterLifetimeFlowDataObject& cop = Record(Characters::Cop);
  // Buying fills the progress up to the count of 3 although nothing was eaten, so the remaining
  // count is 0 as well. It also raises the character's upgraded event once.
  cop.OnCharacterPurchased();
  EXPECT_EQ(cop.UnlockStatus(), ZombieStatus::AVAILABLE);
  EXPECT_EQ(cop.UnlockProgress(), 3);
  EXPECT_EQ(cop.GetUnlockRemaining(), 0);
  EXPECT_EQ(save->GetFloatSaveData("ZombiesUnlocked", -1), 1.0f);
  EXPECT_EQ(*copUpgraded, 1);
  // Level 3 is forced so that a second purchase that reset the level would show. The forced change
  // raises no upgraded event, as the counter still reads 1 at the end.
  cop.ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_3);
  cop.OnCharacterPurchased();  // a restore of a character already owned
  EXPECT_EQ(cop.UpgradeLevel(), ZombieUpgradeLevel::LEVEL_3);
  EXPECT_EQ(Slot(Characters::Cop, 1), 3);
  EXPECT_EQ(save->GetFloatSaveData("ZombiesUnlocked", -1), 1.0f);
  EXPECT_EQ(services.zombiesCollected, 1);
  EXPECT_EQ(*copUpgraded, 1);
}

// A cost is a percentage of the price for the next level, rounded up. Precision matters: 0.1f is
// slightly more than 0.1, so 0.1f * 250 kept in double is about 25.0000004 and would round up to
// 26. Rounded to float first, the product is exactly 25.
TEST_F(CharacterFlowTest, UpgradeCostsAreTheCeilingOfTheSinglePrecisionProduct) {
  Start();
  CharacterLifetimeFlowDataObject& civilian = Record(Characters::Civilian);
  EXPECT_EQ(civilian.GetUpgradeCost(0, -1), 25);  // 10 % of 250
  EXPECT_EQ(civilian.GetUpgradeCost(1, 1), 50);
  // An index past the end of the condition list costs 0 and is not an error.
  EXPECT_EQ(civilian.GetUpgradeCost(5, -1), 0);
  EXPECT_EQ(civilian.GetUpgradeCostString(0), "25");
  civilian.ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_2);
  EXPECT_EQ(civilian.GetUpgradeCost(0, -1), 33);  // 33 % of 100
  civilian.ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_4);
  EXPECT_EQ(civilian.GetUpgradeCost(0, -1), 0);
  // At the last level the string is empty, not "0", so a caller can tell "nothing to buy" from a
  // price.
  EXPECT_EQ(civilian.GetUpgradeCostString(0), "");
}

TEST_F(CharacterFlowTest, ACountOfZeroIsCompleteInsteadOfDividing) {
  Start();
  EXPECT_EQ(Record(Characters::Civilian).GetUnlockProgress(), 1.0f);
  EXPECT_FLOAT_EQ(Record(Characters::Cop).GetUnlockProgress(), 0.0f);
}

// Bad input: more conditions than slots (Swat), a condition without a percentage, an unknown
// statistic, negative costs and percentages: one line each at load, and that upgrade does nothing.
TEST_F(CharacterFlowTest, ConditionsThatCannotWorkAreRefusedAtLoad) {
  // The capture must exist before the records are installed, because the errors are written during
  // the load.
  engine::LogCapture log;
  // Law lists one percentage for level 2, so the Cop's second condition has no cost. Swat's three
  // conditions do not fit the two slots of level 2; a third would land in slot 4, which belongs to
  // level 3.
  InstallRecords(kMissions, R"({"records": [
      {"name": "Swat_Lifetime", "character": "Swat",
       "upgradeConditions_Level2": [{"mission": "Coins", "targetValue": 1}, {"mission": "Coins", "targetValue": 1},
                                    {"mission": "Coins", "targetValue": 1}]},
      {"name": "Cop_Lifetime", "character": "Cop",
       "upgradeConditions_Level2": [{"mission": "Coins"}, {"mission": "Coins"}]},
      {"name": "Navy_Lifetime", "character": "Navy",
       "upgradeConditions_Level2": [{"mission": "Dance", "type": "SINGLE_WAVE", "targetValue": 1}]},
      {"name": "Soldier_Lifetime", "character": "Soldier", "coinCost_lvl2": -5,
       "upgradeConditions_Level2": [{"mission": "Coins", "targetValue": 1}]},
      {"name": "Grandpa_Lifetime", "character": "Grandpa",
       "upgradeConditions_Level2": [{"mission": "Coins", "targetValue": 1}]},
      {"name": "Yoga_Lifetime", "character": "Yoga",
       "upgradeConditions_Level2": [{"mission": "Nowhere", "targetValue": 1}]}]})",
                 R"({"List": [{"name": "Law", "charactersInCollection": ["Swat_Lifetime", "Cop_Lifetime",
                      "Navy_Lifetime", "Soldier_Lifetime", "Yoga_Lifetime"], "costPercentLevel2": [10]},
                    {"name": "Old", "charactersInCollection": ["Grandpa_Lifetime"], "costPercentLevel2": [-10]}]})");
  for (const char* who :
       {"Swat_Lifetime: more conditions", "Cop_Lifetime: a condition towards level 2 has no cost",
        "Navy_Lifetime: mission Dance has no statistic", "Grandpa_Lifetime: a condition",
        "coinCost_lvl2: negative", "costPercentLevel2: negative", "Nowhere"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, who)) << who;
  Start();
  for (Characters c : {Characters::Swat, Characters::Cop, Characters::Navy, Characters::Soldier,
                       Characters::Grandpa, Characters::Yoga}) {
    CharacterLifetimeFlowDataObject& r = Record(c);
    // Each character is bought first, so the unchanged level below comes from the refused
    // conditions and not from a character that is still locked.
    r.OnCharacterPurchased();
    EXPECT_EQ(r.GetUpgradeConditions(), nullptr) << CharacterName(c);
    r.OnCharacterMissionSkipped(0);
    EXPECT_EQ(r.UpgradeLevel(), ZombieUpgradeLevel::LEVEL_1) << CharacterName(c);
    // Slots of 0 show that no mission was built or marked done, even after the skip call on a
    // missing list.
    for (int slot = 2; slot < 10; ++slot) EXPECT_EQ(Slot(c, slot), 0);
  }
}

TEST_F(CharacterFlowTest, TheShippedRecordsLoadWithoutAFaultAndCoverTheRoster) {
  engine::LogCapture log;
  // Installed after the capture is opened, so load errors are counted. Warnings are checked after
  // Start(), which also covers those written while the flow is set up.
  ProgressionRecords::Install(*engine::Resources::Json("character_missions"),
                              *engine::Resources::Json("character_lifetimes"),
                              *engine::Resources::Json("collections"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
  Start();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  // Walks the whole enum range, so a character added without a usable record or without a
  // collection fails here under its record name.
  for (int i = 0; i < kCharacterCount; ++i) {
    CharacterLifetimeFlowDataObject& r = Record(static_cast<Characters>(i));
    EXPECT_FALSE(r.upgradeRefused) << r.name;
    EXPECT_NE(r.Collection(), nullptr) << r.name;
  }
  EXPECT_EQ(Record(Characters::Civilian).GetUpgradeCost(0, -1), 25);
}

}  // namespace
}  // namespace shamble::progression_test

namespace shamble::progression_test {
namespace {

// A save and records written by hand: totals at the int limit and a huge target change nothing odd.
TEST_F(CharacterFlowTest, ExtremeSavedTotalsAndTargetsSaturateInsteadOfOverflowing) {
  InstallRecords(kMissions, R"({"records": [
      {"name": "Civilian_Lifetime", "character": "Civilian",
       "upgradeConditions_Level2": [{"mission": "Coins", "targetValue": 1e30}]},
      {"name": "Cop_Lifetime", "character": "Cop", "countForUnlock": 2147483647}]})",
                 R"({"List": [{"name": "All", "charactersInCollection": ["Civilian_Lifetime", "Cop_Lifetime"],
                    "costPercentLevel2": [2147483647]}]})");
  Start();
  // Written before the record is first read, since the progress is taken from the saved total. The
  // following bite would push the total past the int limit; it must stay there and still meet the
  // equally large count.
  save->SetSaveData("HUMANS_ATE_Cop", 2147483647);
  CharacterLifetimeFlowDataObject& cop = Record(Characters::Cop);
  cop.GetStatus();  // as read at start
  EXPECT_EQ(cop.UnlockProgress(), 2147483647);
  Bite(Characters::Cop);
  EXPECT_EQ(cop.UnlockStatus(), ZombieStatus::AVAILABLE);
  CharacterLifetimeFlowDataObject& civilian = Record(Characters::Civilian);
  stats->AddCharacterMissionsOnStartGame();
  ASSERT_EQ(stats->ActiveMissions().size(), 1u);
  CharacterMissionDataObject& coins = *stats->ActiveMissions()[0];
  // The target 1e30 does not fit an int and is clamped to 2147483647 when it is read.
  EXPECT_EQ(coins.GetMissionTargetValue(), 2147483647);
  // The first call already reaches the target; the second would overflow a plain int sum.
  stats->IncrementStat(IntStats::STAT_COLLECT_COINS, 2147483647);
  stats->IncrementStat(IntStats::STAT_COLLECT_COINS, 2147483647);
  EXPECT_EQ(coins.currentProgress, -1);  // reached the (saturated) target
  // Finishing the mission may have changed the level, so it is set back to make the query use
  // coinCost_lvl2. The price times 2147483647 % is about 4.6e16, which is clamped to the int
  // limit.
  civilian.ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_1);
  civilian.coinCost_lvl2 = 2147483647;
  EXPECT_EQ(civilian.GetUpgradeCost(0, -1), 2147483647);
}

}  // namespace
}  // namespace shamble::progression_test

namespace shamble::progression_test {
namespace {

// Records of the wrong shape are skipped or keep their defaults, with a line each; nothing throws.
TEST_F(CharacterFlowTest, MalformedRecordsAreSkippedWithoutThrowing) {
  engine::LogCapture log;
  InstallRecords(R"({"missions": [{"name": 5, "kind": "Infect"}, {"name": "X", "kind": ["Generic"]},
                                  {"name": "Y", "kind": "Generic", "targetValue": "ten", "intStat": "STAT_BOGUS"}]})",
                 R"({"records": [{"name": "Cop_Lifetime"}, {"name": "Grandma_Lifetime", "character": "Cop"},
                                 {"name": ["x"], "character": "Swat", "countForUnlock": 1.5,
                                  "upgradeConditions_Level2": [{"mission": 7}, 3]}]})",
                 R"({"name": 3, "List": [{"name": {}, "charactersInCollection": [1, "Swat_Lifetime"],
                                          "costPercentLevel2": "ten"}, 4]})");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cop_Lifetime.character"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "targetValue"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "intStat"));
  Start();
  // Grandma's record belongs to the Cop: neither character takes it.
  EXPECT_EQ(stats->ExtraInfo(Characters::Grandma), nullptr);
  EXPECT_EQ(stats->ExtraInfo(Characters::Cop), nullptr);
  // Biting must also work for characters without a record, as both the Cop and Grandma are here.
  Bite(Characters::Cop, 3);
  EXPECT_EQ(Slot(Characters::Grandma, 0), 1);
  // A saved character number outside the enum falls back to the Civilian.
  save->SetSaveData("CurrentZombie", 999);
  EXPECT_EQ(stats->GetCharacterAtIndex(0), Characters::Civilian);
}

}  // namespace
}  // namespace shamble::progression_test
