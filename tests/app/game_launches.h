// The game as a player launches it, again and again, on one data folder: each launch is a fresh
// `shamble` process started on a test-made copy of the assets whose time server is a loopback server
// of the test's own, answering with the date of the current virtual day. The phone's clock shows the
// same moment (through faketime), so the days pass for the device too. The simulated store's and ad
// network's folders sit beside the data folder and outlive the launches, as on a phone.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

  engine::test_support::TempDataDir root_;
  engine::test_support::LocalHttpServer server_{std::vector<std::string>{}};
  std::int64_t start_;
  std::int64_t now_ = 0;
  int day_ = 0;
};

}  // namespace shamble::test_support
