// Stands the game up the way the executable does (real scenes, real managers, a temporary data
// folder) and checks the start-up flow end to end.
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenes.h"
#include "app/wiring.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/http.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
      engine::HttpResponse r;
      r.status = 204;
      r.headers["date"] = "Tue, 29 Dec 2026 08:00:00 GMT";
      return r;
    });
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Http::ResetTransport();
  }
  // One launch of the game for `seconds` of the virtual clock.
  void Launch(double seconds) {
    engine::Engine::Reset();
    WireGame();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
    engine::Engine::RunSeconds(seconds);
  }
  std::string SaveText() {
    std::ostringstream out, err;
    EXPECT_EQ(PrintSave(out, err), 0) << err.str();
    return out.str();
  }
  engine::test_support::TempDataDir dir{"shamble-boot"};
};

TEST_F(BootTest, StartUpRunsInOrderAndLeavesTheMainScreenOverAFrozenGame) {
  engine::LogCapture log;
  Launch(5.0);
  const char* steps[] = {"Start-up handler: AdMediationManager.Init",
                         "Start-up handler: LanguageData.Initialize",
                         "Start-up handler: AdZoneManager.OnInit",
                         "Start-up handler: NotificationManager.InitializeNotifications",
                         "Start-up handler: DailyLoginManager.Init",
                         "Start-up handler: ZombieCycle_Manager.Init",
                         "Start-up handler: PushNotificationManager.OnGameInit",
                         "Scene 'Splash' loaded",
                         "Scene 'Game' loaded",
                         "Screen flow initialized",
                         "Scene 'Splash' unloading",
                         "Active scene: 'Game'",
                         "Game time paused behind the main screen",
                         "Menu music started",
                         "Triggering \"CheckForDailyLogin\""};
  int at = 0;
  for (const char* step : steps) {
    int found = log.IndexOf(step, at);
    ASSERT_GE(found, 0) << "missing or out of order: " << step;
    at = found + 1;
  }
  EXPECT_TRUE(log.Contains("Scene 'Splash' unloaded"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "game time stands still behind the main screen";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BootTest, EachLaunchCountsASessionAndTheSaveHoldsEveryDefaultKey) {
  Launch(1.0);
  engine::Engine::Quit();
  std::string first = SaveText();
  EXPECT_NE(first.find("\"SessionCount\": 1"), std::string::npos);
  Launch(1.0);
  engine::Engine::Quit();
  std::string second = SaveText();
  EXPECT_NE(second.find("\"SessionCount\": 2"), std::string::npos);
  // Ints come first, the string lists last; the hub's, the cycle's and the ad zones' keys are there.
  for (const char* key : {"\"MagnetPowerupTier\"", "\"ZombiesCollected\"", "\"ZombieCycle_StartTime\"",
                          "\"ZombieCycle_DialogDisplayed\"", "\"Civilian\": [", "\"NudistFemale\": [",
                          "\"SKIP_UPGRADE\": [", "\"EnabledOverrides\""})
    EXPECT_NE(second.find(key), std::string::npos) << key;
  EXPECT_LT(second.find("\"SessionCount\""), second.find("\"ZombiesCollected\""));
  EXPECT_LT(second.find("\"SKIP_UPGRADE\""), second.find("\"EnabledOverrides\""));
}

TEST_F(BootTest, AMissingMainScreenIsLoggedAndTheRestOfTheSplashEndStillRuns) {
  engine::Engine::Reset();
  WireGame();
  RegisterGameScenes();
  engine::SceneManager::Register("Game", [](engine::Scene&) { engine::GameObject::Create("Beach"); });
  engine::LogCapture log;
  engine::SceneManager::LoadScene(FirstSceneName());
  engine::Engine::RunSeconds(4.0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MainScreen"));
  EXPECT_GT(log.IndexOf("Menu music started"), log.IndexOf("MainScreen"));
  EXPECT_TRUE(log.Contains("Triggering \"CheckForDailyLogin\""));
}

// A short start asks the time server once, logs the answer or the failure, and starts up the same
// way either way.
TEST_F(BootTest, TwoSecondsLogTheFirstRequestAndItsOutcomeAndTheGameGoesOn) {
  struct Case {
    const char* what;
    engine::HttpResponse answer;
    engine::LogLevel level;
    const char* outcome;
    bool received;
  };
  engine::HttpResponse ok;
  ok.status = 204;
  ok.headers["date"] = "Tue, 29 Dec 2026 08:00:00 GMT";
  engine::HttpResponse unreachable;
  unreachable.error = true;
  unreachable.errorText = "Couldn't connect to server";
  const Case cases[] = {
      {"answer", ok, engine::LogLevel::Info, "Server time received: Tue, 29 Dec 2026 08:00:00 GMT", true},
      {"failure", unreachable, engine::LogLevel::Warning, "Server time request failed", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int requests = 0;
    engine::Http::SetTransport([&](const std::string&, const engine::HttpOptions& options) {
      ++requests;
      EXPECT_TRUE(options.verifyTls);
      return c.answer;
    });
    engine::LogCapture log;
    Launch(2.0);
    const int asked = log.IndexOf("Server time requested from https://");
    ASSERT_GE(asked, 0);
    EXPECT_GT(log.IndexOf(c.outcome, asked), asked);
    EXPECT_TRUE(log.Contains(c.level, c.outcome));
    EXPECT_EQ(requests, 1);
    TimeManager* tm = TimeManager::Instance();
    ASSERT_TRUE(tm);
    EXPECT_EQ(tm->HasReceivedServerTime(), c.received);
    // The start-up goes on regardless: the splash scene is up and frames keep running.
    EXPECT_TRUE(log.Contains("Scene 'Splash' loaded"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    engine::Engine::RunSeconds(3.0);
    EXPECT_TRUE(log.Contains("Menu music started"));
  }
}

}  // namespace
}  // namespace shamble
