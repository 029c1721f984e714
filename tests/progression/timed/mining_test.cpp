// The coin miner on the trusted time: the exact payouts, a video's hunt started, finished and
// collected, the weekly permission question, the time-left text, and no change at all without the
// server's time; a watched video is kept in the save until it can be applied.
#include "progression/miner/miner_watch.h"
#include "progression/miner/mining_data_object.h"
#include "tests/progression/timed/timed_rewards_fixture.h"

namespace shamble::timed_test {
namespace {

class MiningTest : public TimedRewardsTest {
 protected:
  MiningDataObject& Miner() { return MiningDataObject::Get(); }
  // Ten characters owned, five of them hunting at level 1.
  void TenOwnedFiveHunting() {
    for (int i = 0; i < 10; ++i) {
      const Characters c = static_cast<Characters>(i);
      roster->Vars(c)->enabled = true;
      // Field 0 holds the status, where 2 means owned, and field 1 the level.
      save->SetListFieldSaveData(CharacterName(c), 0, 2);
      save->SetListFieldSaveData(CharacterName(c), 1, 1);
    }
    // Six owned characters are handed in, but the miner keeps five, as the payout test checks.
    Miner().SetCharacters(
        {Characters(0), Characters(1), Characters(2), Characters(3), Characters(4), Characters(5)});
  }
  // The default of -1 tells a missing key from 0, which is the saved value when no hunt runs.
  std::int64_t Finish() const { return save->GetLongSaveData("BiteMinerFinishTime", -1); }
  int Coins() const { return save->GetIntSaveData("Coins", -1); }
};

TEST_F(MiningTest, PayoutsAreExactInSinglePrecisionWithHalvesToEven) {
  Boot();
  TenOwnedFiveHunting();
  EXPECT_EQ(Miner().GetCharacters().size(), 5u);
  // The hunters add 3125 in 30 minutes, so 1562.5 in 15; with the base of 200 that is 1762.5, and
  // the half goes to the even 1762. At 241 minutes the base is 2000 instead of 1000: about 25104.2
  // + 2000 gives 27104.
  const struct { int minutes, payout; } cases[] = {{15, 1762}, {30, 4125}, {240, 26000}, {241, 27104}};
  for (const auto& c : cases) EXPECT_EQ(Miner().GetMiningAmount(c.minutes), c.payout) << c.minutes;
  Miner().SetCharacters({});
  EXPECT_EQ(Miner().GetMiningAmount(30), 1000) << "no hunter: the base alone";
  EXPECT_EQ(Miner().GetMiningAmount(15), 200);
  EXPECT_EQ(Miner().GetMiningAmount(500), 2000);
}

TEST_F(MiningTest, AScriptedVideosThirtyMinuteHuntPaysOnceAndAsksForPermissionWeekly) {
  Boot();
  TenOwnedFiveHunting();
  EXPECT_TRUE(Miner().IsIdle());
  // Recording only stores the reward; the hunt starts when the watch picks it up in the next
  // frame, so the checks need that frame first.
  MiningDataObject::RecordVideoReward(AdZones::COIN_MINER_1, 30);
  engine::Engine::Frame(1.0 / 60);  // the watch applies it
  ASSERT_TRUE(Miner().IsMining());
  EXPECT_FALSE(MiningDataObject::HasPendingVideo());
  EXPECT_EQ(Miner().GetMinedAmout(), 4125);
  EXPECT_EQ(popups.Asked(3), 1);
  EXPECT_EQ(services.Count("MiningStarted Minutes=30"), 1);
  InFocus(29 * 60.0);
  EXPECT_TRUE(Miner().IsMining());
  // 29 minutes and 65 seconds make 30:05, just past the end of the hunt.
  InFocus(65.0);
  EXPECT_TRUE(Miner().IsFinished());
  EXPECT_TRUE(Miner().Collect(false));
  EXPECT_FALSE(Miner().Collect(false)) << "paid once";
  EXPECT_EQ(Coins(), 4125);
  EXPECT_EQ(Finish(), 0);
  EXPECT_TRUE(Miner().IsIdle());
  EXPECT_EQ(services.Count("MiningCollected amount=4125"), 1);
  // A second hunt within the week asks nothing; one a week later asks again.
  EXPECT_TRUE(Miner().StartMining(15));
  InFocus(16 * 60.0);
  EXPECT_TRUE(Miner().Collect(false));
  EXPECT_EQ(popups.Asked(3), 1);
  Away(7.0 * kDay);
  EXPECT_TRUE(Miner().StartMining(15));
  EXPECT_EQ(popups.Asked(3), 2);
}

TEST_F(MiningTest, WithoutTheServerTimeTheMinerIsIdleAndRefusesEveryChange) {
  Boot();
  // A hunt is started while the time is known, so the idle state below comes from the lost time
  // and not from an empty miner.
  EXPECT_TRUE(Miner().StartMining(30));
  unreachable = true;
  // Regaining focus makes the game ask for the time again, and until an answer comes the old one
  // no longer counts. The server must therefore be out of reach before this.
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  engine::Engine::RunSeconds(3);
  ASSERT_FALSE(TimeManager::Instance()->HasReceivedServerTime());
  const std::string before = save->GetSaveText();
  engine::LogCapture log;
  EXPECT_TRUE(Miner().IsIdle());
  EXPECT_FALSE(Miner().CanMine());
  EXPECT_FALSE(Miner().StartMining(30));
  EXPECT_FALSE(Miner().StartTutorialMining());
  EXPECT_FALSE(Miner().DecreaseMiningTimer(60));
  EXPECT_FALSE(Miner().Collect(false));
  EXPECT_FALSE(Miner().ForceFinish());
  Miner().SetCharacters({Characters::Civilian});
  // One warning for each of the six refused changes, SetCharacters included; the two queries,
  // IsIdle and CanMine, log nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6);
  EXPECT_EQ(save->GetSaveText(), before);
}

TEST_F(MiningTest, AVideoWatchedWhileTheTimeIsOutIsKeptThenActsByItsZone) {
  Boot();
  TenOwnedFiveHunting();
  EXPECT_TRUE(Miner().StartMining(120));
  const std::int64_t finish = Finish();
  const int amount = Miner().GetMinedAmout();
  // The video takes focus; the answer is late.
  unreachable = true;
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  MiningDataObject::RecordVideoReward(AdZones::COIN_MINER_1, 30);
  engine::Engine::RunSeconds(5);
  EXPECT_TRUE(MiningDataObject::HasPendingVideo()) << "kept until the time is in";
  EXPECT_EQ(Finish(), finish);
  unreachable = false;
  // Coming back with the server in reach brings the time in, and the next frame lets the watch use
  // up the kept video.
  Away(1);
  engine::Engine::Frame(1.0 / 60);
  EXPECT_FALSE(MiningDataObject::HasPendingVideo());
  EXPECT_EQ(Finish(), finish) << "a length video never overwrites a running hunt";
  EXPECT_EQ(Miner().GetMinedAmout(), amount);
  // The shorten zone shortens by its own amount.
  MiningDataObject::RecordVideoReward(AdZones::COIN_MINER_TIMER_DECREASE, 999);
  // The recorded 999 is ignored: the zone's own 60 minutes are taken off, which is the 3600
  // seconds checked below.
  engine::Engine::Frame(1.0 / 60);
  EXPECT_EQ(Finish(), finish - Ticks(3600) + Ticks(0));
  // Shortened past its end: collected.
  MiningDataObject::RecordVideoReward(AdZones::COIN_MINER_TIMER_DECREASE, 60);
  // The second hour uses up the rest of the 120 minutes, so the watch collects the hunt itself and
  // pays the full amount fixed at its start.
  engine::Engine::Frame(1.0 / 60);
  EXPECT_TRUE(Miner().IsIdle());
  EXPECT_EQ(Coins(), amount);
}

TEST_F(MiningTest, AKeptVideoSurvivesARestart) {
  Boot();
  // The video played while the time server went out of reach; the game is then killed.
  unreachable = true;
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  MiningDataObject::RecordVideoReward(AdZones::COIN_MINER_2, 120);
  engine::Engine::RunSeconds(1);
  // The reset stands for the killed game: what was in memory is gone, so the video can only come
  // back from the save.
  engine::Engine::Reset();
  unreachable = false;
  Boot();
  engine::Engine::Frame(1.0 / 60);
  EXPECT_TRUE(MiningDataObject::Get().IsMining());
  // The zone's 120 minutes are 7200 seconds, saved as a duration without the epoch offset.
  EXPECT_EQ(save->GetLongSaveData("BiteMinerDuration", 0), Ticks(7200) - Ticks(0));
}

TEST_F(MiningTest, AHuntSavedToEndTooLateIsBroughtBack) {
  Boot();
  save->SetLongSaveData("BiteMinerFinishTime", NowTicks() + Ticks(90 * kDay) - Ticks(0));
  engine::LogCapture log;
  Away(1);
  engine::Engine::Frame(1.0 / 60);
  EXPECT_TRUE(log.Contains("brought back"));
  // The end may lie at most the longest hunt from now, with 5 seconds of slack for the time that
  // passes during the test.
  EXPECT_LE(Finish(), NowTicks() + Ticks(Miner().longestHuntMinutes * 60 + 5) - Ticks(0));
}

TEST_F(MiningTest, TheTimeLeftTextDropsDaysAndTheSmallestPart) {
  engine::Resources::PutText("english", R"({"TREASURE_HUNT_TIMER": "[1]h [2]m [3]s"})");
  Boot();
  // The limit is raised to two days so that the 25-hour case is not cut back as too late.
  Miner().longestHuntMinutes = 2 * 1440;
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {{3 * 3600 + 20 * 60 + 5, "3h 20m"}, {20 * 60 + 5, "20m 5s"}, {5, "5s"}, {25 * 3600, "1h 0m"}};
  for (const auto& c : cases) {
    save->SetLongSaveData("BiteMinerFinishTime", 0);
    save->SetLongSaveData("BiteMinerFinishTime", NowTicks() + Ticks(c.seconds) - Ticks(0) + 5'000'000);
    // At most two parts are shown: 3h 20m 5s loses its seconds, and 25 hours lose the whole day
    // and read as 1h 0m.
    EXPECT_EQ(Miner().GetTimeRemainingString(), c.text) << c.seconds;
  }
}

TEST_F(MiningTest, TheTutorialHuntPaysItsAmountWithoutAnalytics) {
  Boot();
  EXPECT_TRUE(Miner().StartTutorialMining());
  EXPECT_FALSE(Miner().CanDecreaseTimer());
  InFocus(Miner().tutorialMiningTime + 1.0);
  EXPECT_TRUE(Miner().Collect(false));
  EXPECT_EQ(Coins(), Miner().tutorialMinedAmount);
  // Both events of a video hunt, MiningStarted and MiningCollected, begin with this word, and the
  // tutorial hunt must send neither.
  EXPECT_EQ(services.Count("Mining"), 0);
}

}  // namespace
}  // namespace shamble::timed_test
