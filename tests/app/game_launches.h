// The game as a player launches it, again and again, on one data folder: each launch is a fresh
// `shamble` process started on a test-made copy of the assets whose time server is a loopback server
// of the test's own, answering with the date of the current virtual day. The phone's clock shows the
// same moment (through faketime), so the days pass for the device too. The simulated store's and ad
// network's folders sit beside the data folder and outlive the launches, as on a phone.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/local_http_server.h"
#include "tests/support/temp_data_dir.h"

namespace shamble::test_support {

// What one launch printed and how it ended.
struct Launch {
  int exitCode = -1;
  std::string out;  // standard output and error, in order
  std::string stateHash;
  std::string metaHash;
  bool Has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

class GameLaunches {
 public:
  // Noon UTC of `startUtcSeconds`'s day is day 0's moment (noon keeps every time zone on that date).
  explicit GameLaunches(const std::string& name, std::int64_t startUtcSeconds = kDefaultStart)
      : root_{name}, start_(startUtcSeconds / 86400 * 86400 + 12 * 3600) {
    namespace fs = std::filesystem;
    fs::copy(SHAMBLE_ASSET_DIR, Assets(), fs::copy_options::recursive);
    fs::create_directories(Data());
    nlohmann::ordered_json settings;
    {
      std::ifstream in(Assets() / "settings.json");
      settings = nlohmann::ordered_json::parse(in);
    }
    settings["time"]["serverUrl"] = server_.Url("/generate_204");
    std::ofstream(Assets() / "settings.json", std::ios::trunc) << settings.dump(2);
    SetDay(0);
  }
  GameLaunches(const GameLaunches&) = delete;
  GameLaunches& operator=(const GameLaunches&) = delete;

  // 2027-01-04, a Monday.
  static constexpr std::int64_t kDefaultStart = 1799064000;

  // From now on the time server and the phone's clock show day `day` (0 = the start), plus
  // `extraSeconds` past its noon.
  void SetDay(int day, std::int64_t extraSeconds = 0) {
    day_ = day;
    now_ = start_ + static_cast<std::int64_t>(day) * 86400 + extraSeconds;
    server_.Answer(204, {"Date: " + HttpDate(now_)});
  }
  int day() const { return day_; }
  std::int64_t now() const { return now_; }

  // A fresh game: `shamble ARGS --data-dir DATA` on the test's assets at the current moment.
  Launch Run(const std::string& args) const {
    const std::string cmd = Environment() + " timeout -s KILL 240 '" + SHAMBLE_BINARY + "' " + args +
                            " --data-dir '" + Data().string() + "' 2>&1";
    Launch l;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return l;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) l.out += buf.data();
    const int rc = ::pclose(p);
    l.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::istringstream lines(l.out);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("State hash: ", 0) == 0) l.stateHash = line.substr(12);
      if (line.rfind("Meta hash: ", 0) == 0) l.metaHash = line.substr(11);
    }
    return l;
  }
  // A launch the phone kills: `shamble ARGS --data-dir DATA` starts as Run starts it, and as soon as
  // `due()` holds (asked every few milliseconds while the game runs) the `shamble` process itself is
  // sent SIGKILL: no quit steps, no save, no lock freed by the game. `killed` says whether it was still
  // running then (else it ended on its own first). Only the game's own output is kept (no hashes).
  Launch RunAndKill(const std::string& args, const std::function<bool()>& due, bool* killed = nullptr) const {
    const std::filesystem::path out = root_.path() / ("killed-" + std::to_string(++kills_) + ".out");
    const std::string cmd = "exec env " + Environment() + " timeout -s KILL 240 '" + SHAMBLE_BINARY + "' " +
                            args + " --data-dir '" + Data().string() + "' > '" + out.string() + "' 2>&1";
    if (killed) *killed = false;
    Launch l;
    const pid_t child = ::fork();
    if (child < 0) return l;
    if (child == 0) {
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    for (;;) {
      if (::waitpid(child, &status, WNOHANG) == child) break;
      if (due()) {
        if (const pid_t game = GamePid(child); game > 0 && ::kill(game, SIGKILL) == 0 && killed)
          *killed = true;
        ::waitpid(child, &status, 0);
        break;
      }
      ::usleep(2000);
    }
    l.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    l.out = text.str();
    return l;
  }
  // A headless run of the game with the given seed and feed (a file written by the test).
  Launch Play(int seed, const std::string& feed, double seconds) const {
    std::ostringstream args;
    args << "--headless --play --seed " << seed << " --seconds " << seconds;
    if (!feed.empty()) args << " --input '" << feed << "'";
    return Run(args.str());
  }
  // The decrypted save as JSON (empty when there is none or it does not read).
  nlohmann::json Save() const {
    const Launch l = Run("--print-save");
    if (l.exitCode != 0) return {};
    return nlohmann::json::parse(l.out, nullptr, false);
  }
  // Writes a feed file under the test's folder; returns its path.
  std::string Feed(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = root_.path() / name;
    std::ofstream(path, std::ios::trunc) << text;
    return path.string();
  }

  std::filesystem::path Assets() const { return root_.path() / "assets"; }
  std::filesystem::path Data() const { return root_.path() / "data"; }
  std::filesystem::path Store() const { return root_.path() / "shamble-store"; }
  std::filesystem::path Ads() const { return root_.path() / "shamble-ads"; }
  const engine::test_support::LocalHttpServer& server() const { return server_; }
  std::filesystem::path root() const { return root_.path(); }

  // `shamble ARGS` on another data folder (a fresh one beside the launches'), with the same
  // assets, store account, ad network and moment.
  Launch RunIn(const std::filesystem::path& data, const std::string& args) const {
    const std::string cmd = Environment() + " timeout -s KILL 240 '" + SHAMBLE_BINARY + "' " + args +
                            " --data-dir '" + data.string() + "' 2>&1";
    Launch l;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return l;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) l.out += buf.data();
    const int rc = ::pclose(p);
    l.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return l;
  }

  // "Mon, 04 Jan 2027 12:00:00 GMT"
  static std::string HttpDate(std::int64_t utcSeconds) {
    const time_t t = static_cast<time_t>(utcSeconds);
    struct tm tm {};
    ::gmtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
  }
  static bool HaveFaketime() { return std::system("command -v faketime >/dev/null 2>&1") == 0; }

 private:
  std::string Environment() const {
    const time_t t = static_cast<time_t>(now_);
    struct tm tm {};
    ::gmtime_r(&t, &tm);
    char at[64];
    std::strftime(at, sizeof at, "%Y-%m-%d %H:%M:%S", &tm);
    std::string env = "TZ=UTC SHAMBLE_ASSETS='" + Assets().string() + "' SHAMBLE_STORE_DIR='" +
                      Store().string() + "' SHAMBLE_AD_NETWORK_DIR='" + Ads().string() + "'";
    // The phone's clock starts at the day's moment and runs on; the engine's own clocks stay real.
    // (faketime preloads its library ahead of a sanitized build's runtime, which that build allows.)
    if (HaveFaketime())
      env +=
          " ASAN_OPTIONS=\"verify_asan_link_order=0:${ASAN_OPTIONS:-}\" FAKETIME_DONT_FAKE_MONOTONIC=1 "
          "faketime -f '@" +
          std::string(at) + "'";
    return env;
  }

  // The parent of process `pid` (0 when it is gone).
  static pid_t ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 1));
    std::string state;
    long parent = 0;
    rest >> state >> parent;
    return static_cast<pid_t>(parent);
  }
  // The `shamble` process started by the launch `launch` (the wrappers' child; 0 while there is none).
  static pid_t GamePid(pid_t launch) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path game = fs::canonical(SHAMBLE_BINARY, ec);
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      const std::string name = entry.path().filename().string();
      if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code linkError;
      if (fs::read_symlink(entry.path() / "exe", linkError) != game) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(name));
      for (pid_t p = pid; p > 1; p = ParentOf(p))
        if (p == launch) return pid;
    }
    return 0;
  }

  engine::test_support::TempDataDir root_;
  mutable int kills_ = 0;
  engine::test_support::LocalHttpServer server_{std::vector<std::string>{}};
  std::int64_t start_;
  std::int64_t now_ = 0;
  int day_ = 0;
};

}  // namespace shamble::test_support
