/*
 * Checks the static Preferences store against a real preferences.json in a temporary folder:
 * values are set in memory, written by Save, dropped by ResetForTests and read back through the
 * typed getters. The store is global, so the fixture resets it around a test, and a reset in
 * mid-test stands for a new start of the program. Loading is lazy: the file is parsed on the first
 * access after a reset, so tests put the file in place, reset, start a LogCapture and only then
 * call a getter.
 */
#include "engine/services/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/paths.h"
#include "tests/support/temp_data_dir.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::ResetForTests(); }
  void TearDown() override { Preferences::ResetForTests(); }
  std::string File() const { return (dir_.path() / "preferences.json").string(); }
  // Reads the bytes on disk instead of asking the store, so a test sees what Save really wrote or
  // left alone.
  std::string ReadBack() const {
    std::string text;
    Paths::ReadFile(File(), text);
    return text;
  }
  // Writes the file and makes the store read it on next use.
  void Install(const std::string& text) {
    // The write has to come before the reset, because a store that has already loaded goes on
    // answering from memory. A failed assertion here leaves only this helper, not the calling
    // test.
    ASSERT_TRUE(Paths::WriteFileAtomic(File(), text));
    Preferences::ResetForTests();
  }
  // As a fixture member it is built before SetUp and destroyed after TearDown, so both resets run
  // while the directory object is alive.
  test_support::TempDataDir dir_{"shamble-prefs"};
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
  Preferences::SetInt("NotificationManager.Authorized", 1);
  Preferences::SetInt("Low", std::numeric_limits<int>::min());
  Preferences::SetFloat("Volume", 0.1f);
  // A whole float has to stay a float in the file. If it were reloaded as the integer 3, GetFloat
  // would give its default, as the next test shows for an int key.
  Preferences::SetFloat("Whole", 3.0f);
  Preferences::SetString("Name", "Zé \"quoted\"\n");
  ASSERT_TRUE(Preferences::Save());
  EXPECT_TRUE(nlohmann::json::parse(ReadBack()).is_object());

  Preferences::ResetForTests();
  EXPECT_EQ(Preferences::GetInt("NotificationManager.Authorized"), 1);
  EXPECT_EQ(Preferences::GetInt("Low"), std::numeric_limits<int>::min());
  EXPECT_EQ(Preferences::GetFloat("Volume"), 0.1f);
  EXPECT_EQ(Preferences::GetFloat("Whole"), 3.0f);
  EXPECT_EQ(Preferences::GetString("Name"), "Zé \"quoted\"\n");
}

TEST_F(PreferencesTest, EachKeyKeepsItsKind) {
  Preferences::SetInt("n", 5);
  Preferences::SetFloat("f", 2.5f);
  Preferences::SetString("s", "7");
  ASSERT_TRUE(Preferences::Save());
  Preferences::ResetForTests();
  // Reading a key as another kind gives the default, in memory and after a reload alike.
  EXPECT_EQ(Preferences::GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(Preferences::GetString("n", "none"), "none");
  EXPECT_EQ(Preferences::GetInt("f", -1), -1);
  EXPECT_EQ(Preferences::GetInt("s", -1), -1);
  EXPECT_EQ(Preferences::GetInt("absent", 9), 9);
  EXPECT_EQ(Preferences::GetInt("absent"), 0);
  // Setting a key as another kind replaces the old entry: the int 5 is gone, not kept beside the
  // text.
  Preferences::SetString("n", "now text");
  EXPECT_EQ(Preferences::GetInt("n", -1), -1);
  EXPECT_EQ(Preferences::GetString("n"), "now text");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFile) {
  Preferences::SetInt("a", 1);
  Preferences::SetInt("b", 2);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_TRUE(Preferences::HasKey("a"));
  Preferences::DeleteKey("a");
  EXPECT_FALSE(Preferences::HasKey("a"));
  // Deleting changes memory only; without this second Save the reload would bring "a" back from
  // the file.
  ASSERT_TRUE(Preferences::Save());
  Preferences::ResetForTests();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("b"), 2);
  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  Preferences::ResetForTests();
  EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, UnsavedChangesAreNotWritten) {
  Preferences::SetInt("a", 1);
  Preferences::ResetForTests();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(Paths::Exists(File()));
}

TEST_F(PreferencesTest, DamagedFileLogsAnErrorStartsEmptyAndIsKeptUntilAChangeIsSaved) {
  // The first text lacks its closing brace, and its readable "a" must not be salvaged: the getter
  // gives -1, not 1. The array and the quoted string are valid JSON but not objects.
  for (const char* damaged : {"{\"a\": 1", "not json at all", "[1, 2, 3]", "\"text\"", "\xff\xfe{}"}) {
    SCOPED_TRACE(damaged);
    Install(damaged);
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("a", -1), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences.json"));
    EXPECT_FALSE(Preferences::HasKey("a"));
    // Save reports success without writing here, since nothing was set after the failed load.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadBack(), damaged);
  }
  Preferences::SetInt("fresh", 4);
  ASSERT_TRUE(Preferences::Save());
  Preferences::ResetForTests();
  EXPECT_EQ(Preferences::GetInt("fresh"), 4);
}

TEST_F(PreferencesTest, SomethingNotAReadableFileInItsPlaceIsSaidOnceAndNeverWaitedFor) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    void (*plant)(const std::string& file);
  };
  const Case cases[] = {
      {"folder", [](const std::string& f) { fs::create_directory(f); }},
      {"fifo", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"device link", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }},
      {"too large",
       [](const std::string& f) {
         // Valid JSON of 2097161 bytes, so only its size can be the reason to refuse it. If it
         // were loaded, GetString("a") would return the long text instead of "none".
         std::string big = "{\"a\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}";
         ASSERT_TRUE(Paths::WriteFileAtomic(f, big));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case planted, or the next create call would find the name taken.
    // For the link, remove_all deletes the link and not the device.
    fs::remove_all(File());
    c.plant(File());
    Preferences::ResetForTests();
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("a", -1), -1);
    EXPECT_EQ(Preferences::GetString("a", "none"), "none");
    // Two getters but one error: the failed load is not repeated on the second read.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences.json"));
  }
  // No file at all is the first start: nothing to say.
  fs::remove_all(File());
  Preferences::ResetForTests();
  LogCapture log;
  EXPECT_EQ(Preferences::GetInt("a", -1), -1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, UnreadableMembersAreSkippedWithAWarning) {
  // 4294967296 is 2^32, beyond the int maximum of 2147483647. With the list, the null and the
  // boolean that makes four skipped members, hence four warnings.
  Install(R"({"ok": 3, "big": 4294967296, "list": [1], "nothing": null, "yes": true, "f": -1.5})");
  LogCapture log;
  EXPECT_EQ(Preferences::GetInt("ok"), 3);
  EXPECT_EQ(Preferences::GetFloat("f"), -1.5f);
  for (const char* key : {"big", "list", "nothing", "yes"}) EXPECT_FALSE(Preferences::HasKey(key)) << key;
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
  Preferences::SetFloat("v", 0.5f);
  LogCapture log;
  Preferences::SetFloat("v", std::numeric_limits<float>::quiet_NaN());
  Preferences::SetFloat("w", std::numeric_limits<float>::infinity());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(Preferences::GetFloat("v"), 0.5f);
  EXPECT_FALSE(Preferences::HasKey("w"));
}

TEST_F(PreferencesTest, InvalidUtf8TextDoesNotBreakTheWrite) {
  // 0xC3 opens a two-byte UTF-8 sequence, but a space follows. By default nlohmann's dump throws
  // on such text, which would lose "n" as well.
  Preferences::SetString("s", "bad \xc3 byte");
  Preferences::SetInt("n", 8);
  ASSERT_TRUE(Preferences::Save());
  Preferences::ResetForTests();
  EXPECT_EQ(Preferences::GetInt("n"), 8);
  EXPECT_TRUE(Preferences::HasKey("s"));
}

TEST_F(PreferencesTest, FileIsReadFromTheDataFolderOnFirstUse) {
  Install(R"({"NotificationManager.Authorized": 1})");
  EXPECT_EQ(Preferences::GetInt("NotificationManager.Authorized"), 1);
}

}  // namespace
}  // namespace engine
