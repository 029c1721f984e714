#include "engine/services/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"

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
  }
  void TearDown() override {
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
    EXPECT_EQ(Paths::DataDir(), (root_ / "xdg" / "shamble").string());
    EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "shamble"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Paths::DataDir(), (root_ / "home" / ".local" / "share" / "shamble").string());
    EXPECT_TRUE(fs::is_directory(root_ / "home" / ".local" / "share" / "shamble"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Paths::DataDir(), (root_ / "home" / ".local" / "share" / "shamble").string());
  }
}

TEST_F(PathsTest, OverrideWinsAndEmptyRestoresDefault) {
  ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
  Paths::SetDataDir((root_ / "custom" / "deep/").string());
  EXPECT_EQ(Paths::DataDir(), (root_ / "custom" / "deep").string());
  EXPECT_TRUE(fs::is_directory(root_ / "custom" / "deep"));
  Paths::SetDataDir("");
  EXPECT_EQ(Paths::DataDir(), (root_ / "xdg" / "shamble").string());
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

}  // namespace
}  // namespace engine
