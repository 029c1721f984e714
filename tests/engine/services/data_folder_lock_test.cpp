#include "engine/services/data_folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/temp_data_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderLock, OneHolderAtATimeUntilItLetsGo) {
  test_support::TempDataDir dir{"shamble-lock"};
  std::unique_ptr<DataFolderLock> first, second;
  std::string error;
  ASSERT_EQ(DataFolderLock::Acquire(dir.string(), first, error), DataFolderLock::Result::Locked) << error;
  // The lock belongs to the open file, so a second open in this process meets it as another game would.
  EXPECT_EQ(DataFolderLock::Acquire(dir.string(), second, error), DataFolderLock::Result::Busy);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(error.find("another game"), std::string::npos) << error;
  EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
  first.reset();
  EXPECT_EQ(DataFolderLock::Acquire(dir.string(), second, error), DataFolderLock::Result::Locked) << error;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / DataFolderLock::kFileName));
}

TEST(DataFolderLock, ALinkOrAFolderInPlaceOfTheLockFileIsAFailureNotALock) {
  test_support::TempDataDir dir{"shamble-lock"};
  std::unique_ptr<DataFolderLock> held;
  std::string error;
  fs::create_symlink(dir.path() / "target", dir.path() / DataFolderLock::kFileName);
  EXPECT_EQ(DataFolderLock::Acquire(dir.string(), held, error), DataFolderLock::Result::Failed);
  EXPECT_FALSE(fs::exists(dir.path() / "target"));
  fs::remove(dir.path() / DataFolderLock::kFileName);
  fs::create_directory(dir.path() / DataFolderLock::kFileName);
  EXPECT_EQ(DataFolderLock::Acquire(dir.string(), held, error), DataFolderLock::Result::Failed);
  EXPECT_EQ(held, nullptr);
}

}  // namespace
}  // namespace engine
