// The analytics file: one JSON line per event in the data folder, parameters in order with their
// types; a milestone without a parameter object; nothing (and one warning) when the name is taken by
// something that is not a file of its own.
#include "engine/services/analytics_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_data_dir.h"

namespace engine {
namespace {

// The service keeps its state in statics, so it is reset on both sides of each test; otherwise a
// warning already given in one test could be missing from the count in the next.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { AnalyticsService::Reset(); }
  void TearDown() override { AnalyticsService::Reset(); }
  std::string File() const { return (dir.path() / AnalyticsService::kFileName).string(); }
  test_support::TempDataDir dir{"shamble-analytics"};
};

TEST_F(AnalyticsServiceTest, EachEventIsOneLineWithItsParametersInOrderAndAMilestoneHasNone) {
  EXPECT_FALSE(std::filesystem::exists(File())) << "written only when an event is sent";
  // Zeta stands before Alpha so that sorted output would fail. The quote and the line break in the
  // text must be escaped, or one event would spread over two lines.
  const AnalyticsParams params{{"Zeta", 5}, {"Alpha", "a \"quoted\"\nline"}, {"Flag", true}, {"Empty", ""}};
  AnalyticsService::CustomEvent("Tutorial Progress", &params);
  AnalyticsService::CustomEvent("ScreenShotShared", nullptr);
  EXPECT_EQ(
      test_support::ReadBytes(File()),
      "{\"event\":\"Tutorial Progress\",\"parameters\":{\"Zeta\":5,\"Alpha\":\"a \\\"quoted\\\"\\nline\","
      "\"Flag\":true,\"Empty\":\"\"}}\n"
      "{\"event\":\"ScreenShotShared\"}\n");
  // A null pointer means no parameter object at all, while a pointer to an empty list still writes
  // "parameters":{}.
  const AnalyticsParams none;
  AnalyticsService::CustomEvent("Empty", &none);
  EXPECT_NE(test_support::ReadBytes(File()).find("{\"event\":\"Empty\",\"parameters\":{}}\n"),
            std::string::npos)
      << "an empty list is not a milestone";
}

TEST_F(AnalyticsServiceTest, ANameTakenByAFolderALinkOrAFifoGivesOneWarningAndNoAnalytics) {
  const std::string other = (dir.path() / "elsewhere.txt").string();
  test_support::WriteBytes(other, "kept\n");
  struct Case {
    const char* what;
    std::function<void(const std::string&)> plant;
  };
  // A hard link looks like a regular file and differs only in its link count. A fifo without a
  // reader would block a plain open for writing, so a regression there may hang the test and not
  // fail it.
  const Case cases[] = {
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"symbolic link", [&](const std::string& p) { std::filesystem::create_symlink(other, p); }},
      {"hard link", [&](const std::string& p) { std::filesystem::create_hard_link(other, p); }},
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Makes the service forget the warning of the case before, so each case can count its own.
    AnalyticsService::Reset();
    // Removes just the planted name. For a link that leaves the other file in place, ready for the
    // next case.
    std::filesystem::remove_all(File());
    c.plant(File());
    LogCapture log;
    AnalyticsService::CustomEvent("PostMatch", nullptr);
    AnalyticsService::CustomEvent("PostMatch", nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no analytics are written"));
    // Writing through either kind of link would have added an event line to this file.
    EXPECT_EQ(test_support::ReadBytes(other), "kept\n");
  }
}

TEST_F(AnalyticsServiceTest, AnUnwritableFolderGivesOneWarning) {
  // Permission bits do not stop root, so the folder would be writable and no warning would come.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  const std::filesystem::path locked = dir.path() / "locked";
  std::filesystem::create_directory(locked);
  // Read and execute without write: the folder can be entered and listed, but no file can be
  // created in it.
  std::filesystem::permissions(locked,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Paths::SetDataDir(locked.string());
  LogCapture log;
  AnalyticsService::CustomEvent("PostMatch", nullptr);
  AnalyticsService::CustomEvent("PostMatch", nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  // The data folder is a static setting, so it is pointed back at the fixture's own folder.
  Paths::SetDataDir(dir.string());
}

}  // namespace
}  // namespace engine
