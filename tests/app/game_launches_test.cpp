// Fresh games, one process per launch, on one data folder against the test's loopback time server:
// the meta-game hash printed beside the state hash is the same for two runs of one seed, input and
// day, and follows the meta-game; launches on later virtual days carry the save forward and see the
// server's date.
#include "tests/app/game_launches.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace shamble {
namespace {

using test_support::GameLaunches;
using test_support::Launch;

// The coins a launch's runs added, from the score keeper's "Run over" lines.
int CoinsAdded(const Launch& l) {
  static const std::regex added(R"re(\((\d+) added to "Coins"\))re");
  int sum = 0;
  for (auto it = std::sregex_iterator(l.out.begin(), l.out.end(), added); it != std::sregex_iterator(); ++it)
    sum += std::stoi((*it)[1]);
  return sum;
}

constexpr const char* kSteer =
    "t=5.61 key right\nt=7.60 key down\nt=9.28 key right\nt=11.48 key up\nt=13.17 key left\n"
    "t=14.37 key up\nt=15.34 key left\nt=16.43 key down\n";

TEST(GameLaunches, TwoRunsOfOneSeedInputAndDayGiveTheSameMetaHash) {
  GameLaunches a{"shamble-launch-a"}, b{"shamble-launch-b"};
  const Launch ra = a.Play(3, a.Feed("steer.txt", kSteer), 40);
  const Launch rb = b.Play(3, b.Feed("steer.txt", kSteer), 40);
  ASSERT_EQ(ra.exitCode, 0) << ra.out;
  ASSERT_EQ(rb.exitCode, 0) << rb.out;
  ASSERT_EQ(ra.metaHash.size(), 16u) << ra.out;
  // The loopback server's date reached the game in both, at the same frame.
  const std::string received = "Server time received: " + GameLaunches::HttpDate(a.now());
  EXPECT_TRUE(ra.Has(received)) << ra.out;
  EXPECT_TRUE(rb.Has(received)) << rb.out;
  EXPECT_GT(a.server().requests(), 0);
  EXPECT_EQ(ra.metaHash, rb.metaHash);
  EXPECT_EQ(ra.stateHash, rb.stateHash);

  // Another launch on the same folder moves the meta-game (one more session at least).
  const Launch again = a.Play(3, a.Feed("steer.txt", kSteer), 40);
  ASSERT_EQ(again.exitCode, 0) << again.out;
  EXPECT_NE(again.metaHash, ra.metaHash);
}

TEST(GameLaunches, EachLaunchOnTheFolderIsAFreshGameThatCarriesTheSaveAcrossDays) {
  GameLaunches game{"shamble-launch-days"};
  const std::string feed = game.Feed("steer.txt", kSteer);
  int coins = 0;
  for (int day = 0; day < 3; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    game.SetDay(day);
    const Launch l = game.Play(10 + day, feed, 40);
    ASSERT_EQ(l.exitCode, 0) << l.out;
    EXPECT_TRUE(l.Has("Server time received: " + GameLaunches::HttpDate(game.now()))) << l.out;
    coins += CoinsAdded(l);
    const nlohmann::json save = game.Save();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("SessionCount", -1), day + 1);
    EXPECT_EQ(save.value("Coins", -1), coins);
  }
}

}  // namespace
}  // namespace shamble
