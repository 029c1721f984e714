// The zones' caps over virtual hours and days: views recorded in the save (and asked to be written),
// lists that survive a restart, the both-caps rule, a list longer than its cap, the table's rows.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/resources.h"
#include "engine/services/network_reachability.h"
#include "foundation/core/event_manager.h"
#include "tests/services/ads/ads_fixture.h"

namespace shamble {
namespace {

using Zone = AdZoneManager::Zone;
// Ticks are ten-millionths of a second: the tests below divide by 1e7 to get seconds for Wait and
// for messages.
constexpr std::int64_t kHour = AdZoneManager::kHourTicks;
constexpr std::int64_t kDay = AdZoneManager::kDayTicks;

// Row, list and time are all passed in, so this test needs no engine or save. A cap that is not
// set puts no limit on its window, and a view exactly as old as the window still counts: with
// hourlyCap 3, views aged one hour, 500 ticks and 400 ticks close the zone, and one tick more on
// the first opens it.
TEST(AdZoneRule, TheWindowsCountTheListInPlace) {
  Zone hourly, daily, both, none;
  hourly.hourlyCap = 3;
  daily.dailyCap = 2;
  both.hourlyCap = 2;
  both.dailyCap = 3;
  const std::int64_t now = 1000 * kDay;
  struct Case {
    const Zone* row;
    std::vector<std::int64_t> views;
    bool available;
  } cases[] = {
      {&hourly, {}, true},
      {&hourly, {now - 50, now - 40}, true},
      {&hourly, {now - 600, now - 500, now - 400}, false},
      {&hourly, {now - kHour, now - 500, now - 400}, false},  // exactly an hour old: still counts
      {&hourly, {now - kHour - 1, now - 500, now - 400}, true},
      {&daily, {now - kDay, now - 5}, false},
      {&daily, {now - kDay - 1, now - 5}, true},
      // Both caps: fewer than 2 in the hour and fewer than 3 in the day.
      {&both, {now - 2 * kHour, now - 30}, true},
      {&both, {now - 2 * kHour, now - 40, now - 30}, false},
      {&both, {now - 5 * kHour, now - 3 * kHour, now - 2 * kHour}, false},
      {&both, {now - kDay - 1, now - 3 * kHour, now - 2 * kHour}, true},
      {&none, {now, now, now, now}, true},
      // A list longer than its cap (an edited save) is judged by what lies in the window.
      {&hourly, {now - 9 * kHour, now - 8 * kHour, now - 7 * kHour, now - 6 * kHour, now - 10}, true},
      // Far-off and crafted times neither overflow nor open the cap.
      {&hourly, {INT64_MIN, INT64_MAX, INT64_MAX, INT64_MAX}, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Both sides become double before the subtraction, because INT64_MIN minus now would overflow
    // a signed 64-bit integer.
    for (auto v : c.views)
      shown += std::to_string((static_cast<double>(v) - static_cast<double>(now)) / 1e7) + "s ";
    EXPECT_EQ(AdZoneManager::Available(*c.row, c.views, now), c.available) << shown;
  }
}

class AdCaps : public test_support::AdsTest {
 protected:
  // The zone decides the payout, so PREMIUM shown through ShowCoinMinerAd still adds its 50 coins.
  // A capped zone asks for no video, and UntilAnswered then just runs its two closing frames.
  void Watch(AdZones zone) {
    AdMediationManager::ShowCoinMinerAd(zone);
    UntilAnswered();
  }
};

TEST_F(AdCaps, HourlyCapThreeRefusesAFourthUntilJustPastAnHourAfterTheFirst) {
  int checks = 0;
  // The callback holds a reference to the local counter, so it has to be removed before the test
  // returns. The removal passes the same owner and name with an empty lambda: those two identify
  // the listener.
  EventManager::StartListening("CheckAdAvailability", EventListener::Named(this, "check", [&] { ++checks; }));
  const int coins = Coins();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Zones().IsAdAvailable(AdZones::PREMIUM)) << i;
    Watch(AdZones::PREMIUM);
    EXPECT_EQ(DiskViews(AdZones::PREMIUM), i + 1) << "a recorded view is written at the end of its frame";
    Wait(200);  // three views within ten minutes
  }
  EXPECT_EQ(Coins(), coins + 150);
  EXPECT_EQ(checks, 3);
  const std::vector<std::int64_t> views = Views(AdZones::PREMIUM);
  ASSERT_EQ(views.size(), 3u);
  EXPECT_FALSE(Zones().IsAdAvailable(AdZones::PREMIUM));
  const int asked = ShowsAsked();
  Watch(AdZones::PREMIUM);
  EXPECT_EQ(ShowsAsked(), asked) << "a capped zone never reaches the network";
  EXPECT_EQ(Coins(), coins + 150);
  EXPECT_EQ(screens.Count("dialog NO_VIDEOS_AVAILABLE_TITLE/NO_VIDEOS_AVAILABLE_DESC below"), 1);
  // The cap holds over a restart (the lists are in the save file).
  Restart();
  EXPECT_EQ(Views(AdZones::PREMIUM), views);
  EXPECT_FALSE(Zones().IsAdAvailable(AdZones::PREMIUM));
  // Up to an hour after the first view it stays closed; a moment past, it opens.
  const std::int64_t toHour = views[0] + kHour - AdZoneManager::NowTicks();
  // Waiting to one second short of the hour and then two seconds more lands a second past it. The
  // remaining time is worked out after the restart because the restart's own frames move the clock
  // too.
  Wait(static_cast<double>(toHour) / 1e7 - 1.0);
  EXPECT_FALSE(Zones().IsAdAvailable(AdZones::PREMIUM));
  Wait(2.0);
  EXPECT_TRUE(Zones().IsAdAvailable(AdZones::PREMIUM));
  Watch(AdZones::PREMIUM);
  const std::vector<std::int64_t> after = Views(AdZones::PREMIUM);
  ASSERT_EQ(after.size(), 3u) << "the fourth view drops the first";
  // The list goes from v0, v1, v2 to v1, v2, new: the oldest leaves and the order stays oldest
  // first.
  EXPECT_EQ(after[0], views[1]);
  EXPECT_EQ(after[1], views[2]);
  EXPECT_EQ(Coins(), coins + 200);
  EventManager::StopListening("CheckAdAvailability", EventListener::Named(this, "check", [] {}));
}

TEST_F(AdCaps, EveryZoneWatchesUpToItsCapsAndOpensAgainADayLater) {
  for (const Zone& row : std::vector<Zone>(Zones().adZones)) {
    SCOPED_TRACE(row.key);
    ASSERT_TRUE(row.Capped()) << "every shipped zone has a cap";
    // The hourly cap first; past it, the hour runs out until the daily cap stops it too.
    int watched = 0;
    // Each round watches until the zone closes and then lets an hour pass. A zone still closed
    // after that is held by its daily cap, which ends the loop. One with an hourly cap of 3 and no
    // daily cap goes through 30 rounds and 90 views, within the limit of 100 below.
    for (int hour = 0; hour < 30 && Zones().IsAdAvailable(row.zone); ++hour) {
      while (Zones().IsAdAvailable(row.zone)) {
        // A payout through this callback also clears it, so it is set again before each view.
        Advertising::PostMinerAd = [](int) {};
        Watch(row.zone);
        ++watched;
        ASSERT_LE(watched, 100);
      }
      EXPECT_LE(Views(row.zone).size(), static_cast<std::size_t>(row.ListLimit()));
      // The extra second matters because a view exactly an hour old still counts.
      Wait(3601);
    }
    if (row.dailyCap > 0) {
      EXPECT_FALSE(Zones().IsAdAvailable(row.zone));
      EXPECT_EQ(Views(row.zone).size(), static_cast<std::size_t>(row.ListLimit()));
      // The daily cap reached within a day (or less); a day after its oldest view it opens again.
      Wait(86'401);
    }
    // This holds for zones with only an hourly cap too: their last round ended by waiting out the
    // hour.
    EXPECT_TRUE(Zones().IsAdAvailable(row.zone));
    EXPECT_GE(watched, std::max(row.hourlyCap, row.dailyCap));
  }
}

TEST_F(AdCaps, AListLongerThanItsCapIsTrimmedAtTheNextView) {
  const std::int64_t old = AdZoneManager::NowTicks() - 5 * kHour;
  Save().SetListSaveData("PREMIUM", std::make_shared<std::vector<std::int64_t>>(std::vector<std::int64_t>{
                                        old, old + 1, old + 2, old + 3, old + 4, old + 5}));
  ASSERT_TRUE(Zones().IsAdAvailable(AdZones::PREMIUM)) << "all of them out of the hour";
  Watch(AdZones::PREMIUM);
  const std::vector<std::int64_t> views = Views(AdZones::PREMIUM);
  // The new view makes seven entries and the cap of 3 drops the first four, leaving old + 4, old +
  // 5 and the new one.
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[0], old + 4);
  EXPECT_EQ(views[1], old + 5);
  EXPECT_GT(views[2], old + kHour);
}

TEST_F(AdCaps, AViewOfAZoneWithoutACapRecordsNothingYetTellsTheScreens) {
  // The row is changed by reference in the live table; with both caps at 0 the zone is uncapped.
  for (auto& row : Zones().adZones)
    if (row.zone == AdZones::PREMIUM) row.hourlyCap = row.dailyCap = 0;
  int checks = 0;
  EventManager::StartListening("CheckAdAvailability", EventListener::Named(this, "check", [&] { ++checks; }));
  for (int i = 0; i < 5; ++i) Watch(AdZones::PREMIUM);
  EXPECT_TRUE(Views(AdZones::PREMIUM).empty());
  EXPECT_EQ(checks, 5);
  EventManager::StopListening("CheckAdAvailability", EventListener::Named(this, "check", [] {}));
}

TEST_F(AdCaps, TheTableHasARowPerZoneButGrindWithTheTypesItsCallersExpect) {
  const std::pair<AdZones, const char*> expected[] = {
      {AdZones::PREMIUM, "Currency"},
      {AdZones::PREMIUM_RESULTS, "Currency"},
      {AdZones::SAVE_ME, "Life_Saver"},
      {AdZones::COIN_MINER_1, "CoinMiner"},
      {AdZones::COIN_MINER_2, "CoinMiner"},
      {AdZones::COIN_MINER_3, "CoinMiner"},
      {AdZones::COIN_MINER_TIMER_DECREASE, "CoinMiner"},
      {AdZones::GIVEAWAY_COINS, "Giveaway"},
      {AdZones::GIVEAWAY_BRAINS, "Giveaway"},
      {AdZones::SKIP_UPGRADE, "Skip Upgrade"},
  };
  for (const auto& [zone, type] : expected) {
    ASSERT_NE(Zones().GetRewardTypeForZone(zone), nullptr) << AdZoneName(zone);
    EXPECT_EQ(*Zones().GetRewardTypeForZone(zone), type);
    EXPECT_NE(Zones().FindZoneID(zone), nullptr);
    EXPECT_TRUE(Views(zone).empty()) << "a fresh install starts with an empty list";
  }
  // A zone without a row answers with null or 0 rather than failing, so callers must check the
  // pointers.
  EXPECT_EQ(Zones().FindZone(AdZones::GRIND), nullptr);
  EXPECT_EQ(Zones().GetRewardAmountForZone(AdZones::GRIND), 0);
  EXPECT_EQ(Zones().GetRewardTypeForZone(AdZones::GRIND), nullptr);
  EXPECT_TRUE(Zones().UseAdZoneRewards());
}

TEST_F(AdCaps, BadRowsAreRefusedOneByOne) {
  engine::Resources::PutText("ad_zones", R"({"adZones": [
      {"zone": "PREMIUM", "AndroidIdentifier": "a", "hourlyCap": 3, "rewardAmount": 5, "rewardType": "Currency"},
      {"zone": "NOT_A_ZONE", "AndroidIdentifier": "b", "hourlyCap": 3},
      {"zone": "SAVE_ME", "AndroidIdentifier": "c", "hourlyCap": 2000000000},
      {"zone": "GIVEAWAY_COINS", "AndroidIdentifier": "d", "rewardAmount": -5},
      7, {"zone": "SKIP_UPGRADE", "AndroidIdentifier": "e", "dailyCap": 4}]})");
  engine::LogCapture log;
  // LoadTable writes into the vector and flag handed to it, which lets the test read the accepted
  // rows directly.
  std::vector<Zone> rows;
  bool useRewards = false;
  AdZoneManager::LoadTable(rows, useRewards);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].zone, AdZones::PREMIUM);
  EXPECT_EQ(rows[1].zone, AdZones::SKIP_UPGRADE);
  EXPECT_FALSE(useRewards) << "absent: kept as given";
  // Four entries are bad: the unknown zone, the cap of 2000000000, the reward of -5 and the bare
  // 7. They are logged as errors, while the valid rows before and after them are kept in order.
  EXPECT_GE(log.Count(engine::LogLevel::Error), 4);
}

TEST_F(AdCaps, PreloadsGoOutOnWifiOnly) {
  for (auto reach : {engine::NetworkReachability::ReachableViaLocalAreaNetwork,
                     engine::NetworkReachability::ReachableViaCarrierDataNetwork,
                     engine::NetworkReachability::NotReachable}) {
    engine::AdScript s = Script();
    s.reachability = reach;
    SetScript(s);
    // Cleared before the restart so that only the new start's calls are counted. Restart runs ten
    // frames, which gives the session time to open and the preloads time to go out.
    Sdk()->ClearCalls();
    Restart();
    int preloads = 0;
    // With position 0, rfind can match only at the start, so this is a prefix test that adds 1 per
    // preload.
    for (const auto& c : Sdk()->Calls()) preloads += c.rfind("PreloadAd(", 0) == 0;
    const bool wifi = reach == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_EQ(preloads, wifi ? static_cast<int>(Zones().adZones.size()) : 0) << static_cast<int>(reach);
    if (wifi) {
      EXPECT_EQ(Sdk()->Calls()[1], "PreloadAd(vz_premium)") << "in table order, after the session";
    }
  }
}

}  // namespace
}  // namespace shamble
