// The simulated notification plug-in (pending notifications kept in the data folder, a rescheduled
// platform id replacing the old one, a damaged file starting empty) and the simulated share sheet and
// file provider (only share images of the data folder, read access only while granted, the focus
// taken away and given back).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/services/device_clock.h"
#include "engine/services/notification_plugin.h"
#include "engine/services/share_plugin.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_data_dir.h"

namespace engine {
namespace {

class NotificationPluginTest : public test_support::EngineTest {
 protected:
  test_support::TempDataDir dir{"shamble-notify"};
};

TEST_F(NotificationPluginTest, KeepsOneNotificationPerPlatformIdAcrossARestart) {
  DeviceClock::SetVirtual(1'000'000'000'000'000);
  NotificationPlugin::setNotificationChannel("ch", "Reminders", 3, true, true);
  NotificationPlugin::scheduleLocalNotification(7, "T", "M", 3600, 0xFFFFFFFF, "ch");
  NotificationPlugin::scheduleLocalNotification(8, "T2", "M2", 60, 1, "ch");
  NotificationPlugin::scheduleLocalNotification(7, "T3", "M3", 7200, 2, "ch");  // replaces the first
  ASSERT_EQ(NotificationPlugin::pending().size(), 2u);
  EXPECT_EQ(NotificationPlugin::pending()[1].title, "T3");
  EXPECT_EQ(NotificationPlugin::pending()[1].fireAtUnixSeconds, 1'000'000'000 + 7200);
  ASSERT_EQ(NotificationPlugin::calls().size(), 4u);
  EXPECT_EQ(NotificationPlugin::calls()[0].arguments,
            (std::vector<std::string>{"ch", "Reminders", "3", "true", "true"}));

  NotificationPlugin::ResetForTests();  // as a new start reads the file
  ASSERT_EQ(NotificationPlugin::pending().size(), 2u);
  EXPECT_EQ(NotificationPlugin::pending()[0].androidId, 8);
  EXPECT_EQ(NotificationPlugin::channelId(), "ch");
  NotificationPlugin::cancelLocalNotification(8);
  NotificationPlugin::cancelLocalNotification(99);  // never scheduled
  EXPECT_EQ(NotificationPlugin::pending().size(), 1u);
  NotificationPlugin::cancelAllLocalNotifications();
  NotificationPlugin::ResetForTests();
  EXPECT_TRUE(NotificationPlugin::pending().empty());
  DeviceClock::SetReal();
}

TEST_F(NotificationPluginTest, ADamagedOrNestedFileStartsEmptyAndIsLogged) {
  const std::string bad[] = {"{not json", std::string(5000, '[') + std::string(5000, ']'),
                             R"({"pending": [{"androidId": "x"}, {"androidId": 3, "title": 5}]})"};
  for (const std::string& text : bad) {
    std::ofstream(NotificationPlugin::Path(), std::ios::trunc) << text;
    NotificationPlugin::ResetForTests();
    LogCapture log;
    const auto& pending = NotificationPlugin::pending();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged")) << text.substr(0, 40);
    // What was in good form stays (the third: id 3 with its bad title read as empty).
    for (const auto& p : pending) EXPECT_EQ(p.androidId, 3);
  }
  // A folder in its place: one error, nothing pending, nothing thrown.
  std::filesystem::remove(NotificationPlugin::Path());
  std::filesystem::create_directory(NotificationPlugin::Path());
  NotificationPlugin::ResetForTests();
  LogCapture log;
  EXPECT_TRUE(NotificationPlugin::pending().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

class SharePluginTest : public test_support::EngineTest {
 protected:
  test_support::TempDataDir dir{"shamble-share"};
  std::string Image(const std::string& name) {
    const std::string path = dir.string() + "/" + name;
    std::ofstream(path) << "png";
    return path;
  }
};

TEST_F(SharePluginTest, TheProviderHandsOutOnlyShareImagesOfTheDataFolder) {
  const std::string good = Image("Image_1080X1350.png");
  EXPECT_EQ(FileProvider::GetUriForFile("a.fileprovider", good),
            "content://a.fileprovider/Image_1080X1350.png");
  LogCapture log;
  const std::string other = Image("save.json");
  EXPECT_EQ(FileProvider::GetUriForFile("a.fileprovider", other), "");
  EXPECT_EQ(FileProvider::GetUriForFile("a.fileprovider", dir.string() + "/../Image_1X1.png"), "");
  EXPECT_EQ(FileProvider::GetUriForFile("a.fileprovider", "/etc/passwd"), "");
  // A link named like an image, and a folder.
  const std::string link = dir.string() + "/Image_10X10.png";
  ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
  EXPECT_EQ(FileProvider::GetUriForFile("a.fileprovider", link), "");
  std::filesystem::create_directory(dir.string() + "/Image_20X20.png");
  EXPECT_EQ(FileProvider::GetUriForFile("a.fileprovider", dir.string() + "/Image_20X20.png"), "");
  EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST_F(SharePluginTest, AShareIsRecordedGrantsItsImageAndTakesTheFocusForAWhile) {
  const std::string uri = FileProvider::GetUriForFile("a.fileprovider", Image("Image_100X100.png"));
  EXPECT_EQ(FileProvider::OpenGranted(uri), "");  // not shared yet
  ShareIntent intent;
  intent.action = ShareIntent::ACTION_SEND;
  intent.type = "image/png";
  intent.putExtra(ShareIntent::EXTRA_STREAM, uri);
  intent.putExtra(ShareIntent::EXTRA_TEXT, "title\ndesc");
  intent.flags |= ShareIntent::FLAG_GRANT_READ_URI_PERMISSION;
  ShareSheet::SetAwaySeconds(3.0);
  ASSERT_TRUE(ShareSheet::StartChooser(intent, "Share"));
  ASSERT_EQ(ShareSheet::shared().size(), 1u);
  EXPECT_EQ(ShareSheet::shared()[0].chooserTitle, "Share");
  EXPECT_EQ(FileProvider::OpenGranted(uri), dir.string() + "/Image_100X100.png");
  EXPECT_EQ(FileProvider::OpenGranted("content://a.fileprovider/Image_1X1.png"), "");
  EXPECT_TRUE(Engine::hasFocus());
  Engine::RunFrames(1);
  EXPECT_FALSE(Engine::hasFocus());
  Engine::RunSeconds(2.5);
  EXPECT_FALSE(Engine::hasFocus());
  Engine::RunSeconds(1.0);
  EXPECT_TRUE(Engine::hasFocus());
  EXPECT_EQ(FileProvider::OpenGranted(uri), "");  // the grant went with the chooser
  std::ifstream lines(ShareSheet::Path());
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_NE(line.find("\"chooser\":\"Share\""), std::string::npos);
  EXPECT_NE(line.find("title\\ndesc"), std::string::npos);

  ShareIntent view;
  view.action = "android.intent.action.VIEW";
  LogCapture log;
  EXPECT_FALSE(ShareSheet::StartChooser(view, "Share"));
  EXPECT_EQ(ShareSheet::shared().size(), 1u);
}

// A link out of the data folder, a FIFO or a folder where the plug-ins keep their files: the share still
// goes and the notification is still scheduled, nothing waits on the FIFO, and the link's target is
// never written.
TEST_F(SharePluginTest, ALinkAFifoOrAFolderAtThePluginsFilesIsNeverWrittenThroughOrWaitedOn) {
  enum Kind { LinkOut, Fifo, Folder };
  const struct {
    Kind kind;
    const char* what;
  } cases[] = {{LinkOut, "a link out"}, {Fifo, "a FIFO"}, {Folder, "a folder"}};
  const std::string outside = dir.string() + "-outside.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& path : {ShareSheet::Path(), NotificationPlugin::Path()}) {
      std::filesystem::remove_all(path);
      std::ofstream(outside, std::ios::trunc) << "{\"keep\": 1}";
      if (c.kind == LinkOut) {
        ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
      } else if (c.kind == Fifo) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      } else {
        std::filesystem::create_directory(path);
      }
    }
    NotificationPlugin::ResetForTests();
    ShareSheet::ResetForTests();
    LogCapture log;
    ShareIntent intent;
    intent.action = ShareIntent::ACTION_SEND;
    intent.putExtra(ShareIntent::EXTRA_TEXT, "title\ndesc");
    EXPECT_TRUE(ShareSheet::StartChooser(intent, "Share"));
    EXPECT_EQ(ShareSheet::shared().size(), 1u);
    NotificationPlugin::scheduleLocalNotification(7, "t", "m", 60, 0, "c");
    EXPECT_EQ(NotificationPlugin::pending().size(), 1u);
    std::ifstream kept(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"keep\": 1}");
    for (const std::string& path : {ShareSheet::Path(), NotificationPlugin::Path()}) {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  }
  std::filesystem::remove(outside);
}

}  // namespace
}  // namespace engine
