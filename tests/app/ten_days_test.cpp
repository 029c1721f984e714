// The game as a player meets it across launches and days: from an empty data folder, one fresh
// `shamble --headless --play --seed N --input DAY_FILE --data-dir DIR` per virtual day to the tenth,
// against the test's loopback time server (through its copy of the assets), then `--print-save`.
// The session before them is the tutorial's, written in-process as a save past the tutorial.
// Each day's launch collects the daily login's prize from its dialog; the save is compared with what
// the days must give: one more session, the prize of the day (days 1 to 7, then 1 to 3 again, from the
// authored prizes) in "DL_DayCollected" and once in "Coins"; each launch saw its day's date.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/paths.h"
#include "tests/app/game_boot.h"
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

// The daily login's authored prizes in coins, day 1 first.
std::vector<int> DailyPrizes() {
  std::ifstream in(std::string(SHAMBLE_ASSET_DIR) + "/daily_login.json");
  const nlohmann::json record = nlohmann::json::parse(in);
  std::vector<int> out;
  for (const auto& p : record.at("dailyLoginPrizes"))
    out.push_back(p.at("prize") == "COINS" ? p.at("amount").get<int>() : 0);
  return out;
}

TEST(TenDays, OneLaunchPerVirtualDayCollectsTheDailyPrizeAndCarriesTheMetaGameForward) {
  GameLaunches game{"shamble-ten-days"};
  // The first session, played through the tutorial, is written in-process: a save past the tutorial.
  engine::Paths::SetDataDir(game.Data().string());
  test_support::WriteSavePastTheTutorial();
  engine::Paths::SetDataDir(game.root().string());
  const std::string collect =
      "t=4 tap /UICanvas/NotchPosition/PopUpContainer/DailyLoginDialog(Clone)/Dialog_Box/Collect_Button\n";
  const std::string dayFeed = game.Feed("day.txt", collect);
  const std::vector<int> prizes = DailyPrizes();
  ASSERT_EQ(prizes.size(), 7u);
  int coins = 0;
  {
    const nlohmann::json save = game.Save();
    ASSERT_TRUE(save.is_object());
    coins = save.value("Coins", -1);
  }
  for (int day = 0; day < 10; ++day) {
    SCOPED_TRACE("day " + std::to_string(day + 1));
    // An hour later each day, so that a full day has passed since the last prize was taken.
    game.SetDay(day, day * 3600);
    const Launch l = game.Play(7, dayFeed, 8);
    ASSERT_EQ(l.exitCode, 0) << l.out;
    EXPECT_TRUE(l.Has("Server time received: " + GameLaunches::HttpDate(game.now()))) << l.out;
    EXPECT_EQ(l.metaHash.size(), 16u);
    const int loginDay = day % 7 + 1;
    coins += prizes[loginDay - 1] + RunsOf(l).added;
    const nlohmann::json save = game.Save();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("SessionCount", -1), day + 2);
    EXPECT_EQ(save.value("TutorialIndex", 0), -1);
    EXPECT_EQ(save.value("DL_DayCollected", -1), loginDay);
    EXPECT_EQ(save.value("Coins", -1), coins);
  }
}

}  // namespace
}  // namespace shamble
