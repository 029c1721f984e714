/*
 * Checks when log messages are printed, at which level and with which prefix, by reading back what
 * a capture recorded. Untagged messages depend on two static switches, which the fixture puts back
 * after each test, while tagged ones print regardless of them.
 */
#include "foundation/common/logging.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace shamble {

namespace logging_probe {
// Has a named namespace around it so the test can see that the prefix leaves the namespace out.
class StoreClient : public engine::Component {};
}  // namespace logging_probe

namespace {

using engine::LogLevel;

class LoggingTest : public ::testing::Test {
 protected:
  void SetUp() override { wasDevelopment = Logging::IsDevelopmentBuild(); }
  // Both switches are static and would carry over into later tests.
  void TearDown() override {
    Logging::SetDevelopmentBuild(wasDevelopment);
    Logging::_LogInRelease = false;
  }
  bool wasDevelopment = true;
  // Made anew for each test, so line counts start at zero.
  engine::LogCapture log;
};

TEST_F(LoggingTest, PlainMessagesPrintOnlyInDevelopmentBuildsOrWhenAllowed) {
  Logging::SetDevelopmentBuild(false);
  Logging::Log("hidden");
  Logging::LogWarning("hidden");
  Logging::LogError("hidden");
  EXPECT_TRUE(log.lines().empty());

  Logging::_LogInRelease = true;
  Logging::LogWarning("shown");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "shown"));

  Logging::_LogInRelease = false;
  Logging::SetDevelopmentBuild(true);
  // Drops the line captured above, so the next count covers only the three calls that follow.
  log.Clear();
  Logging::Log("a");
  Logging::LogWarning("b");
  Logging::LogError("c");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
}

TEST_F(LoggingTest, TaggedMessagesAlwaysPrintAtTheirLevel) {
  Logging::SetDevelopmentBuild(false);
  Logging::Log(Logging::Level::Verbose, "NotificationManager", "ready");
  Logging::Log(Logging::Level::Warning, "NotificationManager", "slow");
  Logging::Log(Logging::Level::Error, "NotificationManager", "failed");
  // The cast value matches none of the levels used above; the message is dropped, so three lines
  // remain out of four calls.
  Logging::Log(static_cast<Logging::Level>(3), "NotificationManager", "never");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].text, "[NotificationManager] ready");
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
}

TEST_F(LoggingTest, TaggedBySourceObjectUsesItsTypeName) {
  logging_probe::StoreClient source;
  Logging::Log(Logging::Level::Verbose, &source, "restored");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "[StoreClient] restored");  // the type's own name, no namespace
}

}  // namespace
}  // namespace shamble
