/*
 * Clones the fixture's mission templates, binds them to the Civilian with a target, a restriction
 * and a save slot, and checks their texts, statistic names, loading and completion. Progress comes
 * either straight through the clone or through the statistics manager, and is read back from the
 * clone, the Civilian's save list and the recorded banners. Tests call Start() first, so the save
 * list is registered before a clone loads its slot.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "foundation/localization/language_data.h"
#include "progression/missions/mission_kinds.h"
#include "tests/progression/progression_fixture.h"

namespace shamble::progression_test {
namespace {

class MissionsTest : public ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    // [1] is where the number goes. Just four keys exist here, so looking up T_SHIELD_PER_GAME
    // gives back the key itself.
    engine::Resources::PutText("english", R"({
      "T_INFECT_COPS": "INFECT [1] MORE COPS",
      "T_COINS_PER_GAME": "COLLECT [1] MORE COINS IN A RUN",
      "T_SHIELD": "SHIELDED [1] MORE SECONDS",
      "MISSION_INFECT_HUMANS_PER_GAME": "INFECT [1] MORE HUMANS IN A RUN"})");
    LanguageData::Initialize();
  }
  // The character names the save list and the slot is the index in it, so both are set before
  // LoadSaveData reads the stored progress. Slot 2 starts at 0 in the fixture's lists.
  std::unique_ptr<CharacterMissionDataObject> Clone(const char* name, float target,
                                                    CharacterMission_Type type, int slot = 2) {
    auto m = ProgressionRecords::Get().Template(name)->Clone();
    m->SetCharacterForMission(Characters::Civilian);
    m->SetTargetValueAndType(target, type, slot);
    m->LoadSaveData();
    return m;
  }
};

TEST_F(MissionsTest, TextsShowTheRemainderWithMoreOnlyWhileHalfDone) {
  Start();
  auto m = Clone("InfectCops", 50, CharacterMission_Type::NO_RESTRICTION);
  EXPECT_EQ(m->titleString, "INFECT 50 MORE COPS");
  EXPECT_EQ(m->notificationString, "INFECT 50 COPS");
  EXPECT_EQ(m->GetMissionDescriptiveText(), "INFECT 50 COPS");
  // 50 - 12 leaves 38, and with progress made the word MORE stays in the text.
  m->SetStatValue(12);
  EXPECT_EQ(m->GetMissionDescriptiveText(), "INFECT 38 MORE COPS");
  // -1 is the done mark, not a count: progress reads as full and the text returns to the whole
  // target.
  m->SetStatValue(-1);
  EXPECT_EQ(m->GetMissionDescriptiveText(), "INFECT 50 COPS");
  EXPECT_EQ(m->GetMissionProgress(), 1.0f);
  auto big = Clone("InfectCops", 5000, CharacterMission_Type::NO_RESTRICTION);
  big->SetStatValue(1000);
  EXPECT_EQ(big->GetMissionDescriptiveText(), "INFECT 4,000 MORE COPS");
}

TEST_F(MissionsTest, RestrictionsRenameTheStatisticAndTheTextKey) {
  Start();
  // A template already typed SINGLE_RUN keeps its statistic but still gets the suffixed key.
  auto already = Clone("RunCoins", 10, CharacterMission_Type::SINGLE_RUN);
  EXPECT_EQ(already->GetIntStat(), IntStats::STAT_COLLECT_COINS);
  EXPECT_EQ(already->titleID, "T_COINS_PER_GAME");
  // The Coins template has no restriction of its own, so SINGLE_WAVE moves it to the _PER_WAVE
  // statistic.
  auto renamed = Clone("Coins", 10, CharacterMission_Type::SINGLE_WAVE);
  EXPECT_EQ(renamed->GetIntStat(), IntStats::STAT_COLLECT_COINS_PER_WAVE);
  auto shield = Clone("Shield", 9, CharacterMission_Type::SINGLE_RUN);
  EXPECT_EQ(shield->GetFloatStat(), FloatStats::STAT_STAY_INVINCIBLE_PER_GAME);
  EXPECT_EQ(shield->titleString, "T_SHIELD_PER_GAME");  // the key itself: the table lacks it
  // Limbo ALL leaves bullets out; Pickup ALL is every pickup on the field, not None.
  auto limbo = Clone("Limbos", 3, CharacterMission_Type::SINGLE_RUN);
  auto& l = static_cast<LimboObstacleMissionDataObject&>(*limbo);
  EXPECT_EQ(l.targetLimboObstacles.size(), 3u);
  EXPECT_EQ(l.GetIntStat(), IntStats::STAT_LIMBO_PER_GAME);
  auto pickups = Clone("Pickups", 3, CharacterMission_Type::NO_RESTRICTION);
  auto& p = static_cast<PickupMissionDataObject&>(*pickups);
  EXPECT_EQ(p.targetPickups, (std::vector<PickupType>{PickupType::Coin, PickupType::Magnet,
                                                      PickupType::Shield, PickupType::Boombox}));
  // None raises the total of pickups but not the mission's progress, hence 1 for the mission and 2
  // overall.
  stats->GrabbedPowerup(PickupType::None);
  stats->GrabbedPowerup(PickupType::Boombox);
  EXPECT_EQ(p.GetIntProgress(), 1);
  EXPECT_EQ(stats->GetTotalNumberOfPickUps(), 2);
}

TEST_F(MissionsTest, APerRunMissionLoadsAtZeroUnlessDone) {
  Start();
  // Slot 2 holds partial progress and slot 3 the done mark. A SINGLE_RUN mission drops the 7 but
  // keeps the -1; an unrestricted one keeps the 7.
  save->SetListFieldSaveData("Civilian", 2, 7);
  save->SetListFieldSaveData("Civilian", 3, -1);
  auto run = Clone("InfectAll", 30, CharacterMission_Type::SINGLE_RUN, 2);
  EXPECT_EQ(run->titleID, "MISSION_INFECT_HUMANS_PER_GAME");
  EXPECT_EQ(run->currentProgress, 0);
  auto done = Clone("InfectAll", 30, CharacterMission_Type::SINGLE_RUN, 3);
  EXPECT_TRUE(done->IsComplete());
  auto kept = Clone("InfectAll", 30, CharacterMission_Type::NO_RESTRICTION, 2);
  EXPECT_EQ(kept->currentProgress, 7);
}

TEST_F(MissionsTest, CompletionMarksTheSlotAndQueuesTheBannerWithoutMore) {
  Start();
  auto m = Clone("InfectCops", 2, CharacterMission_Type::NO_RESTRICTION, 4);
  m->IncrementProgress(1.9f);  // truncated
  EXPECT_EQ(m->currentProgress, 1);
  EXPECT_FALSE(m->CheckIfComplete());
  EXPECT_FALSE(m->IsComplete_UI());
  m->IncrementProgress(1);
  EXPECT_TRUE(m->CheckIfComplete());
  // The done mark replaces the count in the save list, so a later load sees the mission as
  // complete.
  EXPECT_EQ(Slot(Characters::Civilian, 4), -1);
  ASSERT_EQ(screens.banners.size(), 1u);
  EXPECT_EQ(screens.banners[0].text, "INFECT 2 COPS");
  EXPECT_TRUE(m->CheckIfComplete());  // once
  EXPECT_EQ(screens.banners.size(), 1u);
}

TEST_F(MissionsTest, ATargetOfZeroIsCompleteAndAMissionWithoutAStatisticNeverIs) {
  Start();
  auto zero = Clone("InfectCops", 0, CharacterMission_Type::NO_RESTRICTION);
  EXPECT_EQ(zero->GetMissionProgress(), 1.0f);
  GenericMissionDataObject none;
  none.saveArrayIndex = 5;
  // Progress 0 against target 0 would pass a plain comparison; without a statistic the mission
  // stays open and slot 5 is not marked.
  none.targetValue = 0;
  EXPECT_FALSE(none.CheckIfComplete());
  EXPECT_EQ(Slot(Characters::Civilian, 5), 0);
}

}  // namespace
}  // namespace shamble::progression_test
