// `shamble --headless --play --seconds S --input FILE --seed N` twice from fresh data folders: the same
// log and the same final state hash; a different moment of the run gives a different hash.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/util/math_helpers.h"
#include "tests/app/run_game_captured.h"
#include "tests/support/offline_http.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

struct RunResult {
  int exitCode = -1;
  std::string hash;
  std::string log;  // every line but the server time's, whose answer comes on the network's clock
};

RunResult Play(const std::string& seconds, const std::string& input, const std::string& seed) {
  engine::test_support::TempDataDir data{"shamble-det"};
  const std::string cmd = std::string("'") + SHAMBLE_BINARY + "' --headless --play --seconds " + seconds +
                          " --input '" + input + "' --seed " + seed + " --data-dir '" + data.string() +
                          "' 2>&1";
  RunResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  std::string out;
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
  const int rc = ::pclose(p);
  r.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("State hash: ", 0) == 0) r.hash = line.substr(12);
    if (line.find("Server time") != std::string::npos) continue;
    // The data folder's own name differs from run to run.
    for (auto at = line.find(data.string()); at != std::string::npos; at = line.find(data.string()))
      line.replace(at, data.string().size(), "<data>");
    r.log += line + "\n";
  }
  return r;
}

class HeadlessDeterminism : public ::testing::Test {
 protected:
  void SetUp() override {
    input = (std::filesystem::temp_directory_path() / ("shamble-det-input-" + std::to_string(::getpid())))
                .string();
    // Arrow swipes, a finger's swipe and taps, spread over the run.
    std::ofstream(input) << "t=3.5 key left\n"
                            "t=4.5 down 540 900\nt=4.6 move 540 1200\nt=4.7 up\n"
                            "t=5.5 key down\nt=6 down 300 300\nt=6.1 up\nt=7 key right\n";
  }
  void TearDown() override { std::filesystem::remove(input); }
  std::string input;
};

TEST_F(HeadlessDeterminism, TheSameSeedAndInputGiveTheSameLogAndStateHash) {
  const RunResult a = Play("12", input, "4242"), b = Play("12", input, "4242");
  ASSERT_EQ(a.exitCode, 0) << a.log;
  ASSERT_EQ(b.exitCode, 0) << b.log;
  ASSERT_EQ(a.hash.size(), 16u) << a.log;
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.log, b.log);
  EXPECT_NE(a.log.find("Screen: Intro -> HUD"), std::string::npos) << a.log;
}

TEST_F(HeadlessDeterminism, TheHashFollowsTheWorld) {
  // Before the run starts (the splash still shows) and after: the head makes the difference.
  const RunResult early = Play("1", input, "4242"), late = Play("12", input, "4242");
  ASSERT_EQ(early.exitCode, 0);
  ASSERT_EQ(late.exitCode, 0);
  EXPECT_NE(early.hash, late.hash);
}

// --seed reaches both of the game's generators: the shuffling one draws the same after two runs.
TEST(HeadlessSeed, TheSeedRestartsTheShufflingGeneratorToo) {
  engine::test_support::OfflineHttp http;
  engine::Log::SetPrintToStderr(false);
  auto drawsAfterARun = [] {
    engine::test_support::TempDataDir data{"shamble-seed"};
    EXPECT_EQ(test_support::RunGameCaptured(
                  {"--headless", "--frames", "2", "--seed", "77", "--data-dir", data.string()}),
              0);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(MathHelpers::Next(1000000));
    return draws;
  };
  const std::vector<int> a = drawsAfterARun();
  MathHelpers::Next(1000000);  // the generator moves on between the runs
  EXPECT_EQ(drawsAfterARun(), a);
  engine::Log::SetPrintToStderr(true);
  engine::Engine::Reset();
}

}  // namespace
}  // namespace shamble
