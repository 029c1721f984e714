// A save whose treasure hunt ended yesterday, played with the time server out of reach: the log says
// the miner and the daily login wait for the server time, and the save keeps its coins, the hunt and
// the daily login's keys as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "foundation/save/crypto_engine.h"
#include "foundation/time/date_time.h"
#include "tests/app/run_game_captured.h"
#include "tests/support/file_bytes.h"
#include "tests/support/offline_http.h"

namespace shamble {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kKey = "t3qh-w5kd-r9cx2m";

class TimedRewardsOfflineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("shamble-offline-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetPrintToStderr(false);
  }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Paths::SetDataDir("");
    fs::remove_all(dir);
  }
  Json PrintSave() {
    std::string out;
    EXPECT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out), 0);
    return Json::parse(out);
  }
  fs::path dir;
};

TEST_F(TimedRewardsOfflineTest, AHuntEndedYesterdayWaitsForTheServerAndTheSaveStaysAsItWas) {
  // A save of the game, then the hunt and the daily login of an earlier session written into it.
  engine::test_support::OfflineHttp::Install(engine::test_support::OfflineHttp::Unreachable());
  ASSERT_EQ(test_support::RunGameCaptured({"--headless", "--frames", "5", "--data-dir", dir.string()}), 0);
  const fs::path file = dir / "save.json";
  auto plain = CryptoEngine::Decrypt(engine::test_support::ReadBytes(file), kKey);
  ASSERT_TRUE(plain);
  Json save = Json::parse(*plain);
  const std::int64_t now = DateTime::UtcNow().ToSavedTicks();
  const std::int64_t day = 86400 * DateTime::SavedTicksPerSecond;
  save["Coins"] = 750;
  save["BiteMinerDuration"] = 30 * 60 * DateTime::SavedTicksPerSecond;
  save["BiteMinerFinishTime"] = now - day;
  save["BiteMinerAmount"] = 4125;
  save["BiteMinerCanIncrease"] = true;
  save["DL_DayCollected"] = 3;
  save["DL_LastCollectedTime"] = now - 2 * day;
  save["DL_Triggered"] = true;
  engine::test_support::WriteBytes(file, *CryptoEngine::Encrypt(save.dump(), kKey));
  const Json before = PrintSave();

  engine::LogCapture log;
  ASSERT_EQ(test_support::RunGameCaptured({"--headless", "--seconds", "30", "--data-dir", dir.string()}), 0);
  EXPECT_TRUE(log.Contains("[MiningDataObject] The treasure hunt waits for the server time"));
  EXPECT_TRUE(log.Contains("[DailyLoginManager] The daily login waits for the server time"));
  EXPECT_FALSE(log.Contains("Server time received"));

  const Json after = PrintSave();
  for (const char* key : {"Coins", "BiteMinerFinishTime", "BiteMinerDuration", "BiteMinerAmount",
                          "BiteMinerCanIncrease", "DL_DayCollected", "DL_LastCollectedTime", "DL_Triggered",
                          "ZombieCycle_Index", "ZombieCycle_StartTime"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(after.contains(key));
    EXPECT_EQ(after[key], before[key]);
  }
  EXPECT_EQ(after["Coins"], 750);
  EXPECT_EQ(after["BiteMinerFinishTime"], now - day);
}

}  // namespace
}  // namespace shamble
