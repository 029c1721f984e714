/*
 * Drives the manager through bites, wave ends, game over, continue, restart and focus loss, and
 * checks what reaches the save, the missions, the banners and the analytics. A bite first raises
 * counts in memory; wave ends, a player death, a restart and a focus loss then bring them into the
 * saved totals, and the tests check that no bite lands there twice. Missions follow the selected
 * character's level, so a test that needs another level forces it after Start and before
 * AddCharacterMissionsOnStartGame.
 */
#include "progression/stats/stats_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "foundation/core/game_broadcasts.h"
#include "progression/missions/character_mission_data_object.h"
#include "tests/progression/progression_fixture.h"

namespace shamble::progression_test {
namespace {

using StatsManagerTest = ProgressionTest;

TEST_F(StatsManagerTest, RegistersCollectionsThenOneBiteCountPerCharacterAndReadsTheRecords) {
  Start();
  // A missing list becomes an empty vector, so the comparison fails with a message instead of
  // dereferencing null.
  EXPECT_EQ(save->GetListSaveData("Beach_STATS", nullptr) ? *save->GetListSaveData("Beach_STATS", nullptr)
                                                          : std::vector<std::int32_t>{},
            (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(Ate(Characters::NudistFemale), 0);
  EXPECT_EQ(Record(Characters::Civilian).UnlockStatus(), ZombieStatus::AVAILABLE);
  EXPECT_EQ(Record(Characters::Cop).UnlockStatus(), ZombieStatus::NOT_PURCHASED);
  // The roster asks the collections for its bonuses.
  EXPECT_EQ(stats->Roster()->CollectionSetList(), stats->Collections());
}

TEST_F(StatsManagerTest, BitesUnlockAtTheCountOnceAndTheFlushesAddThemOnce) {
  Start();
  Bite(Characters::Cop, 2);
  EXPECT_EQ(Record(Characters::Cop).UnlockStatus(), ZombieStatus::NOT_PURCHASED);
  Bite(Characters::Cop);  // the third reaches the count
  // This fourth bite comes after the unlock: it still counts as eaten, but a second unlock would
  // show below as an extra banner or analytics event.
  Bite(Characters::Cop);
  EXPECT_EQ(Record(Characters::Cop).UnlockStatus(), ZombieStatus::AVAILABLE);
  EXPECT_EQ(Record(Characters::Cop).UpgradeLevel(), ZombieUpgradeLevel::LEVEL_1);
  EXPECT_EQ(Slot(Characters::Cop, 0), 2);
  EXPECT_EQ(save->GetFloatSaveData("ZombiesUnlocked", -1), 1.0f);
  EXPECT_EQ(services.zombiesCollected, 1);
  EXPECT_EQ(services.Count("ZombieUnlocked ID=Cop"), 1);
  ASSERT_EQ(screens.banners.size(), 1u);
  EXPECT_EQ(screens.banners[0].character, Characters::Cop);
  EXPECT_TRUE(screens.banners[0].asHuman);
  EXPECT_EQ(stats->GetStatusChangedList(), std::vector<Characters>{Characters::Cop});

  // The flush moves the four bites into the saved total and sets the running count to zero, so the
  // repeated call has nothing left to add.
  stats->ResetWaveLimitStats();
  EXPECT_EQ(Ate(Characters::Cop), 4);
  EXPECT_EQ(stats->GetTotalNumberOfHumansEaten(), 0);
  stats->ResetWaveLimitStats();  // a second flush in the same frame adds nothing
  EXPECT_EQ(Ate(Characters::Cop), 4);
  // The unlock took the three bites it was made of; the total is read from the save at the next start.
  EXPECT_EQ(Record(Characters::Cop).UnlockProgress(), 3);
}

TEST_F(StatsManagerTest, ABiteOfADisabledKindChangesNothing) {
  Start();
  // Three bites unlock Cop above; here even the count in memory stays 0, so the flush has nothing
  // to write for Alien.
  Bite(Characters::Alien, 3);  // Alien is not enabled in the roster
  EXPECT_EQ(stats->GetNumberOfHumansEaten(Characters::Alien), 0);
  EXPECT_EQ(Record(Characters::Alien).UnlockStatus(), ZombieStatus::NOT_PURCHASED);
  stats->ResetGameRunLimitStats();
  EXPECT_EQ(Ate(Characters::Alien), 0);
}

// The whole run of the selected Civilian: waves, a game over, a continue, the restart.
TEST_F(StatsManagerTest, ARunKeepsPerRunProgressAcrossTheContinueAndCountsEachBiteOnce) {
  Start();
  stats->AddCharacterMissionsOnStartGame();
  ASSERT_EQ(stats->ActiveMissions().size(), 2u);
  // Both references are read until after the restart, so the manager must keep these mission
  // objects alive and reset them in place.
  CharacterMissionDataObject& perRun = *stats->ActiveMissions()[0];  // infect 50 in one run
  CharacterMissionDataObject& clean = *stats->ActiveMissions()[1];   // survive 5 waves without a bite
  EXPECT_EQ(perRun.GetIntStat(), IntStats::STAT_INFECT_HUMANS_PER_GAME);
  EXPECT_EQ(perRun.titleID, "MISSION_INFECT_HUMANS_PER_GAME");
  EXPECT_EQ(clean.GetIntStat(), IntStats::STAT_SURVIVED_WAVES_WITHOUT_INFECTING);

  Bite(Characters::Civilian, 2);
  Bite(Characters::Cop);
  EXPECT_EQ(perRun.GetIntProgress(), 3);
  // A wave end judges the no-bite mission and also flushes the wave's bites, which brings the
  // saved Civilian total to 2.
  stats->SurviveWavesTriggered();  // wave 1 had bites
  EXPECT_EQ(clean.GetIntProgress(), 0);
  EXPECT_EQ(perRun.GetIntProgress(), 3);
  EXPECT_EQ(Ate(Characters::Civilian), 2);
  stats->SurviveWavesTriggered();  // wave 2: no bite
  EXPECT_EQ(clean.GetIntProgress(), 1);
  EXPECT_EQ(Slot(Characters::Civilian, 3), 1);

  Bite(Characters::Civilian, 4);
  // The death writes 2 + 4 = 6 but leaves the count in memory at 4, so a continued run goes on
  // from it.
  GameBroadcasts::onPlayerDeath.Invoke();  // game over: the save gets what came since the last write
  EXPECT_EQ(Ate(Characters::Civilian), 6);
  EXPECT_EQ(perRun.GetIntProgress(), 7);  // nothing reset
  EXPECT_EQ(stats->GetNumberOfHumansEaten(Characters::Civilian), 4);

  // The save must go from 6 to 7 here, not to 11: a write adds just the bites that came since the
  // write before.
  Bite(Characters::Civilian);  // continued
  GameBroadcasts::onPlayerDeath.Invoke();
  EXPECT_EQ(Ate(Characters::Civilian), 7);
  EXPECT_EQ(perRun.GetIntProgress(), 8);

  GameBroadcasts::onRestartGame.Invoke();
  EXPECT_EQ(Ate(Characters::Civilian), 7);  // the flushes add only what no write added
  // The restart clears the per-run mission in memory and in its save slot, while the clean-wave
  // mission keeps its 1 across runs.
  EXPECT_EQ(perRun.GetIntProgress(), 0);
  EXPECT_EQ(Slot(Characters::Civilian, 2), 0);
  EXPECT_EQ(clean.GetIntProgress(), 1);
  EXPECT_TRUE(save->shouldSave());
}

TEST_F(StatsManagerTest, FocusLossPutsTheRunsCountsInTheFileBeforeItIsWritten) {
  Start();
  stats->AddCharacterMissionsOnStartGame();
  Bite(Characters::Grandma);
  engine::Engine::Frame(1.0 / 60);
  engine::Engine::SetFocus(false);
  std::string text = save->GetSaveText();
  EXPECT_NE(text.find("\"HUMANS_ATE_Grandma\": 1"), std::string::npos) << text.substr(0, 400);
  engine::Engine::SetFocus(true);
  // The focus loss has already written this bite, so a flush that added it again would give 2.
  stats->ResetGameRunLimitStats();
  EXPECT_EQ(Ate(Characters::Grandma), 1);
}

TEST_F(StatsManagerTest, StatisticEventsReachOnlyIncompleteMissionsOfTheirStatistic) {
  Start();
  // The level decides which missions are made, so it is forced before they are added.
  Record(Characters::Civilian).ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_2);
  stats->AddCharacterMissionsOnStartGame();
  ASSERT_EQ(stats->ActiveMissions().size(), 3u);
  CharacterMissionDataObject& waves = *stats->ActiveMissions()[0];
  CharacterMissionDataObject& coins = *stats->ActiveMissions()[1];
  CharacterMissionDataObject& limbos = *stats->ActiveMissions()[2];
  stats->IncrementStat(IntStats::STAT_COLLECT_COINS, 60);
  stats->IncrementStat(IntStats::STAT_HUMANS_DANCE, 5);
  EXPECT_EQ(coins.GetIntProgress(), 60);
  stats->IncrementStat(IntStats::STAT_COLLECT_COINS, 40);
  EXPECT_TRUE(coins.IsComplete());
  EXPECT_EQ(Slot(Characters::Civilian, 5), -1);
  stats->IncrementStat(IntStats::STAT_COLLECT_COINS, 40);  // done: untouched
  // -1 marks a finished mission, in memory and in its save slot; adding the 40 coins to it would
  // give 39.
  EXPECT_EQ(coins.currentProgress, -1);
  ASSERT_FALSE(screens.banners.empty());
  EXPECT_FALSE(screens.banners.back().asHuman);

  // Limbos count from the counters; a bullet is not one of ALL.
  stats->DoLimbo(LimboType::Bullet);
  stats->DoLimbo(LimboType::LimboBar);
  // Had the bullet counted, progress would already be 2 and the mission complete before the net.
  EXPECT_EQ(limbos.GetIntProgress(), 1);
  stats->DoLimbo(LimboType::VolleyballNet);
  EXPECT_TRUE(limbos.IsComplete());

  // A single-wave mission restarts at each wave.
  stats->SurviveWavesTriggered();
  EXPECT_EQ(waves.GetIntProgress(), 0);
}

TEST_F(StatsManagerTest, TheSelectedCharacterAtLevel4HasNoMissions) {
  Start();
  Record(Characters::Civilian).ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_4);
  stats->AddCharacterMissionsOnStartGame();
  EXPECT_TRUE(stats->ActiveMissions().empty());
  stats->IncrementStat(IntStats::STAT_COLLECT_COINS, 100);
  EXPECT_TRUE(screens.banners.empty());
}

TEST_F(StatsManagerTest, TheStatusChangedListFallsBackToTheSelectedCharacter) {
  Start();
  save->SetSaveData("CurrentZombie", static_cast<int>(Characters::Grandma));
  Bite(Characters::Grandma, 3);
  EXPECT_EQ(stats->GetStatusChangedCharacterCount(), 1);
  EXPECT_EQ(stats->GetCharacterAtIndex(0), Characters::Grandma);
  // Index 5 lies past the one-entry list and, like index 0 after the clearing, yields the
  // character saved under CurrentZombie.
  EXPECT_EQ(stats->GetCharacterAtIndex(5), Characters::Grandma);
  stats->ClearStatusChangedHumans();
  EXPECT_EQ(stats->GetCharacterAtIndex(0), Characters::Grandma);
}

}  // namespace
}  // namespace shamble::progression_test

namespace shamble::progression_test {
namespace {

TEST_F(StatsManagerTest, AManagerMadeAfterTheSaveLoadedSaysSoAndStillReadsTheRecords) {
  engine::LogCapture log;
  // The save manager has to come first for the warning to apply, and the log capture must be open
  // before the stats manager is made.
  save = SaveManager::Instance();
  stats = StatsManager::Instance();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "created after the save was loaded"));
  ASSERT_NE(stats->ExtraInfo(Characters::Civilian), nullptr);
  EXPECT_EQ(stats->ExtraInfo(Characters::Civilian)->UnlockStatus(), ZombieStatus::AVAILABLE);
}

TEST_F(StatsManagerTest, NothingNewAsksForNoWrite) {
  Start();
  engine::Engine::Frame(1.0 / 60);
  // The flag must be down before the call, or the last check could not tell whether
  // WriteRunProgress raised it.
  ASSERT_FALSE(save->shouldSave());
  stats->WriteRunProgress();  // no bite, no mission
  EXPECT_FALSE(save->shouldSave());
}

}  // namespace
}  // namespace shamble::progression_test
