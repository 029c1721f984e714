// The humans' look-ahead in the assembled game with its checking switch on: every look-ahead casts,
// and over the README's scripted run (three seeds) not one cast the quick test would have spared
// sees a zombie or a panicking human, while most casts are spared and threats are seen; the run
// still ends on the README's hash.
#include <gtest/gtest.h>

#include <string>

#include "field/humans/look_ahead.h"
#include "tests/app/run_game_captured.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

struct Checked {
  int exitCode = -1;
  std::string out;
  LookAheadCounts counts;
};

Checked PlayChecked(const char* seed) {
  engine::test_support::TempDataDir data{"shamble-look-ahead"};
  LookAhead::checking = true;
  LookAhead::counts = {};
  Checked r;
  std::string err;
  r.exitCode = test_support::RunGameCaptured(
      {"--headless", "--play", "--seconds", "180", "--seed", seed, "--input",
       SHAMBLE_ASSET_DIR "/input/loop_with_continues.txt", "--data-dir", data.string()},
      &r.out, &err);
  r.out += err;
  LookAhead::checking = false;
  r.counts = LookAhead::counts;
  return r;
}

TEST(LookAheadInGame, NoSparedCastWouldHaveSeenAThreatOverTheScriptedRuns) {
  for (const char* seed : {"3", "5", "8"}) {
    SCOPED_TRACE(seed);
    const Checked run = PlayChecked(seed);
    ASSERT_EQ(run.exitCode, 0);
    const LookAheadCounts& c = run.counts;
    EXPECT_EQ(c.wrong, 0);
    EXPECT_GT(c.spared, 1000) << "the quick test must spare casts in play";
    EXPECT_GT(c.cast, 100);
    EXPECT_GT(c.threatSeen, 0) << "the run must have humans seeing zombies";
    if (std::string(seed) == "3") {
      EXPECT_NE(run.out.find("State hash: 402df61017b88334"), std::string::npos);
    }
    std::printf("seed %s: %lld spared, %lld cast, %lld saw a threat; lists %lld / %lld\n", seed,
                static_cast<long long>(c.spared), static_cast<long long>(c.cast),
                static_cast<long long>(c.threatSeen), static_cast<long long>(c.mostZombies),
                static_cast<long long>(c.mostPanicking));
  }
}

}  // namespace
}  // namespace shamble
