/*
 * Checks that a data folder has one holder at a time, including when something other than a plain
 * file sits under the lock's name. Acquire hands the lock over as an owned object, and destroying
 * that object lets the folder go. Its result tells a busy folder from a failure, and the error
 * text explains a refusal or a fallback. Two holders within one process play the part of two
 * games.
 */
#include "engine/services/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/temp_data_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Any file name will do, since the caller passes it to Acquire.
constexpr const char* kLockName = "some-game.lock";

TEST(DataFolderLock, OneHolderAtATimeUntilItLetsGo) {
  test_support::TempDataDir dir{"shamble-lock"};
  std::unique_ptr<DataFolderLock> first, second;
  std::string error;
  ASSERT_EQ(DataFolderLock::Acquire(dir.string(), kLockName, first, error), DataFolderLock::Result::Locked)
      << error;
  // The lock belongs to the open file, so a second open in this process meets it as another game would.
  EXPECT_EQ(DataFolderLock::Acquire(dir.string(), kLockName, second, error), DataFolderLock::Result::Busy);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(error.find("another game"), std::string::npos) << error;
  EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
  // Destroying the holder is the release; the next Acquire succeeds without removing the lock
  // file, which is still there at the end.
  first.reset();
  EXPECT_EQ(DataFolderLock::Acquire(dir.string(), kLockName, second, error), DataFolderLock::Result::Locked)
      << error;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / kLockName));
}

TEST(DataFolderLock, ALinkAFifoOrAFolderInPlaceOfTheLockFileIsNeverFollowedAndStillKeepsASecondGameOut) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*plant)(const fs::path& dir);
  };
  const Case cases[] = {
      {"link", [](const fs::path& d) { fs::create_symlink(d / "target", d / kLockName); }},
      {"folder", [](const fs::path& d) { fs::create_directory(d / kLockName); }},
      {"fifo", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / kLockName).c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempDataDir dir{"shamble-lock"};
    c.plant(dir.path());
    std::unique_ptr<DataFolderLock> first, second;
    std::string error;
    // The folder carries the lock instead, and says so.
    EXPECT_EQ(DataFolderLock::Acquire(dir.string(), kLockName, first, error), DataFolderLock::Result::Locked);
    // The text is filled in although the result is Locked, so error alone does not mean failure
    // here.
    EXPECT_NE(error.find("the folder itself is locked"), std::string::npos) << error;
    // The link points at a name that does not exist. Opening through it with permission to create
    // would have made that file.
    EXPECT_FALSE(fs::exists(dir.path() / "target"));
    // The second holder meets the same obstacle and falls back to the same folder lock, so it is
    // still kept out.
    EXPECT_EQ(DataFolderLock::Acquire(dir.string(), kLockName, second, error), DataFolderLock::Result::Busy);
    EXPECT_EQ(second, nullptr);
    first.reset();
    EXPECT_EQ(DataFolderLock::Acquire(dir.string(), kLockName, second, error),
              DataFolderLock::Result::Locked);
  }
}

TEST(DataFolderLock, AGameHoldingTheFileKeepsOutOneThatFindsALinkThereLater) {
  test_support::TempDataDir dir{"shamble-lock"};
  std::unique_ptr<DataFolderLock> first, second;
  std::string error;
  ASSERT_EQ(DataFolderLock::Acquire(dir.string(), kLockName, first, error), DataFolderLock::Result::Locked)
      << error;
  EXPECT_TRUE(error.empty()) << error;
  // Removing the name does not close the first holder's open file, but nobody can reach that file
  // by name any more. The second holder must therefore be stopped by something other than the lock
  // file, or both would hold the folder.
  fs::remove(dir.path() / kLockName);
  fs::create_symlink(dir.path() / "target", dir.path() / kLockName);
  EXPECT_EQ(DataFolderLock::Acquire(dir.string(), kLockName, second, error), DataFolderLock::Result::Busy);
  EXPECT_FALSE(fs::exists(dir.path() / "target"));
}

TEST(DataFolderLock, AMissingFolderIsAFailure) {
  test_support::TempDataDir dir{"shamble-lock"};
  std::unique_ptr<DataFolderLock> held;
  std::string error;
  // The folder is not created on demand: the result is Failed and not Busy, no holder is handed
  // out and the error says something.
  EXPECT_EQ(DataFolderLock::Acquire((dir.path() / "gone").string(), kLockName, held, error),
            DataFolderLock::Result::Failed);
  EXPECT_EQ(held, nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
