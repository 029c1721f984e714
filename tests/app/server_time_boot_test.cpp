// A short start of the real game asks the time server once at start-up, logs the answer or the
// failure, and starts up the same way either way. The network is swapped for a local transport.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "foundation/neighbours.h"
#include "foundation/time_manager.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

class ServerTimeBootTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::Engine::Reset();
    engine::Http::ResetTransport();
  }
  void Launch(double seconds) {
    engine::Engine::Reset();
    ResetNeighbours();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
    engine::Engine::RunSeconds(seconds);
  }
  engine::test_support::TempDataDir dir{"shamble-server-time"};
};

TEST_F(ServerTimeBootTest, TwoSecondsLogTheFirstRequestAndItsOutcomeAndTheGameGoesOn) {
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
