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

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/data_folder_lock.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "foundation/save/crypto_engine.h"

namespace shamble {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class CommandLineSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("shamble-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
      engine::HttpResponse r;
      r.status = 204;
      r.headers["date"] = "Tue, 29 Dec 2026 08:00:00 GMT";
      return r;
    });
    engine::Log::SetPrintToStderr(false);
  }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Paths::SetDataDir("");
    fs::remove_all(dir);
  }

  // Runs `shamble args...`; the standard output and error go to `out` and `err` when given.
  int Run(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
    args.insert(args.begin(), "shamble");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int rc = RunGame(static_cast<int>(argv.size()), argv.data());
    std::string o = testing::internal::GetCapturedStdout();
    std::string e = testing::internal::GetCapturedStderr();
    if (out) *out = std::move(o);
    if (err) *err = std::move(e);
    return rc;
  }
  int RunFiveFrames() { return Run({"--headless", "--frames", "5", "--data-dir", dir.string()}); }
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
  ASSERT_EQ(Run({"--print-save", "--data-dir", dir.string()}, &out, &err), 0) << err;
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
  EXPECT_NE(Run({"--print-save", "--data-dir", dir.string()}, &out, &err), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // A data folder that is not there is only looked for, never made.
  const fs::path missing = dir / "not" / "there";
  err.clear();
  EXPECT_EQ(Run({"--print-save", "--data-dir", missing.string()}, &out, &err), 1);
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
    EXPECT_NE(Run({"--print-save", "--data-dir", dir.string()}, &out, &err), 0);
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
    EXPECT_EQ(Run(args, &out, &err), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));  // no hang, even on a busy machine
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
    EXPECT_EQ(Run(args, nullptr, &err), 0) << err;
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

// A second game on a data folder in use stops before it reads or writes anything there.
TEST_F(CommandLineSaveTest, ASecondGameOnTheSameFolderExitsAndTouchesNothing) {
  ASSERT_EQ(RunFiveFrames(), 0);
  const std::string before = ReadBytes(SavePath());
  std::unique_ptr<engine::DataFolderLock> first;  // the game that is running
  std::string error;
  ASSERT_EQ(engine::DataFolderLock::Acquire(dir.string(), first, error),
            engine::DataFolderLock::Result::Locked);
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto entries = listing();
  std::string err;
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", dir.string()}, nullptr, &err), 3);
  EXPECT_NE(err.find("another game is running on the data folder " + dir.string()), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(SavePath()), before);
  EXPECT_EQ(listing(), entries);
  // Reading the save needs no lock.
  EXPECT_EQ(Run({"--print-save", "--data-dir", dir.string()}), 0);
  first.reset();  // the first game has quit: the next one runs and counts its session
  ASSERT_EQ(RunFiveFrames(), 0);
  std::string out;
  ASSERT_EQ(Run({"--print-save", "--data-dir", dir.string()}, &out), 0);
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
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", where}, nullptr, &err), 2);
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
  EXPECT_EQ(Run({"--frames", "2", "--screenshot", shot.string(), "--data-dir", dir.string()}, nullptr, &err),
            2);
  EXPECT_NE(err.find("--screenshot needs a window"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_FALSE(fs::exists(SavePath()));
  if (display) setenv("DISPLAY", display->c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
}

}  // namespace
}  // namespace shamble
