// A fed run that presses the HUD's brain button, as the command line runs it: from a save with three
// brains, the saved count is one lower afterwards (one press shields; the second, while shielded,
// is refused).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "foundation/save/save_manager.h"
#include "progression/score/score_manager.h"
#include "tests/app/game_boot.h"
#include "tests/app/run_game_captured.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

class BrainRunTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetPrintToStderr(false); }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    test_support::ShutTheGame();
    engine::Paths::SetDataDir("");
    ScoreManager::ResetStatics();
  }
  nlohmann::json Save() {
    std::string out;
    EXPECT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.path().string()}, &out), 0);
    return nlohmann::json::parse(out, nullptr, false);
  }
  engine::test_support::TempDataDir dir{"shamble-brain-run"};
};

TEST_F(BrainRunTest, PressingTheBrainButtonInAFedRunSpendsOneSavedBrain) {
  // A save past the tutorial with three brains, written by the game itself.
  test_support::BootPastTheTutorial(1.0);
  SaveManager::Instance()->SetSaveData("BrainPowerups", 3);
  ASSERT_TRUE(SaveManager::Instance()->SaveNow());
  test_support::ShutTheGame();
  ASSERT_EQ(Save()["BrainPowerups"], 3);

  // The coin feed's steering (the line lives on) with two presses of the button a second apart.
  const std::string feed = (dir.path() / "brain.txt").string();
  {
    std::ofstream out(feed);
    out << "t=7.7262 key right\nt=8.9462 key up\nt=9.9762 key left\n"
        << "t=10.50 tap /UICanvas/NotchPosition/HUD/BrainButton\n"
        << "t=10.8862 key up\n"
        << "t=11.50 tap /UICanvas/NotchPosition/HUD/BrainButton\n"
        << "t=12.1062 key left\nt=12.8362 key up\n";
  }
  engine::LogCapture log;
  ScoreManager::ResetStatics();  // a new process
  ASSERT_EQ(test_support::RunGameCaptured({"--headless", "--play", "--seconds", "14", "--seed", "7",
                                           "--input", feed, "--data-dir", dir.path().string()}),
            0);
  EXPECT_FALSE(log.Contains("BrainButton: the element is not active")) << "both presses reached the button";
  EXPECT_EQ(Save()["BrainPowerups"], 2);
}

}  // namespace
}  // namespace shamble
