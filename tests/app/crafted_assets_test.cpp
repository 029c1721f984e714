// The game started on a copy of the assets with one count made huge: every pool, grid and list that
// is built before the first frame refuses the count with an error instead of stalling the start for
// minutes or aborting out of memory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Crafted {
  const char* file;
  const char* what;
  std::function<void(Json&)> edit;
  std::string text = {};  // the whole file, when there is no edit
};

// Runs the game for 120 frames on a copy of the assets with one record edited; its exit status and log.
struct CraftedRun {
  bool exited = false;
  int status = -1;
  double seconds = 0;
  std::string log;
};

CraftedRun RunOnCraftedAssets(const Crafted& c) {
  engine::test_support::TempDataDir dir{"shamble-crafted"};
  const fs::path assets = dir.path() / "assets", data = dir.path() / "data";
  fs::copy(SHAMBLE_ASSET_DIR, assets, fs::copy_options::recursive);
  fs::create_directory(data);
  if (c.edit) {
    Json record;
    {
      std::ifstream in(assets / c.file);
      record = Json::parse(in);
    }
    c.edit(record);
    std::ofstream(assets / c.file, std::ios::trunc) << record.dump();
  } else {
    std::ofstream(assets / c.file, std::ios::trunc) << c.text;
  }
  const std::string log = (dir.path() / "log.txt").string();
  const std::string cmd = "SHAMBLE_ASSETS='" + assets.string() + "' timeout -s KILL 60 '" +
                          std::string(SHAMBLE_BINARY) + "' --headless --play --frames 120 --data-dir '" +
                          data.string() + "' >'" + log + "' 2>&1";
  auto start = std::chrono::steady_clock::now();
  int rc = std::system(cmd.c_str());
  CraftedRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.exited = WIFEXITED(rc);
  run.status = run.exited ? WEXITSTATUS(rc) : -1;
  run.log = engine::test_support::ReadBytes(log);
  return run;
}

TEST(CraftedAssets, AHugeCountInARecordIsRefusedAndTheGameStartsAtOnce) {
  const Crafted cases[] = {
      {"beach.json", "section count",
       [](Json& j) {
         j["areas"]["tutorial"]["sections"][0] = {{"design", "tutorial_open"}, {"count", 100000}};
       }},
      {"beach.json", "place grid", [](Json& j) { j["areas"]["normal"][0]["placeGrid"]["rows"] = 1000000; }},
      {"humans.json", "human pool", [](Json& j) { j["pools"]["Civilian"] = 1000000; }},
      {"air_strikes.json", "bomb pool", [](Json& j) { j["bombPoolSize"] = 1000000; }},
      {"weapons.json", "bullet pool", [](Json& j) { j["humanNormalBullets"] = 1000000; }},
      {"scenes.json", "audio sources", [](Json& j) { j["audio"]["numLimitedSources"] = 1000000; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.what);
    const CraftedRun run = RunOnCraftedAssets(c);
    ASSERT_TRUE(run.exited) << "killed: the start stalled";
    EXPECT_EQ(run.status, 0);
    EXPECT_LT(run.seconds, 30.0);
    EXPECT_NE(run.log.find("[error]"), std::string::npos) << "the refused count is not named";
  }
}

// A size, count or authored number past what the game allows refuses its whole file with one error
// naming the file and the field; the game plays on without what the file would have given (no run
// stalls, runs out of memory, or does arithmetic out of range under the sanitizers).
TEST(CraftedAssets, AFieldPastItsBoundRefusesItsFileWithOneErrorNamingFileAndField) {
  const struct {
    Crafted crafted;
    const char* named;  // in the one error line
  } cases[] = {
      {{"field_scene.json", "coin pool", [](Json& j) { j["pickups"]["coins"] = 100000; }},
       "field_scene.json: pickups: field \"coins\""},
      {{"field_scene.json", "castle pool", [](Json& j) { j["pickups"]["sandCastles"] = 2000000000; }},
       "field_scene.json: pickups: field \"sandCastles\""},
      {{"scenes.json", "camera registry", [](Json& j) { j["gameCameras"]["numReferences"] = 2000000000; }},
       "scenes.json: gameCameras: field \"numReferences\""},
      {{"beach.json", "tall design",
        [](Json& j) {
          j["designs"]["palms"] = Json::array();
          for (int i = 0; i < 4000; ++i) j["designs"]["palms"].push_back("SSSSSSSS");
        }},
       "beach.json: field \"designs.palms\""},
      {{"beach.json", "place step", [](Json& j) { j["areas"]["normal"][0]["placeGrid"]["dx"] = 2e9; }},
       "beach.json: field \"areas.normal[0].placeGrid.dx\""},
      {{"zombie_data.json", "line speed", [](Json& j) { j["initialSpeed"] = 2e9; }},
       "zombie_data.json: field \"initialSpeed\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.crafted.file) + ": " + c.crafted.what);
    const CraftedRun run = RunOnCraftedAssets(c.crafted);
    ASSERT_TRUE(run.exited) << "killed: the start stalled";
    EXPECT_EQ(run.status, 0) << run.log.substr(0, 2000);
    EXPECT_LT(run.seconds, 30.0);
    const std::string refusal = std::string(c.named) + ": ";
    const auto at = run.log.find(refusal);
    ASSERT_NE(at, std::string::npos) << "no error names the file and the field";
    const std::string line = run.log.substr(at, run.log.find('\n', at) - at);
    EXPECT_NE(line.find(" is refused"), std::string::npos) << line;
    EXPECT_EQ(run.log.find(refusal, at + 1), std::string::npos) << "one error, not one per use";
  }
}

// Every value of the wrong kind (numbers as words, words as numbers, switches as words).
void WrongKinds(Json& j) {
  if (j.is_object() || j.is_array()) {
    for (auto& v : j) WrongKinds(v);
  } else if (j.is_boolean()) {
    j = "yes";
  } else if (j.is_number()) {
    j = "many";
  } else if (j.is_string()) {
    j = 12;
  }
}

// Every number at an end of its range, in turn.
void FarNumbers(Json& j) {
  static int turn = 0;
  if (j.is_object() || j.is_array()) {
    for (auto& v : j) FarNumbers(v);
  } else if (j.is_number_integer()) {
    switch (turn++ % 5) {
      case 0:
        j = std::numeric_limits<std::int64_t>::max();
        break;
      case 1:
        j = std::numeric_limits<std::int64_t>::min();
        break;
      case 2:
        j = std::numeric_limits<std::uint64_t>::max();
        break;
      case 3:
        j = 2147483648LL;
        break;
      default:
        j = -2147483649LL;
        break;
    }
  } else if (j.is_number_float()) {
    j = turn++ % 2 ? 1e308 : -1e308;
  }
}

// The records added with the challenges, notifications, game services, ads and the store: nested
// 50,000 deep, cut in half, every value of the wrong kind, every number at an end of its range. The
// game starts, plays and quits well on each (and does no arithmetic out of range under the sanitizers).
TEST(CraftedAssets, TodaysRecordsDamagedNestedOrOutOfRangeLeaveTheGamePlaying) {
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  std::vector<Crafted> cases;
  for (const char* file : {"AchievementList.json", "notifications.json", "social.json", "ad_zones.json",
                           "ad_network.json", "purchasables.json", "scenes.json"}) {
    cases.push_back({file, "nested 50,000 deep", nullptr, deep});
    cases.push_back({file, "cut in half", nullptr, [&] {
                       const std::string whole =
                           engine::test_support::ReadBytes((fs::path(SHAMBLE_ASSET_DIR) / file).string());
                       return whole.substr(0, whole.size() / 2);
                     }()});
    cases.push_back({file, "wrong kinds", WrongKinds});
    cases.push_back({file, "far numbers", FarNumbers});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.what);
    const CraftedRun run = RunOnCraftedAssets(c);
    ASSERT_TRUE(run.exited) << "killed: the start stalled";
    EXPECT_EQ(run.status, 0) << run.log.substr(0, 2000);
    EXPECT_EQ(run.log.find("runtime error"), std::string::npos)
        << run.log.substr(run.log.find("runtime error"), 400);
  }
}

}  // namespace
}  // namespace shamble
