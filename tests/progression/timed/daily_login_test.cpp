// The daily login on the trusted time: the first offer's run rule, days 1 to 7 then 1 again, each paid
// once with the day and the anchor saved at the press, the anchor in whole days, the permission
// question, and nothing without the server's time or with a bad prize table.
#include "progression/daily/daily_login_manager.h"
#include "tests/progression/timed/timed_rewards_fixture.h"

namespace shamble::timed_test {
namespace {

class DailyLoginTest : public TimedRewardsTest {
 protected:
  void Pass() { EventManager::TriggerEvent("CheckForDailyLogin"); }
  // What the dialog does: collect the ready day, then close.
  void CollectAndClose() {
    // The day is read before collecting, since CollectDay saves the collected day. The popup
    // double stays open until its flag is cleared by hand, so that comes before the closing
    // callback.
    const int day = DailyLoginManager::GetCurrentDay();
    DailyLoginManager::CollectDay(day, Prize(day));
    popups.popupOpen = false;
    DailyLoginManager::OnDailyLoginRewardCollected();
  }
  // Days count from 1 and the table from 0, so a ready day of at least 1 is needed.
  int Prize(int day) const { return DailyLoginManager::LoginData()->dailyLoginPrizes[day - 1].amount; }
  int Coins() const { return save->GetIntSaveData("Coins", -1); }
};

TEST_F(DailyLoginTest, TheFirstLaunchOffersAfterFourDeclinedRunsThenDaysOneToSevenAndOneAgain) {
  Boot();
  const int* offers = Listen("CheckForSalesOffer");
  Pass();
  EXPECT_EQ(popups.dailyDialogs, 0) << "first launch, no run declined yet";
  EXPECT_EQ(*offers, 1);
  for (int i = 0; i < 4; ++i) DailyLoginManager::IncrementRunCount();
  Pass();
  ASSERT_EQ(popups.dailyDialogs, 1);
  std::int64_t anchor = 0;
  // Ticks includes the epoch offset; subtracting Ticks(0) leaves a plain duration that can be
  // compared with differences of saved times.
  const std::int64_t oneDay = Ticks(kDay) - Ticks(0);
  int expected = 0;
  for (int day = 1; day <= 8; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    // The Pass at the end of the previous round has already opened this day's dialog, so the
    // dialog count equals the loop's day.
    ASSERT_EQ(popups.dailyDialogs, day);
    const int wanted = day == 8 ? 1 : day;
    EXPECT_EQ(DailyLoginManager::GetCurrentDay(), wanted);
    expected += Prize(wanted);
    CollectAndClose();
    EXPECT_EQ(Coins(), expected);
    EXPECT_EQ(save->GetIntSaveData("DL_DayCollected", -1), wanted);
    // The anchor keeps the first closing's time of day.
    const std::int64_t saved = save->GetLongSaveData("DL_LastCollectedTime", 0);
    if (day == 1) anchor = saved;
    // Each round really lasts more than 24 hours and a minute, so by day 8 the closing is over
    // seven minutes later in the day, yet the difference must be exactly 7 days.
    EXPECT_EQ(saved - anchor, (day - 1) * oneDay);
    // Later the same day: not due.
    Away(6 * 3600);
    Pass();
    EXPECT_EQ(popups.dailyDialogs, day);
    // With the 6 hours above this makes 24 hours and a minute, just past due.
    Away(18 * 3600 + 60);
    Pass();
  }
  // The first closing and after days 2, 4 and 6 (and 1 again after 7: not asked).
  EXPECT_EQ(popups.Asked(1), 4);
}

TEST_F(DailyLoginTest, ASecondLaunchOffersAtOnceButNotAfterADeclinedRun) {
  Boot();
  save->SetSaveData("SessionCount", 2);
  DailyLoginManager::IncrementRunCount();
  Pass();
  EXPECT_EQ(popups.dailyDialogs, 0);
  // The reset drops the declined run, which is held in memory, so the same session count now gets
  // the offer at once.
  engine::Engine::Reset();
  Boot();
  save->SetSaveData("SessionCount", 2);
  Pass();
  EXPECT_EQ(popups.dailyDialogs, 1);
}

TEST_F(DailyLoginTest, MissedDaysOfferTheNextDayAndMoveTheAnchorInWholeDays) {
  Boot();
  for (int i = 0; i < 4; ++i) DailyLoginManager::IncrementRunCount();
  Pass();
  CollectAndClose();
  const std::int64_t anchor = save->GetLongSaveData("DL_LastCollectedTime", 0);
  // Three whole days and 6 hours pass: the offer is day 2, not day 4, and the anchor moves by 3
  // days while the 6 hours are dropped.
  Away(3 * kDay + 6 * 3600);
  Pass();
  ASSERT_EQ(popups.dailyDialogs, 2);
  EXPECT_EQ(DailyLoginManager::GetCurrentDay(), 2);
  CollectAndClose();
  EXPECT_EQ(save->GetLongSaveData("DL_LastCollectedTime", 0), anchor + 3 * (Ticks(kDay) - Ticks(0)));
}

TEST_F(DailyLoginTest, WithoutTheServerTimeTheChainWaitsAndTheLogSaysSo) {
  // This is set before Boot, which is told not to wait, because waiting for an answer that can't
  // come would fail the test.
  unreachable = true;
  Boot(false);
  // A second session would get the offer at once, so the missing time is what holds the dialog
  // back.
  save->SetSaveData("SessionCount", 2);
  const int* offers = Listen("CheckForSalesOffer");
  engine::LogCapture log;
  Pass();
  EXPECT_EQ(popups.dailyDialogs, 0);
  EXPECT_EQ(*offers, 0) << "the chain ends without passing on";
  EXPECT_TRUE(log.Contains("The daily login waits for the server time"));
  DailyLoginManager::CollectDay(1, 100);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(DailyLoginTest, APrizeTableThatIsNotSevenOrPaysLessThanNothingGivesNoDailyLogin) {
  const char* bad[] = {
      R"({"dailyLoginPrizes": [{"amount": 1}, {"amount": 1}, {"amount": 1}, {"amount": 1}, {"amount": 1},
                               {"amount": 1}]})",
      R"({"dailyLoginPrizes": [{"amount": 1}, {"amount": 1}, {"amount": -5}, {"amount": 1}, {"amount": 1},
                               {"amount": 1}, {"amount": 1}]})",
      R"({"dailyLoginPrizes": "seven"})",
      R"([1, 2, 3])",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    const DailyLoginDataObject table =
        DailyLoginDataObject::FromJson(nlohmann::ordered_json::parse(text), "crafted");
    EXPECT_FALSE(table.valid);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
  // The bad table is put in place before Boot so that the manager reads it. Unlike a missing
  // server time, it lets the chain go on to the sales offer.
  engine::Resources::PutText("daily_login", bad[0]);
  Boot();
  save->SetSaveData("SessionCount", 2);
  const int* offers = Listen("CheckForSalesOffer");
  Pass();
  EXPECT_EQ(popups.dailyDialogs, 0);
  EXPECT_EQ(*offers, 1);
}

TEST_F(DailyLoginTest, AnAnchorInTheFutureIsBroughtBackToNow) {
  Boot();
  save->SetBoolSaveData("DL_Triggered", true);
  save->SetLongSaveData("DL_LastCollectedTime", NowTicks() + Ticks(30 * kDay) - Ticks(0));
  // The countdown is already held to one day before Pass corrects the saved anchor.
  EXPECT_LE(DailyLoginManager::GetTimeRemaining(), 86400);
  engine::LogCapture log;
  Pass();
  EXPECT_TRUE(log.Contains("brought back"));
  // One second of slack covers the clock moving on between the correction and this reading.
  EXPECT_LE(save->GetLongSaveData("DL_LastCollectedTime", 0), NowTicks() + DateTime::SavedTicksPerSecond);
  EXPECT_EQ(popups.dailyDialogs, 0) << "a day from now, not thirty";
}

}  // namespace
}  // namespace shamble::timed_test
