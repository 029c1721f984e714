#include "foundation/time/time_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/services/device_clock.h"
#include "engine/services/http.h"
#include "tests/support/local_http_server.h"

using namespace shamble;
using engine::Engine;
using engine::LogCapture;
using engine::LogLevel;
using engine::test_support::LocalHttpServer;

namespace {

// The device clock reads 2024-03-01 10:00:00 UTC at start, one hour ahead locally.
constexpr std::int64_t kEpoch = 1709287200;
constexpr int kLocalOffset = 3600;
constexpr double kFrame = 1.0 / 60.0;

std::string HttpDate(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return buf;
}

class TimeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    engine::DeviceClock::SetVirtual(kEpoch * 1'000'000);
    engine::DeviceClock::SetFixedLocalOffset(kLocalOffset);
    UseSettings(server.Url(), 2, 5);
  }
  void TearDown() override {
    Engine::Reset();
    engine::DeviceClock::SetFixedLocalOffset(std::nullopt);
    engine::DeviceClock::SetReal();
  }

  static void UseSettings(const std::string& url, double connect, double total) {
    engine::Resources::PutText("settings", R"({"time": {"serverUrl": ")" + url +
                                               R"(", "connectTimeoutSeconds": )" + std::to_string(connect) +
                                               R"(, "totalTimeoutSeconds": )" + std::to_string(total) + "}}");
  }
  // The device's own clock now, in universal time.
  static DateTime DeviceNow() { return DateTime::UtcNow(); }
  // Waits (in real time, no frames) until some answer is queued for the main thread.
  static bool WaitForAnswer(double seconds = 20.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine::MainThread::Pending() == 0) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool WaitForRequests(int n, double seconds = 20.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (server.requests() < n) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Starts the manager and runs its first frame, which sends the first request.
  TimeManager* Start() {
    TimeManager* tm = TimeManager::Instance();
    Engine::Frame(kFrame);
    return tm;
  }
  // Runs the first frame, waits for the answer and runs the frame that applies it.
  TimeManager* StartAndAnswer() {
    TimeManager* tm = Start();
    EXPECT_TRUE(WaitForAnswer());
    Engine::Frame(kFrame);
    return tm;
  }

  LocalHttpServer server;
};

TEST_F(TimeManagerTest, BeforeAnyAnswerItIsTheDeviceTimeAdvancedByRealTime) {
  server.Hold();
  TimeManager* tm = Start();
  Engine::RunSeconds(1.5);
  EXPECT_FALSE(tm->HasReceivedServerTime());
  EXPECT_TRUE(tm->WaitingOnServerTime());
  EXPECT_EQ(tm->GetServerTime().kind(), DateTimeKind::Universal);
  EXPECT_NEAR(tm->GetServerTime().SecondsSince(DeviceNow()), 0.0, 1e-4);
  EXPECT_EQ(tm->GetServerTime().Hour(), 10);  // UTC, though the device's zone is one hour ahead
}

TEST_F(TimeManagerTest, WaitingWindowClosesTwoSecondsAfterTheRequestWithoutAnAnswer) {
  server.Hold();
  TimeManager* tm = TimeManager::Instance();
  EXPECT_TRUE(tm->WaitingOnServerTime());
  Engine::Frame(kFrame);  // sends the request; the window is not counted down in that frame
  Engine::RunSeconds(1.95);
  EXPECT_TRUE(tm->WaitingOnServerTime());
  Engine::RunSeconds(0.1);
  EXPECT_FALSE(tm->WaitingOnServerTime());
  EXPECT_FALSE(tm->HasReceivedServerTime());
  EXPECT_TRUE(WaitForRequests(1));
}

TEST_F(TimeManagerTest, AnAnswerOneMinuteAheadMovesTheTimeAheadAndClosesTheWindow) {
  server.Answer(200, {"Date: " + HttpDate(kEpoch + 60)});
  LogCapture log;
  TimeManager* tm = StartAndAnswer();
  EXPECT_TRUE(tm->HasReceivedServerTime());
  EXPECT_FALSE(tm->WaitingOnServerTime());
  // The answer is taken as it stands (whole seconds), then frame time runs on top of it.
  const double ahead = tm->GetServerTime().SecondsSince(DeviceNow());
  EXPECT_NEAR(ahead, 60.0, 0.1);
  Engine::RunSeconds(5.0);
  EXPECT_NEAR(tm->GetServerTime().SecondsSince(DeviceNow()), ahead, 1e-4);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Server time requested from " + server.Url()));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Server time received: " + HttpDate(kEpoch + 60)));
}

TEST_F(TimeManagerTest, HeaderNameIsMatchedWithoutRegardToCase) {
  server.Answer(200, {"dAtE: " + HttpDate(kEpoch - 3600)});
  TimeManager* tm = StartAndAnswer();
  EXPECT_TRUE(tm->HasReceivedServerTime());
  EXPECT_NEAR(tm->GetServerTime().SecondsSince(DeviceNow()), -3600.0, 0.1);
}

TEST_F(TimeManagerTest, BadAnswersChangeNothing) {
  struct Case {
    const char* what;
    int status;
    std::vector<std::string> headers;
    const char* logged;
  };
  const Case cases[] = {
      {"error status", 503, {"Date: " + HttpDate(kEpoch + 600)}, "Server time request failed"},
      {"not found", 404, {"Date: " + HttpDate(kEpoch + 600)}, "Server time request failed"},
      {"malformed date", 200, {"Date: the day after tomorrow"}, "unreadable date"},
      {"no date", 200, {"Server: test"}, "no date header"},
      {"year beyond 9999", 200, {"Date: Fri, 31 Dec 299999 23:59:59 GMT"}, "unreadable date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    server.Answer(c.status, c.headers);
    LogCapture log;
    TimeManager* tm = StartAndAnswer();
    EXPECT_FALSE(tm->HasReceivedServerTime());
    EXPECT_TRUE(tm->WaitingOnServerTime());  // an error does not close the window early
    EXPECT_NEAR(tm->GetServerTime().SecondsSince(DeviceNow()), 0.0, 1e-4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged));
  }
}

TEST_F(TimeManagerTest, AServerDateIsTheSameSavedMomentInEveryDeviceZone) {
  // 23:30 UTC is already the next day east of Greenwich and still the day before far west of it.
  const std::int64_t date = kEpoch + 13 * 3600 + 30 * 60;  // 2024-03-01 23:30:00 UTC
  const std::int64_t saved = DateTime::SavedTicksAtUnixEpoch + date * DateTime::SavedTicksPerSecond;
  for (int offset : {0, 14 * 3600, -11 * 3600, 5 * 3600 + 1800}) {
    SCOPED_TRACE(offset);
    TearDown();
    SetUp();
    engine::DeviceClock::SetFixedLocalOffset(offset);
    server.Answer(200, {"Date: " + HttpDate(date)});
    TimeManager* tm = StartAndAnswer();
    ASSERT_TRUE(tm->HasReceivedServerTime());
    // The answer's frame adds its own frame time on top of the whole-second date.
    EXPECT_NEAR(static_cast<double>(tm->GetServerTime().ToSavedTicks() - saved), 0.0,
                0.05 * DateTime::SavedTicksPerSecond);
    EXPECT_EQ(tm->GetServerTime().Hour(), 23);
    EXPECT_EQ(tm->GetServerTime().Day(), 1);
  }
}

TEST_F(TimeManagerTest, NoAnswerTimesOutAsAnErrorAndTheGameGoesOn) {
  UseSettings(server.Url(), 1, 0.5);
  server.Hold();
  LogCapture log;
  TimeManager* tm = Start();
  ASSERT_TRUE(WaitForAnswer(5.0));  // the timeout's error answer
  Engine::Frame(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Server time request failed"));
  EXPECT_FALSE(tm->HasReceivedServerTime());
  Engine::RunSeconds(3.0);
  EXPECT_FALSE(tm->WaitingOnServerTime());
  EXPECT_NEAR(tm->GetServerTime().SecondsSince(DeviceNow()), 0.0, 1e-4);
}

TEST_F(TimeManagerTest, UnreachableServerIsAnErrorAnswer) {
  LocalHttpServer closed(LocalHttpServer::kRefuse);  // a port that nobody listens on
  UseSettings(closed.Url(), 1, 1);
  LogCapture log;
  TimeManager* tm = Start();
  ASSERT_TRUE(WaitForAnswer());
  Engine::Frame(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Server time request failed"));
  EXPECT_FALSE(tm->HasReceivedServerTime());
}

TEST_F(TimeManagerTest, TrustedTimeRunsOnRealTimeWhileTheGameClockIsStopped) {
  server.Answer(200, {"Date: " + HttpDate(kEpoch)});
  TimeManager* tm = StartAndAnswer();
  const DateTime before = tm->GetServerTime();
  engine::Time::setTimeScale(0.0f);
  Engine::RunSeconds(10.0);
  EXPECT_NEAR(tm->GetServerTime().SecondsSince(before), 10.0, 1e-4);
}

TEST_F(TimeManagerTest, RefreshEveryThreeHundredSecondsReopensTheWindowButKeepsReceived) {
  server.Answer(200, {"Date: " + HttpDate(kEpoch + 60)});
  TimeManager* tm = StartAndAnswer();
  ASSERT_TRUE(tm->HasReceivedServerTime());
  Engine::RunSeconds(298.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(server.requests(), 1);
  EXPECT_FALSE(tm->WaitingOnServerTime());
  // Frame by frame up to the one that crosses 300 s of real time since the manager's first frame and
  // asks again: in a longer run of frames a busy machine's answer could already be taken.
  int frames = 0;
  while (!tm->WaitingOnServerTime() && frames < 150) {
    Engine::Frame(kFrame);
    ++frames;
  }
  EXPECT_TRUE(tm->WaitingOnServerTime());
  EXPECT_GT(frames, 60);  // not before 299 s
  EXPECT_TRUE(tm->HasReceivedServerTime());
  ASSERT_TRUE(WaitForRequests(2));
  ASSERT_TRUE(WaitForAnswer());
  Engine::Frame(kFrame);
  EXPECT_FALSE(tm->WaitingOnServerTime());
  // The server still says kEpoch + 60: the answer set the time back to it.
  EXPECT_NEAR(tm->GetServerTime().ToUniversalTime().SecondsSinceEpoch(), kEpoch + 60, 0.1);
}

TEST_F(TimeManagerTest, FocusReturnForgetsTheAnswerUntilTheNextOne) {
  UseSettings(server.Url(), 1, 0.5);
  server.Answer(200, {"Date: " + HttpDate(kEpoch + 60)});
  TimeManager* tm = StartAndAnswer();
  ASSERT_TRUE(tm->HasReceivedServerTime());
  server.Hold();
  Engine::SetFocus(false);
  EXPECT_TRUE(tm->HasReceivedServerTime());  // losing focus changes nothing
  Engine::SetFocus(true);
  EXPECT_FALSE(tm->HasReceivedServerTime());
  EXPECT_TRUE(tm->WaitingOnServerTime());
  const DateTime trusted = tm->GetServerTime();
  Engine::RunSeconds(1.0);  // the first of these frames asks again
  // The last trusted value runs on by frame time meanwhile.
  EXPECT_NEAR(tm->GetServerTime().SecondsSince(trusted), 1.0, 1e-4);
  ASSERT_TRUE(WaitForRequests(2));
  ASSERT_TRUE(WaitForAnswer());  // the held request times out
  Engine::Frame(kFrame);
  EXPECT_FALSE(tm->HasReceivedServerTime());
  server.Answer(200, {"Date: " + HttpDate(kEpoch + 120)});
  Engine::SetFocus(false);
  Engine::SetFocus(true);
  Engine::Frame(kFrame);
  ASSERT_TRUE(WaitForAnswer());
  Engine::Frame(kFrame);
  EXPECT_TRUE(tm->HasReceivedServerTime());
  EXPECT_FALSE(tm->WaitingOnServerTime());
  EXPECT_EQ(server.requests(), 3);
}

TEST_F(TimeManagerTest, TwoRequestsOutAtOnceEachGetTheirOwnAnswer) {
  UseSettings(server.Url(), 1, 0.5);
  server.Hold();
  LogCapture log;
  Start();
  Engine::SetFocus(false);
  Engine::SetFocus(true);
  Engine::Frame(kFrame);  // asks again while the first request is still out
  ASSERT_TRUE(WaitForRequests(2));
  // Both held requests time out, each as its own error answer.
  auto failures = [&log] {
    int n = 0;
    for (const engine::LogLine& l : log.lines())
      n += l.text.find("Server time request failed") != std::string::npos;
    return n;
  };
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (failures() < 2 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Engine::Frame(kFrame);
  }
  EXPECT_EQ(failures(), 2);
  server.Answer(200, {"Date: " + HttpDate(kEpoch + 60)});
  Engine::SetFocus(false);
  Engine::SetFocus(true);
  TimeManager* tm = TimeManager::Instance();
  Engine::Frame(kFrame);
  ASSERT_TRUE(WaitForAnswer());
  Engine::Frame(kFrame);
  EXPECT_TRUE(tm->HasReceivedServerTime());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Server time received: " + HttpDate(kEpoch + 60)));
}

TEST_F(TimeManagerTest, AnAnswerArrivingAfterTheManagerWentIsDropped) {
  UseSettings(server.Url(), 1, 0.5);
  server.Hold();
  TimeManager* tm = Start();
  ASSERT_TRUE(WaitForRequests(1));
  LogCapture log;
  engine::Object::Destroy(tm->gameObject());
  Engine::Frame(kFrame);
  ASSERT_TRUE(WaitForAnswer());  // the held request times out
  Engine::Frame(kFrame);         // and its answer finds no one to tell
  EXPECT_FALSE(log.Contains("Server time"));
  EXPECT_EQ(engine::Http::InFlight(), 0);
}

TEST_F(TimeManagerTest, MissingSettingsAreLoggedAndNoRequestIsMade) {
  engine::Resources::PutText("settings", R"({"save": {}})");
  LogCapture log;
  TimeManager* tm = Start();
  Engine::RunSeconds(1.0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No time server configured"));
  EXPECT_FALSE(tm->HasReceivedServerTime());
  EXPECT_EQ(server.requests(), 0);
  engine::Resources::PutText("settings", R"({"time": {"serverUrl": "ftp://example.org/"}})");
  EXPECT_FALSE(TimeSettings::Read());
}

TEST_F(TimeManagerTest, AnUnusableTimeoutFallsBackToTheDefaultWithAWarning) {
  struct Case {
    const char* value;
    bool warns;
  };
  const Case cases[] = {{"-3", true}, {"0", true}, {"\"7\"", true}, {"2.5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    engine::Resources::PutText("settings", std::string(R"({"time": {"serverUrl": "https://example.org/", )") +
                                               R"("connectTimeoutSeconds": )" + c.value + "}}");
    LogCapture log;
    auto s = TimeSettings::Read();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->connectTimeoutSeconds, c.warns ? TimeSettings{}.connectTimeoutSeconds : 2.5);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0);
    if (c.warns) EXPECT_TRUE(log.Contains(LogLevel::Warning, "connectTimeoutSeconds"));
  }
  // Absent: the default, silently.
  engine::Resources::PutText("settings", R"({"time": {"serverUrl": "https://example.org/"}})");
  LogCapture log;
  ASSERT_TRUE(TimeSettings::Read());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(TimeManagerTest, ShippedSettingsNameAnHttpsServerWithTimeouts) {
  engine::Resources::ClearCache();
  auto s = TimeSettings::Read();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->serverUrl.rfind("https://", 0), 0u);
  EXPECT_GT(s->connectTimeoutSeconds, 0);
  EXPECT_GT(s->totalTimeoutSeconds, 0);
}

}  // namespace
