// The README's scripted run, `shamble --headless --play --seconds 180 --seed 3 --input
// assets/input/loop_with_continues.txt` on a fresh data folder: it plays what the README says it plays
// (the first run's tutorial, the continue tutorial's paid continue, then runs revived by a video and
// ended through the results and the collection), every tap lands, and it ends on the README's hash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// The `State hash:` the README gives for this run; the benchmarks compare builds on it.
constexpr const char* kReadmeStateHash = "402df61017b88334";

struct Played {
  int exitCode = -1;
  std::string log;
};

Played PlayTheReadmeRun() {
  engine::test_support::TempDataDir data{"shamble-scripted-loop"};
  const std::string cmd = std::string("'") + SHAMBLE_BINARY +
                          "' --headless --play --seconds 180 --seed 3 --input '" SHAMBLE_ASSET_DIR
                          "/input/loop_with_continues.txt' --data-dir '" +
                          data.string() + "' 2>&1";
  Played r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) r.log += buf.data();
  const int rc = ::pclose(p);
  r.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}

int Count(const std::string& log, const std::string& what) {
  int n = 0;
  for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + what.size())) ++n;
  return n;
}

TEST(ReadmeScriptedRun, PlaysTheTutorialThenRunsWithContinuesAndEndsOnTheReadmeHash) {
  const Played run = PlayTheReadmeRun();
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string& log = run.log;
  // What a fresh folder shows first: the first run's tutorial, then the continue tutorial.
  EXPECT_EQ(Count(log, "Tutorial \"FirstMatch\" done"), 1) << log;
  EXPECT_EQ(Count(log, "Tutorial \"Revive\" done; every tutorial is done"), 1) << log;
  // Then the loop: seven deaths, three continues (the tutorial's paid one and two videos), each run
  // ended through NO THANKS, the results and the collection into the next.
  EXPECT_EQ(Count(log, "Player's line: the head died"), 7) << log;
  EXPECT_EQ(Count(log, "Screen: GameOver -> HUD"), 3) << log;
  EXPECT_EQ(Count(log, "Screen: GameOver -> PostMatch"), 3) << log;
  EXPECT_EQ(Count(log, "Screen: ZombieCollection -> Intro"), 4) << log;
  EXPECT_EQ(Count(log, "Screen: Intro -> HUD"), 5) << log;
  // No tap of the feed misses its button, and no continue falls short of coins.
  EXPECT_EQ(Count(log, "Input feed:"), 0) << log;
  EXPECT_EQ(Count(log, "too few coins"), 0) << log;
  EXPECT_NE(log.find(std::string("State hash: ") + kReadmeStateHash), std::string::npos) << log;
}

}  // namespace
}  // namespace shamble
