// The first run on a fresh folder, played by the executable with a feed: the welcome, the guided
// swipes and the tap, the free run to the wall; the analytics file then holds the tutorial's
// progress and the run's summary, and the save has moved on to the next tutorial. A save with coins
// skips the tutorial.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_boot.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

std::string Shamble(const std::string& args) {
  std::string cmd = "'";
  cmd.append(SHAMBLE_BINARY).append("' ").append(args).append(" 2>/dev/null");
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    ::pclose(p);
  }
  return out;
}

std::vector<nlohmann::ordered_json> Analytics(const engine::test_support::TempDataDir& dir) {
  std::vector<nlohmann::ordered_json> out;
  std::istringstream in(engine::test_support::ReadBytes(dir.string() + "/analytics.jsonl"));
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}

TEST(TutorialRun, TheFedFirstRunPlaysTheFirstTutorialToItsEnd) {
  engine::test_support::TempDataDir dir{"shamble-first-run"};
  const std::string data = " --data-dir '" + dir.string() + "'";
  Shamble("--headless --play --seconds 50 --seed 3 --input '" + std::string(SHAMBLE_ASSET_DIR) +
          "/input/first_run_tutorial.txt'" + data);
  const auto events = Analytics(dir);
  int progress = 0, postMatch = 0;
  for (const auto& e : events) {
    if (e["event"] == "Tutorial Progress") {
      ++progress;
      EXPECT_EQ(e["parameters"]["Tutorial Step"], 0);
      EXPECT_EQ(e["parameters"]["Matches Played"], 1);
    }
    if (e["event"] == "PostMatch") {
      ++postMatch;
      EXPECT_GE(e["parameters"]["LongestLine"].get<int>(), 3) << "both sunbathers bitten";
      EXPECT_EQ(e["parameters"]["Limbos"], 1) << "the tap's limbo";
    }
  }
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(postMatch, 1) << "the run, declined at once";
  const auto save = nlohmann::json::parse(Shamble("--print-save" + data), nullptr, false);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["TutorialIndex"], 1);
  EXPECT_EQ(save["TutorialMatchesPlayed"], 1);
  EXPECT_EQ(save["MatchesPlayed"], 0);
}

TEST(TutorialRun, ASaveWithCoinsStartsPastTheTutorial) {
  engine::test_support::TempDataDir dir{"shamble-coins-first"};
  test_support::BootTheGame();
  engine::Engine::RunFrames(2);
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  save->SetSaveData("Coins", 50);
  save->SetSaveData("TutorialIndex", 0);
  ASSERT_TRUE(save->SaveNow());
  test_support::ShutTheGame();
  const std::string data = " --data-dir '" + dir.string() + "'";
  Shamble("--headless --play --seconds 12 --seed 3" + data);
  const auto after = nlohmann::json::parse(Shamble("--print-save" + data), nullptr, false);
  ASSERT_TRUE(after.is_object());
  EXPECT_EQ(after["TutorialIndex"], -1);
  EXPECT_EQ(after["Civilian"][1], 2) << "LEVEL_2";
  for (const auto& e : Analytics(dir)) EXPECT_NE(e["event"], "Tutorial Progress");
}

}  // namespace
}  // namespace shamble
