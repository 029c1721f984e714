// `shamble --headless --play --seconds 50 --seed 7 --input assets/input/two_runs.txt`: the feed taps
// NO THANKS, the results' CONTINUE and the collection's PARTY (play) through the hit test, the log
// shows every screen change in order, and `--print-save` then holds both runs' coins once in "Coins"
// and the better score as "HighScore".
#include <gtest/gtest.h>

#include <algorithm>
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

// Plays the game inside the test process, rebuilds from the captured log what the save should
// hold, then compares that with a second call that prints the save from the same data directory.
// The log's totals and the save are thus two separate accounts of the same runs. Because both
// calls share this process, the fixture puts the engine, the HTTP transport, the data path and the
// score statics back afterwards.
class TwoRunsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetPrintToStderr(false); }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Paths::SetDataDir("");
    ScoreManager::ResetStatics();
  }
  engine::test_support::TempDataDir dir{"shamble-two-runs"};
};

TEST_F(TwoRunsTest, TheFeedTapsThroughBothRunsAndTheSaveHoldsTheirCoinsOnceAndTheBetterScore) {
  test_support::WriteSavePastTheTutorial();
  ScoreManager::ResetStatics();
  engine::LogCapture log;
  ASSERT_EQ(test_support::RunGameCaptured({"--headless", "--play", "--seconds", "50", "--seed", "7",
                                           "--input", std::string(SHAMBLE_ASSET_DIR) + "/input/two_runs.txt",
                                           "--data-dir", dir.string()}),
            0);
  std::vector<std::string> changes;
  int added = 0, best = 0, runs = 0;
  // In a line such as `Run over: score 120, coins 7 (7 added to "Coins")`, group 1 is 120, group 2
  // the 7 coins of the run and group 3 the 7 that were added.
  const std::regex over(R"(Run over: score (\d+), coins (\d+) \((\d+) added to "Coins"\))");
  for (const engine::LogLine& l : log.lines()) {
    if (l.text.rfind("Screen: ", 0) == 0) changes.push_back(l.text);
    std::smatch m;
    if (std::regex_search(l.text, m, over)) {
      ++runs;
      // Scores keep the maximum while coins are summed: runs of 120 and 90 points with 7 and 4
      // coins give best 120 and added 11.
      best = std::max(best, std::stoi(m[1].str()));
      added += std::stoi(m[3].str());
      EXPECT_EQ(m[2].str(), m[3].str()) << "a run's coins are added whole";
    }
  }
  // The whole list is compared, so an extra, missing or swapped change fails too. The second run
  // starts from the collection and does not pass through MainScreen again.
  EXPECT_EQ(changes, (std::vector<std::string>{
                         "Screen: none -> MainScreen", "Screen: MainScreen -> Intro", "Screen: Intro -> HUD",
                         "Screen: HUD -> GameOver", "Screen: GameOver -> PostMatch",
                         "Screen: PostMatch -> ZombieCollection", "Screen: ZombieCollection -> Intro",
                         "Screen: Intro -> HUD", "Screen: HUD -> GameOver", "Screen: GameOver -> PostMatch",
                         "Screen: PostMatch -> ZombieCollection"}));
  ASSERT_EQ(runs, 2);
  // With a sum of zero, coins saved twice would look the same as coins saved once.
  EXPECT_GT(added, 0) << "the first run's steer picks up coins";
  std::string out;
  ASSERT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out), 0);
  const nlohmann::json save = nlohmann::json::parse(out);
  EXPECT_EQ(save["Coins"], added);
  EXPECT_EQ(save["HighScore"], best);
}

}  // namespace
}  // namespace shamble
