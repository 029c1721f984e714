// A headless run's quit tears the game down without asking for a manager the quit has already
// ended: the components that stop listening as they go say nothing about the event bus. Runs that end
// on the main screen, on the collection after two runs, and the README's scripted run in mid-play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "tests/app/run_game_captured.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

struct QuitCase {
  const char* name;
  std::vector<std::string> args;  // --data-dir is added
};

class HeadlessQuit : public ::testing::TestWithParam<QuitCase> {
 protected:
  void SetUp() override { engine::Log::SetPrintToStderr(false); }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Paths::SetDataDir("");
  }
  engine::test_support::TempDataDir dir{"shamble-headless-quit"};
};

TEST_P(HeadlessQuit, LogsNoManagerAskedForAfterTheQuit) {
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--data-dir", dir.string()});
  engine::LogCapture log;
  std::string out;
  ASSERT_EQ(test_support::RunGameCaptured(args, &out), 0);
  EXPECT_NE(out.find("State hash: "), std::string::npos) << out;
  int asked = 0;
  for (const engine::LogLine& l : log.lines())
    if (l.text.find("already destroyed on application quit") != std::string::npos) ++asked;
  EXPECT_EQ(asked, 0);
}

const std::string kInput = std::string(SHAMBLE_ASSET_DIR) + "/input/";

INSTANTIATE_TEST_SUITE_P(Runs, HeadlessQuit,
                         ::testing::Values(QuitCase{"OnTheMainScreen", {"--headless", "--seconds", "10"}},
                                           QuitCase{"OnTheCollectionAfterTwoRuns",
                                                    {"--headless", "--play", "--seconds", "50", "--seed", "7",
                                                     "--input", kInput + "two_runs.txt"}},
                                           QuitCase{"InTheReadmeScriptedRun",
                                                    {"--headless", "--play", "--seconds", "180", "--seed",
                                                     "3", "--input", kInput + "loop_with_continues.txt"}}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace shamble
