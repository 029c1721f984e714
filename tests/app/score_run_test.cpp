// A fed run in the assembled game: the score keeper adds the run's coins to the saved balance once, at
// the run's end, by exactly the coins its end-of-run line logs, and keeps the best score; a second run
// adds its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "progression/score/score_manager.h"
#include "tests/app/game_boot.h"
#include "tests/app/run_game_captured.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// Plays runs of the game inside the test process and compares what their end-of-run log lines say
// with what the save holds afterwards. FedRun plays once and parses the log into RunOver values;
// Save starts the game again just to print the save as JSON. Both pass the fixture's one data
// directory, which is how the second run finds the first one's balance.
struct RunOver {
  int score = 0, coins = 0, added = 0;
};

class ScoreRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrintToStderr(false);
    test_support::WriteSavePastTheTutorial();
  }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Paths::SetDataDir("");
    ScoreManager::ResetStatics();
  }
  // One fed run; its end-of-run lines.
  std::vector<RunOver> FedRun() {
    ScoreManager::ResetStatics();  // a new process
    engine::LogCapture log;
    // EXPECT, as gtest's ASSERT macros can't be used in a function that returns a value; after a
    // failed run the log is still parsed.
    EXPECT_EQ(test_support::RunGameCaptured(
                  {"--headless", "--play", "--seconds", "60", "--seed", "7", "--input",
                   std::string(SHAMBLE_ASSET_DIR) + "/input/coin_pickups.txt", "--data-dir", dir.string()}),
              0);
    std::vector<RunOver> runs;
    // A line "Run over: score 120, coins 7 (7 added to "Coins")" gives {120, 7, 7}; other wording
    // matches nothing and leaves the result empty.
    const std::regex line(R"(Run over: score (\d+), coins (\d+) \((\d+) added to "Coins"\))");
    for (const engine::LogLine& l : log.lines()) {
      std::smatch m;
      if (std::regex_search(l.text, m, line))
        runs.push_back({std::stoi(m[1].str()), std::stoi(m[2].str()), std::stoi(m[3].str())});
    }
    return runs;
  }
  nlohmann::json Save() {
    std::string out;
    EXPECT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out), 0);
    // Throws on output that isn't valid JSON, which fails the test.
    return nlohmann::json::parse(out);
  }

  engine::test_support::TempDataDir dir{"shamble-score-run"};
};

TEST_F(ScoreRunTest, EachFedRunAddsExactlyItsLoggedCoinsOnceAndKeepsTheBestScore) {
  const std::vector<RunOver> first = FedRun();
  // ASSERT, because first[0] is read below.
  ASSERT_EQ(first.size(), 1u) << "the feed ends its run once, at a wall";
  EXPECT_GT(first[0].coins, 0) << "the feed picks up coins";
  EXPECT_EQ(first[0].added, first[0].coins);
  nlohmann::json save = Save();
  // Compares the whole balance, so the prepared save has to start at zero coins.
  EXPECT_EQ(save["Coins"], first[0].added);
  EXPECT_EQ(save["HighScore"], first[0].score);
  EXPECT_EQ(save["HighCoins"], first[0].coins);
  EXPECT_EQ(save["MatchesPlayed"], 1) << "a save past the tutorial counts its runs there";
  EXPECT_EQ(save["TutorialMatchesPlayed"], 0);

  const std::vector<RunOver> second = FedRun();
  ASSERT_EQ(second.size(), 1u);
  save = Save();
  // With 7 coins in each run this expects 14; adding the first run's again would give 21.
  EXPECT_EQ(save["Coins"], first[0].added + second[0].added);
  EXPECT_EQ(save["HighScore"], std::max(first[0].score, second[0].score));
}

}  // namespace
}  // namespace shamble
