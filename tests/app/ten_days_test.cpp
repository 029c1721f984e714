// The game as a player meets it across launches and days: from an empty data folder, one fresh
// `shamble --headless --play --seed N --input DAY_FILE --data-dir DIR` per virtual day to the tenth,
// against the test's loopback time server (through its copy of the assets), then `--print-save`.
// Each day's save is compared with what the day's own runs must give: one more session, the runs'
// coins in "Coins" once, the best score kept, every run counted; each launch saw its day's date. On
// the first day the store is opened from the header after the runs and the small coin pack bought
// through the simulated store: its coins once, its transaction granted and consumed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/game_launches.h"

namespace shamble {
namespace {

using test_support::GameLaunches;
using test_support::Launch;

struct DayRuns {
  int runs = 0, added = 0, best = 0;
};

DayRuns RunsOf(const Launch& l) {
  static const std::regex over(R"re(Run over: score (\d+), coins (\d+) \((\d+) added to "Coins"\))re");
  DayRuns d;
  for (auto it = std::sregex_iterator(l.out.begin(), l.out.end(), over); it != std::sregex_iterator(); ++it) {
    ++d.runs;
    d.best = std::max(d.best, std::stoi((*it)[1]));
    d.added += std::stoi((*it)[3]);
  }
  return d;
}

// The small coin pack's coins, as the purchasables record gives them.
int SmallPackCoins() {
  std::ifstream in(std::string(SHAMBLE_ASSET_DIR) + "/purchasables.json");
  const nlohmann::json record = nlohmann::json::parse(in);
  for (const auto& p : record.at("Items"))
    if (p.at("ID") == "CoinsSmall") {
      int coins = 0;
      for (const auto& r : p.at("Rewards"))
        if (r.at("Type") == 0) coins += r.at("Quantity").get<int>();
      return coins;
    }
  return -1;
}

TEST(TenDays, OneLaunchPerVirtualDayCarriesTheMetaGameForwardAsTheRunsAndDaysRequire) {
  GameLaunches game{"shamble-ten-days"};
  const std::string feed = std::string(SHAMBLE_ASSET_DIR) + "/input/two_runs.txt";
  std::ostringstream firstDay;
  firstDay << std::ifstream(feed).rdbuf()
           << "t=81 tap /UICanvas/NotchPosition/Header/CoinsContainer/Total Coins Container/StoreButton\n"
              "t=83 tap /UICanvas/NotchPosition/PopUpContainer/Store(Clone)/Dialog_Box/ScrollView/Content/"
              "CoinsSmall/Image/cost_button\n";
  const std::string firstFeed = game.Feed("first_day.txt", firstDay.str());
  const int pack = SmallPackCoins();
  ASSERT_GT(pack, 0);
  int coins = 0, best = 0, runs = 0;
  for (int day = 0; day < 10; ++day) {
    SCOPED_TRACE("day " + std::to_string(day + 1));
    game.SetDay(day);
    const Launch l = day == 0 ? game.Play(7, firstFeed, 100) : game.Play(7, feed, 120);
    ASSERT_EQ(l.exitCode, 0) << l.out;
    EXPECT_TRUE(l.Has("Server time received: " + GameLaunches::HttpDate(game.now()))) << l.out;
    EXPECT_EQ(l.metaHash.size(), 16u);
    const DayRuns d = RunsOf(l);
    EXPECT_EQ(d.runs, 2) << "the feed plays two runs a day";
    coins += d.added + (day == 0 ? pack : 0);
    best = std::max(best, d.best);
    runs += d.runs;
    const nlohmann::json save = game.Save();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("SessionCount", -1), day + 1);
    EXPECT_EQ(save.value("Coins", -1), coins);
    EXPECT_EQ(save.value("HighScore", -1), best);
    EXPECT_EQ(save.value("MatchesPlayed", 0) + save.value("TutorialMatchesPlayed", 0), runs);
    // The pack's one transaction, granted once and never again on later days.
    ASSERT_TRUE(save.contains("GrantedTransactions"));
    EXPECT_EQ(save["GrantedTransactions"].size(), 1u);
  }
}

}  // namespace
}  // namespace shamble
