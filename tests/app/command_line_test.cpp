// The `shamble` command line around the save: a short headless run leaves the save file, and
// `--print-save` shows it; a damaged save still lets the game start and stays as it was.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/data_folder_lock.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "foundation/save/crypto_engine.h"
#include "tests/app/run_game_captured.h"
#include "tests/support/file_bytes.h"
#include "tests/support/offline_http.h"

namespace shamble {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using engine::test_support::ReadBytes;
using engine::test_support::WriteBytes;

class CommandLineSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("shamble-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::test_support::OfflineHttp::Install(engine::test_support::OfflineHttp::DatedNoContent());
    engine::Log::SetPrintToStderr(false);
  }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Paths::SetDataDir("");
    fs::remove_all(dir);
  }

  int RunFiveFrames() {
    return test_support::RunGameCaptured({"--headless", "--frames", "5", "--data-dir", dir.string()});
  }
  fs::path SavePath() const { return dir / "save.json"; }

  fs::path dir;
};

// Where a value's JSON kind puts it among the file's groups: whole numbers (ints, then longs),
// floats, bools, texts, lists.
int GroupRank(const Json& v) {
  if (v.is_number_integer()) return 0;
  if (v.is_number_float()) return 1;
  if (v.is_boolean()) return 2;
  if (v.is_string()) return 3;
  return 4;
}

TEST_F(CommandLineSaveTest, AShortHeadlessRunLeavesASaveThatPrintSaveShowsInGroupOrder) {
  ASSERT_EQ(RunFiveFrames(), 0);
  ASSERT_TRUE(fs::exists(SavePath()));

  std::string out, err;
  ASSERT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out, &err), 0)
      << err;
  Json save = Json::parse(out);
  ASSERT_TRUE(save.is_object());

  // The save manager's own keys with their defaults, in file order (the hub counts the session).
  const std::vector<std::pair<std::string, Json>> own = {
      {"SessionCount", 1},
      {"MatchesPlayed", 0},
      {"TutorialMatchesPlayed", 0},
      {"Coins", 0},
      {"RecentScore", 0},
      {"HighScore", 0},
      {"TotalScore", 0},
      {"HighCoins", 0},
      {"HighLineSize", 0},
      {"NotificationsStatus", 1},
      {"CurrentZombie", 0},
      {"UpgradesPurchased", 0},
      {"RatingsPromptCount", 0},
      {"RateAppStatus", 0},
      {"DL_DayCollected", 0},
      {"BiteMinerAmount", 0},
      {"BiteMiningCollectionCharacter1", -1},
      {"BiteMiningCollectionCharacter2", -1},
      {"BiteMiningCollectionCharacter3", -1},
      {"BiteMiningCollectionCharacter4", -1},
      {"BiteMiningCollectionCharacter5", -1},
      {"BrainPowerups", 0},
      {"GDPRState", -1},
      {"TutorialIndex", 0},
      {"DL_LastCollectedTime", 0},
      {"BiteMinerDuration", 0},
      {"BiteMinerFinishTime", 0},
      {"NextBiteMiningNotificationShow", 0},
      {"RatingsPromptLastShownTime", 0},
      {"PlayTimeForLastRun", 0.0},
      {"ZombiesUnlocked", 0.0},
      {"SFXEnabled", true},
      {"SoundEnabled", true},
      {"AdRemove_Enabled", false},
      {"Haptics_Enabled", true},
      {"CoinDoubler", false},
      {"BiteMinerCanIncrease", false},
      {"DL_Triggered", false},
      {"GiveawayPending", false},
      {"EnabledOverrides", Json::array()},
  };
  std::vector<std::string> keys;
  for (const auto& [k, v] : save.items()) keys.push_back(k);
  std::size_t at = 0;
  for (const auto& [key, value] : own) {
    SCOPED_TRACE(key);
    auto it = std::find(keys.begin() + static_cast<std::ptrdiff_t>(at), keys.end(), key);
    ASSERT_NE(it, keys.end()) << "missing or out of order";
    at = static_cast<std::size_t>(it - keys.begin()) + 1;
    EXPECT_EQ(save[key], value);
    EXPECT_EQ(GroupRank(save[key]), GroupRank(value));
  }

  // Ints first, then floats, bools, texts and lists; the string lists come last.
  int rank = 0;
  for (const auto& [k, v] : save.items()) {
    EXPECT_GE(GroupRank(v), rank) << k << " breaks the group order";
    rank = std::max(rank, GroupRank(v));
  }
  EXPECT_EQ(keys.front(), "SessionCount");
  EXPECT_EQ(keys.back(), "StarterPacksBought");
  // Among the lists: the per-character int lists before the ad zones' long lists.
  auto pos = [&](const char* k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
  EXPECT_LT(pos("NudistFemale"), pos("PREMIUM"));
  EXPECT_LT(pos("SKIP_UPGRADE"), pos("EnabledOverrides"));
}

TEST_F(CommandLineSaveTest, PrintSaveWithoutASaveSaysSoOnOneLine) {
  std::string out, err;
  EXPECT_NE(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out, &err), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // A data folder that is not there is only looked for, never made.
  const fs::path missing = dir / "not" / "there";
  err.clear();
  EXPECT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", missing.string()}, &out, &err), 1);
  EXPECT_NE(err.find("no save file at " + missing.string() + "/save.json"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir / "not"));
}

TEST_F(CommandLineSaveTest, ADamagedSaveStartsTheGameAndIsLeftUntouched) {
  ASSERT_EQ(RunFiveFrames(), 0);
  const std::string good = ReadBytes(SavePath());
  ASSERT_GT(good.size(), 16u);
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x01);
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"truncated to nothing", ""},
      {"truncated to one byte", good.substr(0, 1)},
      {"truncated in the middle", good.substr(0, good.size() / 2)},
      {"truncated by one byte", good.substr(0, good.size() - 1)},
      {"one flipped byte", flipped},
      {"100,000 levels deep", *CryptoEngine::Encrypt("{\"Zzz\": " + std::string(100000, '[') +
                                                         std::string(100000, ']') + ", \"A\": 1}",
                                                     "t3qh-w5kd-r9cx2m")},
      {"over 1 MB", std::string(1024 * 1024 + 8, 'A')},
  };
  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    WriteBytes(SavePath(), bytes);
    engine::LogCapture log;
    EXPECT_EQ(RunFiveFrames(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged"));
    EXPECT_TRUE(log.Contains("Start-up handler: PushNotificationManager.OnGameInit"));  // start-up went on
    EXPECT_EQ(ReadBytes(SavePath()), bytes);
    EXPECT_FALSE(fs::exists(dir / "save.json.tmp"));
    std::string out, err;
    EXPECT_NE(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out, &err), 0);
    EXPECT_TRUE(out.empty());
  }
}

// Every refused argument: a clear message naming the option, exit code 2, and nothing written to the
// data folder.
TEST_F(CommandLineSaveTest, RefusedArgumentsSayWhyAndTouchNothing) {
  const fs::path fifo = dir / "feed.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir / "big.feed";
  std::ofstream(big, std::ios::binary) << std::string(4 * 1024 * 1024 + 1, '#');
  const fs::path folder = dir / "a-folder";
  fs::create_directory(folder);
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--frames", "2147483648"}, "--frames"},  // would be cut to 32 bits and run no frame
      {{"--frames", "9999999999999999999999"}, "--frames"},
      {{"--frames", " 5"}, "--frames"},
      {{"--frames", "5 "}, "--frames"},
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "+5"}, "--frames"},
      {{"--frames", "0x10"}, "--frames"},
      {{"--frames", "1e3"}, "--frames"},
      {{"--frames", "2.0"}, "--frames"},
      {{"--frames", ""}, "--frames"},
      {{"--seconds", " 1"}, "--seconds"},
      {{"--seconds", "0x10"}, "--seconds"},
      {{"--seconds", "1e3"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "1.5.5"}, "--seconds"},
      {{"--seconds", "."}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "1000000001"}, "--seconds"},
      {{"--seed", "2147483648"}, "--seed"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--input", ""}, "--input"},
      {{"--screenshot", ""}, "--screenshot"},
      {{"--screenshot", (dir / "shot.bmp").string()}, "--screenshot"},  // with --headless below
      {{"--frames", "1", "--seconds", "1"}, "--frames and --seconds"},
      {{"--frames"}, "needs a value"},
      {{"--bogus"}, "unknown option"},
      {{"--input", "/dev/zero"}, "not a regular file"},
      {{"--input", fifo.string()}, "not a regular file"},
      {{"--input", folder.string()}, "not a regular file"},
      {{"--input", big.string()}, "larger than"},
      {{"--input", (dir / "missing.feed").string()}, "missing.feed"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--data-dir", dir.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " '" + c.args[1] + "'" : ""));
    std::string out, err;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(test_support::RunGameCaptured(args, &out, &err), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(10));  // no hang, even on a busy machine
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(err.rfind("shamble: ", 0), 0u) << err;
    EXPECT_FALSE(fs::exists(SavePath()));
  }
}

TEST_F(CommandLineSaveTest, StrictNumbersStillTakeEveryPlainValue) {
  for (const std::vector<std::string>& extra :
       std::vector<std::vector<std::string>>{{"--frames", "0"},
                                             {"--frames", "3"},
                                             {"--seconds", "0.05"},
                                             {"--seconds", "1"},
                                             {"--seed", "2147483647"}}) {
    SCOPED_TRACE(extra[0] + " " + extra[1]);
    std::vector<std::string> args = {"--headless", "--data-dir", dir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    if (extra[0] == "--seed") args.insert(args.end(), {"--frames", "1"});
    std::string err;
    EXPECT_EQ(test_support::RunGameCaptured(args, nullptr, &err), 0) << err;
  }
  std::int64_t n = 0;
  double d = 0;
  std::string why;
  EXPECT_TRUE(ParseWholeNumber("9223372036854775807", 0, INT64_MAX, n, why));
  EXPECT_EQ(n, INT64_MAX);
  EXPECT_FALSE(ParseWholeNumber("9223372036854775808", 0, INT64_MAX, n, why));
  EXPECT_TRUE(ParseDecimalNumber("2.50", 0, 10, d, why));
  EXPECT_EQ(d, 2.5);
}

// Without --data-dir the game keeps its save and its lock file in a folder of its own name under the
// user's data folder.
TEST_F(CommandLineSaveTest, WithoutADataFolderTheGameUsesItsOwnUnderTheUsersDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  EXPECT_EQ(test_support::RunGameCaptured({"--headless", "--frames", "5"}), 0);
  if (saved)
    ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(fs::is_regular_file(dir / "shamble" / "save.json"));
  EXPECT_TRUE(fs::is_regular_file(dir / "shamble" / "shamble.lock"));
}

// A second game on a data folder in use stops before it reads or writes anything there.
TEST_F(CommandLineSaveTest, ASecondGameOnTheSameFolderExitsAndTouchesNothing) {
  ASSERT_EQ(RunFiveFrames(), 0);
  const std::string before = ReadBytes(SavePath());
  std::unique_ptr<engine::DataFolderLock> first;  // the game that is running
  std::string error;
  ASSERT_EQ(engine::DataFolderLock::Acquire(dir.string(), GameRunner::kLockFileName, first, error),
            engine::DataFolderLock::Result::Locked);
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto entries = listing();
  std::string err;
  EXPECT_EQ(test_support::RunGameCaptured({"--headless", "--frames", "5", "--data-dir", dir.string()},
                                          nullptr, &err),
            3);
  EXPECT_NE(err.find("another game is running on the data folder " + dir.string()), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(SavePath()), before);
  EXPECT_EQ(listing(), entries);
  // Reading the save needs no lock.
  EXPECT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}), 0);
  first.reset();  // the first game has quit: the next one runs and counts its session
  ASSERT_EQ(RunFiveFrames(), 0);
  std::string out;
  ASSERT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out), 0);
  EXPECT_EQ(Json::parse(out)["SessionCount"], 2);
}

// A data folder that can keep nothing (a file or a device in its place) is refused: the run would
// lose everything and still end with a success.
TEST_F(CommandLineSaveTest, ADataFolderThatIsNotAFolderIsRefusedBeforeTheGameRuns) {
  const fs::path file = dir / "plain-file";
  std::ofstream(file) << "not a folder";
  for (const std::string& where : {file.string(), std::string("/dev/null")}) {
    SCOPED_TRACE(where);
    std::string err;
    EXPECT_EQ(
        test_support::RunGameCaptured({"--headless", "--frames", "5", "--data-dir", where}, nullptr, &err),
        2);
    EXPECT_NE(err.find("is not a folder"), std::string::npos) << err;
  }
  EXPECT_EQ(ReadBytes(file), "not a folder");
}

// Never a success without the picture: no display means a refusal before the game runs.
TEST_F(CommandLineSaveTest, AScreenshotWithoutAWindowIsRefused) {
  std::optional<std::string> display, wayland;
  if (const char* d = std::getenv("DISPLAY")) display = d;
  if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland = w;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::string err;
  const fs::path shot = dir / "shot.bmp";
  EXPECT_EQ(test_support::RunGameCaptured(
                {"--frames", "2", "--screenshot", shot.string(), "--data-dir", dir.string()}, nullptr, &err),
            2);
  EXPECT_NE(err.find("--screenshot needs a window"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_FALSE(fs::exists(SavePath()));
  if (display) setenv("DISPLAY", display->c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
}

// Neither the screenshot nor the map dump may replace a file the game owns in the data folder, under
// its own name or another that leads to it (a relative path, a link to the file or to the folder, a hard
// link): refused at start with exit 2, and the save is left as it was (before, the save became a PNG).
TEST_F(CommandLineSaveTest, OutputsThatWouldReplaceTheGamesOwnFilesAreRefusedAtStart) {
  ASSERT_EQ(RunFiveFrames(), 0);
  const std::string save = ReadBytes(SavePath());
  const fs::path other = dir / "elsewhere";
  fs::create_directory(other);
  fs::create_directory_symlink(dir, other / "folder-link");
  fs::create_symlink(SavePath(), other / "save-link.png");
  fs::create_hard_link(SavePath(), other / "hard.png");
  std::ofstream(dir / "preferences.json") << "{}";
  const struct {
    std::string target;
    const char* owned;
  } cases[] = {
      {SavePath().string(), "save.json"},
      {(dir / "save.json.tmp").string(), "save.json.tmp"},
      {(dir / "shamble.lock").string(), "shamble.lock"},
      {(dir / "preferences.json").string(), "preferences.json"},
      {(dir / "analytics.jsonl").string(), "analytics.jsonl"},
      {(dir / "notifications.json").string(), "notifications.json"},
      {(dir / "notifications.json.tmp").string(), "notifications.json.tmp"},
      {(dir / "game_services.json").string(), "game_services.json"},
      {(dir / "shares.jsonl").string(), "shares.jsonl"},
      {(other / ".." / "save.json").string(), "save.json"},
      {(other / "folder-link" / "save.json").string(), "save.json"},
      {(other / "save-link.png").string(), "save.json"},
      {(other / "hard.png").string(), "save.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::string err;
    EXPECT_EQ(test_support::RunGameCaptured(
                  {"--frames", "2", "--screenshot", c.target, "--data-dir", dir.string()}, nullptr, &err),
              2);
    EXPECT_NE(err.find(std::string("would replace the game's own ") + c.owned), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(SavePath()), save);
  }
  // A path beside the save passes this check (it still needs a window).
  std::string err;
  test_support::RunGameCaptured(
      {"--frames", "2", "--screenshot", (dir / "shot.png").string(), "--data-dir", dir.string()}, nullptr,
      &err);
  EXPECT_EQ(err.find("would replace"), std::string::npos) << err;

  // The map dump's file made another name of the save.
  fs::create_hard_link(SavePath(), dir / "mapthingy.json");
  EXPECT_EQ(test_support::RunGameCaptured({"--dump-map", "--data-dir", dir.string()}, nullptr, &err), 2);
  EXPECT_NE(err.find("would replace the game's own save.json"), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(SavePath()), save);
}

// --show-ui takes the interface's templates only: a body or a manager put on the screen would play a
// part in the run. The name is quoted escaped and cut short.
TEST_F(CommandLineSaveTest, ShowUiRefusesATemplateThatIsNoInterface) {
  std::string err;
  EXPECT_EQ(test_support::RunGameCaptured(
                {"--headless", "--frames", "2", "--show-ui", "BulletsManager", "--data-dir", dir.string()},
                nullptr, &err),
            2);
  EXPECT_NE(err.find("there is no UI template named 'BulletsManager'"), std::string::npos) << err;
  EXPECT_EQ(test_support::RunGameCaptured({"--headless", "--frames", "2", "--show-ui",
                                           "Ui\x1b[2J" + std::string(5000, 'x'), "--data-dir", dir.string()},
                                          nullptr, &err),
            2);
  EXPECT_NE(err.find("'Ui\\x1b[2J"), std::string::npos) << err;
  EXPECT_LT(err.size(), 200u);
  EXPECT_EQ(test_support::RunGameCaptured(
                {"--headless", "--frames", "2", "--show-ui", "UiTestCanvas", "--data-dir", dir.string()},
                nullptr, &err),
            0)
      << err;
}

// Outside text in a refusal (a number, an option) is escaped and cut short: no control character
// reaches the terminal, and a megabyte is not echoed whole.
TEST_F(CommandLineSaveTest, RefusalsQuoteOutsideTextEscapedAndShort) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--seed", std::string(1 << 20, '7')},
                                             {"--seconds", "1\x07" + std::string(1 << 20, '5')},
                                             {"--\x1b]0;title\x07"},
                                             {"--layout", "\x1b[31mred"}}) {
    std::string err;
    EXPECT_EQ(test_support::RunGameCaptured(args, nullptr, &err), 2);
    const std::string first = err.substr(0, err.find('\n'));
    SCOPED_TRACE(first);
    EXPECT_LT(first.size(), 200u);
    for (char c : first) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
  }
}

// A save that cannot be written (here its temporary's place is taken by a folder, as a read-only or
// full disk would refuse it) names its cause; the game plays on, and the run ends with exit 4 and one
// line saying so; the old save is intact. Once the place is free again the next run saves (exit 0).
TEST_F(CommandLineSaveTest, ASaveThatCannotBeWrittenEndsTheRunWithExitFour) {
  ASSERT_EQ(RunFiveFrames(), 0);
  const std::string save = ReadBytes(SavePath());
  fs::create_directories(dir / "save.json.tmp" / "in-the-way");
  std::string out, err;
  EXPECT_EQ(test_support::RunGameCaptured(
                {"--headless", "--play", "--frames", "30", "--data-dir", dir.string()}, &out, &err),
            4);
  EXPECT_NE(out.find("State hash: "), std::string::npos) << "the run played to its end";
  const std::string line = "shamble: the last save could not be written (";
  ASSERT_NE(err.find(line), std::string::npos) << err;
  EXPECT_NE(err.find("); the old save is intact\n"), std::string::npos) << err;
  EXPECT_EQ(err.find(line, err.find(line) + 1), std::string::npos) << "one line";
  EXPECT_EQ(ReadBytes(SavePath()), save);
  fs::remove_all(dir / "save.json.tmp");
  EXPECT_EQ(RunFiveFrames(), 0);
  ASSERT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out), 0);
  EXPECT_EQ(Json::parse(out)["SessionCount"], 2) << "the failed run's session was never written";
}

}  // namespace
}  // namespace shamble

namespace shamble {
namespace {

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string LineAfter(const std::string& text, const std::string& prefix) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return "";
}

// --layout belongs to --dump-map (expected: refused, exit 2 / observed before: a game that ran with
// a layout of its own choosing); --dump-map writes into the data folder, so it takes the folder's
// lock like a game (expected: exit 3 while another game holds it / observed before: written anyway).
TEST_F(CommandLineSaveTest, TheMapDumpTakesTheDataFolderAndItsLayoutGoesWithItOnly) {
  std::string err;
  EXPECT_EQ(
      test_support::RunGameCaptured(
          {"--headless", "--frames", "2", "--layout", "easy", "--data-dir", dir.string()}, nullptr, &err),
      2);
  EXPECT_NE(err.find("--layout only goes with --dump-map"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(SavePath()));

  std::unique_ptr<engine::DataFolderLock> other;  // another game on the folder
  std::string error;
  ASSERT_EQ(engine::DataFolderLock::Acquire(dir.string(), GameRunner::kLockFileName, other, error),
            engine::DataFolderLock::Result::Locked);
  std::string out;
  EXPECT_EQ(test_support::RunGameCaptured({"--dump-map", "--layout", "easy", "--data-dir", dir.string()},
                                          &out, &err),
            3);
  EXPECT_NE(err.find("another game is running on the data folder"), std::string::npos) << err;
  EXPECT_TRUE(out.empty()) << out;
  EXPECT_FALSE(fs::exists(dir / "mapthingy.json"));
  other.reset();
  EXPECT_EQ(test_support::RunGameCaptured(
                {"--dump-map", "--layout", "easy", "--seed", "4", "--data-dir", dir.string()}, &out, &err),
            0)
      << err;
  EXPECT_EQ(out.rfind("layout easy, seed 4", 0), 0u) << out;
  EXPECT_TRUE(fs::exists(dir / "mapthingy.json"));
  // A data folder that is not a folder is refused as for a game.
  const fs::path file = dir / "plain-file";
  std::ofstream(file) << "not a folder";
  EXPECT_EQ(test_support::RunGameCaptured({"--dump-map", "--data-dir", file.string()}, nullptr, &err), 2);
}

// A run without --seed says the seed it drew, and --seed with it replays the run (expected: "Seed: N"
// and the same state hash / observed before: no seed said, no way to replay).
TEST_F(CommandLineSaveTest, ARunWithoutASeedSaysTheSeedItDrewAndThatSeedReplaysIt) {
  const fs::path first = dir / "first", second = dir / "second";
  fs::create_directories(first);
  fs::create_directories(second);
  std::string out, err;
  ASSERT_EQ(test_support::RunGameCaptured(
                {"--headless", "--play", "--frames", "240", "--data-dir", first.string()}, &out, &err),
            0)
      << err;
  const std::string seed = LineAfter(out, "Seed: ");
  const std::string hash = LineAfter(out, "State hash: ");
  ASSERT_FALSE(seed.empty()) << out;
  ASSERT_EQ(hash.size(), 16u) << out;
  EXPECT_LT(out.find("Seed: "), out.find("State hash: "));  // said at start-up
  std::int64_t n = 0;
  std::string why;
  EXPECT_TRUE(ParseWholeNumber(seed, 0, 2147483647, n, why)) << seed << ": " << why;  // what --seed takes
  ASSERT_EQ(test_support::RunGameCaptured(
                {"--headless", "--play", "--frames", "240", "--seed", seed, "--data-dir", second.string()},
                &out, &err),
            0)
      << err;
  EXPECT_EQ(LineAfter(out, "State hash: "), hash);
  EXPECT_EQ(out.find("Seed: "), std::string::npos) << out;  // a given seed is not repeated
}

// The back key quits once, however many parts of the game ask (expected: one "Back key: quitting"
// / observed before: one per asker in a run).
TEST_F(CommandLineSaveTest, TheBackKeyIsLoggedOnceWhenItQuits) {
  struct Case {
    const char* what;
    bool play;
    bool quits;  // else it may do nothing at all (the back key during a run)
  };
  for (const Case c : {Case{"main screen", false, true}, Case{"in a run", true, false}}) {
    SCOPED_TRACE(c.what);
    const fs::path feed = dir / "back.feed";
    std::ofstream(feed) << "t=2 key escape\n";
    std::vector<std::string> args = {"--headless",  "--frames",   "600",       "--input",
                                     feed.string(), "--data-dir", dir.string()};
    if (c.play) args.push_back("--play");
    std::string err;
    engine::LogCapture log;
    EXPECT_EQ(test_support::RunGameCaptured(args, nullptr, &err), 0) << err;
    int lines = 0;
    for (const engine::LogLine& l : log.lines()) lines += CountOf(l.text, "Back key: quitting");
    if (c.quits) {
      EXPECT_EQ(lines, 1) << err;
    } else {
      EXPECT_LE(lines, 1) << err;
    }
  }
}

}  // namespace
}  // namespace shamble
