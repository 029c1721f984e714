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
#include <nlohmann/json.hpp>
#include <string>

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
};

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
    engine::test_support::TempDataDir dir{"shamble-crafted"};
    const fs::path assets = dir.path() / "assets", data = dir.path() / "data";
    fs::copy(SHAMBLE_ASSET_DIR, assets, fs::copy_options::recursive);
    fs::create_directory(data);
    Json record;
    {
      std::ifstream in(assets / c.file);
      record = Json::parse(in);
    }
    c.edit(record);
    std::ofstream(assets / c.file, std::ios::trunc) << record.dump();
    const std::string log = (dir.path() / "log.txt").string();
    const std::string cmd = "SHAMBLE_ASSETS='" + assets.string() + "' timeout -s KILL 60 '" +
                            std::string(SHAMBLE_BINARY) + "' --headless --play --frames 120 --data-dir '" +
                            data.string() + "' >'" + log + "' 2>&1";
    auto start = std::chrono::steady_clock::now();
    int rc = std::system(cmd.c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(WIFEXITED(rc)) << "killed: the start stalled";
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    EXPECT_LT(seconds, 30.0);
    const std::string text = engine::test_support::ReadBytes(log);
    EXPECT_NE(text.find("[error]"), std::string::npos) << "the refused count is not named";
  }
}

}  // namespace
}  // namespace shamble
