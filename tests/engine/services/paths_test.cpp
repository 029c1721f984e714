#include "engine/services/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/allocation_counter.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "shamble-paths-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    Paths::SetDataDir("");
    Paths::SetAppFolderName("some-game");
  }
  void TearDown() override {
    Paths::SetAppFolderName("game");
    Paths::SetDataDir("");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

TEST_F(PathsTest, DefaultFolderFollowsXdgThenHome) {
  ScopedEnv home("HOME", (root_ / "home").c_str());
  {
    ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
    EXPECT_EQ(Paths::DataDir(), (root_ / "xdg" / "some-game").string());
    EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "some-game"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Paths::DataDir(), (root_ / "home" / ".local" / "share" / "some-game").string());
    EXPECT_TRUE(fs::is_directory(root_ / "home" / ".local" / "share" / "some-game"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Paths::DataDir(), (root_ / "home" / ".local" / "share" / "some-game").string());
  }
}

TEST_F(PathsTest, OverrideWinsAndEmptyRestoresDefault) {
  ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
  Paths::SetDataDir((root_ / "custom" / "deep/").string());
  EXPECT_EQ(Paths::DataDir(), (root_ / "custom" / "deep").string());
  EXPECT_TRUE(fs::is_directory(root_ / "custom" / "deep"));
  Paths::SetDataDir("");
  EXPECT_EQ(Paths::DataDir(), (root_ / "xdg" / "some-game").string());
}

TEST_F(PathsTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  const std::string file = (root_ / "save.json").string();
  ASSERT_TRUE(Paths::WriteFileAtomic(file, "first version, rather long"));
  ASSERT_TRUE(Paths::WriteFileAtomic(file, std::string("new\0bytes", 9)));
  std::string back;
  ASSERT_TRUE(Paths::ReadFile(file, back));
  EXPECT_EQ(back, std::string("new\0bytes", 9));
  EXPECT_TRUE(Paths::Exists(file));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(root_)) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "save.json");
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(PathsTest, FailedWriteReportsFalseAndKeepsTheOldFile) {
  LogCapture log;
  EXPECT_FALSE(Paths::WriteFileAtomic((root_ / "missing" / "save.json").string(), "x"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "save.json"));
  EXPECT_FALSE(Paths::Exists((root_ / "missing").string()));

  // The target is a folder: the rename fails, the temporary file is cleaned away.
  fs::create_directory(root_ / "taken");
  fs::create_directory(root_ / "taken" / "inner");
  EXPECT_FALSE(Paths::WriteFileAtomic((root_ / "taken").string(), "x"));
  EXPECT_FALSE(Paths::Exists((root_ / "taken.tmp").string()));
  EXPECT_TRUE(fs::is_directory(root_ / "taken" / "inner"));
}

// A failed write names its real cause: a folder that is not one, a read-only filesystem, a full disk.
TEST_F(PathsTest, AFailedWriteNamesItsCause) {
  LogCapture log;
  std::ofstream(root_ / "plain") << "a file";
  std::string why;
  EXPECT_FALSE(Paths::WriteFileAtomic((root_ / "plain" / "save.json").string(), "x", &why));
  EXPECT_EQ(why, "a part of the path is not a folder") << "not a complaint about the temporary file";
  fs::create_directories(root_ / "busy.json.tmp" / "inner");
  EXPECT_FALSE(Paths::WriteFileAtomic((root_ / "busy.json").string(), "x", &why));
  EXPECT_NE(why.find("cannot remove the old"), std::string::npos) << why;
  const struct {
    int error;
    const char* text;
  } causes[] = {{EROFS, "the folder is on a read-only filesystem"},
                {ENOSPC, "no space left on the device"},
                {EDQUOT, "no space left on the device"},
                {ENOTDIR, "a part of the path is not a folder"},
                {EACCES, "permission denied"}};
  for (const auto& c : causes) EXPECT_EQ(Paths::WriteErrorText(c.error), c.text);
}

TEST_F(PathsTest, ReadingMissingFilesOrFoldersFails) {
  std::string out = "stale";
  EXPECT_FALSE(Paths::ReadFile((root_ / "nope").string(), out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(Paths::ReadFile(root_.string(), out));
  EXPECT_FALSE(Paths::Exists((root_ / "nope").string()));
  ASSERT_TRUE(Paths::WriteFileAtomic((root_ / "empty").string(), ""));
  EXPECT_TRUE(Paths::ReadFile((root_ / "empty").string(), out));
  EXPECT_TRUE(out.empty());
}

// What a reader is refused, and that it comes back at once: a FIFO is opened without waiting for a
// writer, a device is not read, and a file over the limit is not read into memory.
TEST_F(PathsTest, ReadsOnlyRegularFilesUpToTheLimitWithoutBlocking) {
  const fs::path fifo = root_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(root_ / "big", std::ios::binary) << std::string(1000, 'x');
  std::ofstream(root_ / "small", std::ios::binary) << std::string(1000, 'y');
  fs::create_symlink(root_ / "small", root_ / "link");
  struct Case {
    fs::path path;
    std::size_t limit;
    bool ok;
    const char* why;
  };
  const Case cases[] = {
      {fifo, 1000, false, "not a regular file"},
      {"/dev/zero", 1 << 20, false, "not a regular file"},
      {root_, 1000, false, "not a regular file"},
      {root_ / "big", 999, false, "larger than 999 bytes"},
      {root_ / "big", 1000, true, ""},
      {root_ / "link", 1000, true, ""},  // a link to a regular file reads it
      {root_ / "nope", 1000, false, "No such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string out = "stale", why;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Paths::ReadFile(c.path.string(), out, c.limit, &why), c.ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    if (!c.ok) {
      EXPECT_TRUE(out.empty());
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    } else {
      EXPECT_EQ(out.size(), 1000u);
    }
  }
}

// A planted "<file>.tmp" (a link to a file the user cares about, a left-over file, a folder) never
// receives the write: the link's target is unchanged and the result is a regular file.
TEST_F(PathsTest, AtomicWriteNeverWritesThroughAPlantedTemporaryFile) {
  const fs::path file = root_ / "save.json";
  const fs::path victim = root_ / "victim.txt";
  std::ofstream(victim) << "precious";
  ASSERT_TRUE(Paths::WriteFileAtomic(file.string(), "old"));

  fs::create_symlink(victim, root_ / "save.json.tmp");
  ASSERT_TRUE(Paths::WriteFileAtomic(file.string(), "new"));
  std::string back;
  ASSERT_TRUE(Paths::ReadFile(victim.string(), back));
  EXPECT_EQ(back, "precious");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
  ASSERT_TRUE(Paths::ReadFile(file.string(), back));
  EXPECT_EQ(back, "new");
  EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "save.json.tmp")));

  // A dangling link: nothing is created where it points.
  fs::create_symlink(root_ / "elsewhere", root_ / "save.json.tmp");
  ASSERT_TRUE(Paths::WriteFileAtomic(file.string(), "newer"));
  EXPECT_FALSE(fs::exists(root_ / "elsewhere"));

  // A left-over temporary file of a crashed write is replaced, not appended to.
  std::ofstream(root_ / "save.json.tmp") << "a much longer left-over text";
  ASSERT_TRUE(Paths::WriteFileAtomic(file.string(), "x"));
  ASSERT_TRUE(Paths::ReadFile(file.string(), back));
  EXPECT_EQ(back, "x");

  // A folder in its place cannot be removed: the write fails, the file keeps its content.
  fs::create_directories(root_ / "save.json.tmp" / "inner");
  LogCapture log;
  EXPECT_FALSE(Paths::WriteFileAtomic(file.string(), "lost"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "save.json"));
  ASSERT_TRUE(Paths::ReadFile(file.string(), back));
  EXPECT_EQ(back, "x");
}

// The save is written at the end of a frame: once the caller's path text has grown, finding the data
// folder and replacing a file allocate nothing.
TEST_F(PathsTest, RepeatedWritesAndFolderLookUpsAllocateNothing) {
  Paths::SetDataDir((root_ / "a data folder with a name longer than a short text holds").string());
  std::string dir;
  Paths::DataDir(dir);
  EXPECT_TRUE(fs::is_directory(dir));
  const std::string file = dir + "/save.json";
  ASSERT_TRUE(Paths::WriteFileAtomic(file, "first"));
  test_support::CountAllocations count;
  for (int i = 0; i < 3; ++i) {
    Paths::DataDir(dir);
    ASSERT_TRUE(Paths::WriteFileAtomic(file, "again"));
  }
  EXPECT_EQ(count.count(), 0);
  EXPECT_EQ(Paths::DataDir(), dir);
}

// A path with a NUL inside names another file to the system: it is refused, and neither that file
// nor a temporary one is touched.
TEST_F(PathsTest, APathWithANulInsideIsRefused) {
  const std::string prefix = (root_ / "save").string();
  ASSERT_TRUE(Paths::WriteFileAtomic(prefix, "kept"));
  LogCapture log;
  std::string why;
  EXPECT_FALSE(Paths::WriteFileAtomic(prefix + std::string(1, '\0') + ".json", "other", &why));
  EXPECT_FALSE(why.empty());
  std::string back;
  ASSERT_TRUE(Paths::ReadFile(prefix, back));
  EXPECT_EQ(back, "kept");
  EXPECT_FALSE(Paths::WriteFileAtomic(std::string(PATH_MAX, 'a'), "too long", &why));
}

}  // namespace
}  // namespace engine
