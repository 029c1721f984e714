// One save write and one load at the game's full registry size: the save manager's own keys, 52
// per-character lists, the per-character counters and the ad-zone lists (about 170 keys); and the
// whole game's save as the booted game writes it (about 720 keys). The writes count their heap
// allocations (the save manager's writer keeps its buffers: none after the first).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/scenes.h"
#include "app/wiring.h"
#include "bench/bench_main.h"
#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"
#include "foundation/save/save_file_format.h"
#include "foundation/save/save_manager.h"
#include "foundation/save/save_writer.h"
#include "tests/support/offline_http.h"

namespace {

constexpr const char* kKey = "t3qh-w5kd-r9cx2m";

shamble::SaveRegistry GameRegistry() {
  shamble::SaveRegistry r;
  shamble::SaveManager::RegisterOwnKeys(r);
  for (const char* key : {"MagnetPowerupTier", "ShieldPowerupTier", "BoomboxPowerupTier", "ZombieCycle_Index",
                          "ZombieCycle_CurrentZombie"})
    r.ForceSetSaveData(key, 0);
  r.ForceSetSaveDataLong("ZombieCycle_StartTime", 1700000000);
  r.ForceSetSaveData("ZombieCycle_DialogDisplayed", false);
  for (const char* key : {"ChallengesCompleted", "HumansInfected", "ZombiesCollected"})
    r.ForceSetSaveData(key, 12.5f);
  for (int c = 0; c < shamble::kCharacterCount; ++c) {
    const char* name = shamble::CharacterName(static_cast<shamble::Characters>(c));
    r.ForceSetListSaveData(name, std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{
                                     c == 0 ? 2 : 1, c == 0 ? 1 : 0, 3, 0, 0, 7, 0, 0, 0, 1}));
    r.ForceSetSaveData(std::string("HUMANS_ATE_") + name, 100 + c);
  }
  for (int z = 0; z < shamble::kAdZoneCount; ++z)
    r.ForceSetListSaveData(shamble::AdZoneName(static_cast<shamble::AdZones>(z)),
                           std::make_shared<std::vector<std::int64_t>>(5, 1700000000 + z));
  return r;
}

std::string TempDir() {
  char pattern[] = "/tmp/shamble-bench-XXXXXX";
  return mkdtemp(pattern) ? pattern : "/tmp";
}

// What the end of a frame does when a save was asked for: serialize, encrypt, replace the file, with
// the save manager's kept writer and path.
void BM_SaveWrite(benchmark::State& state) {
  engine::Log::SetPrintToStderr(false);
  shamble::SaveRegistry registry = GameRegistry();
  std::string dir = TempDir();
  engine::Paths::SetDataDir(dir);
  shamble::SaveWriter writer;
  std::string path;
  long long allocations = 0, writes = 0;
  int coins = 0;
  for (auto _ : state) {
    const long long before = gHeapAllocations.load(std::memory_order_relaxed);
    registry.SetSaveData("Coins", ++coins);  // a run's coins: a value near the top changes
    writer.Encode(registry, kKey);
    shamble::SaveManager::SavePath(path);
    benchmark::DoNotOptimize(engine::Paths::WriteFileAtomic(path, writer.fileText()));
    if (writes++ > 0) allocations += gHeapAllocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["file_bytes"] = static_cast<double>(writer.fileText().size());
  const std::size_t keys = registry.intValues.size() + registry.longValues.size() +
                           registry.floatValues.size() + registry.boolValues.size() +
                           registry.stringValues.size() + registry.listIntValues.size() +
                           registry.listLongValues.size() + registry.listStringValues.size();
  state.counters["keys"] = static_cast<double>(keys);
  state.counters["allocs_per_write"] = writes > 1 ? static_cast<double>(allocations) / (writes - 1) : 0.0;
  engine::Paths::SetDataDir("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

// The write without the disk: serialize and encrypt only, with a kept writer; the argument says
// whether a value changes before each write (a few do between the game's writes; the cipher then
// works from the first block that changed) or none does.
void BM_SaveEncode(benchmark::State& state) {
  shamble::SaveRegistry registry = GameRegistry();
  shamble::SaveWriter writer;
  int coins = 0;
  for (auto _ : state) {
    if (state.range(0)) registry.SetSaveData("Coins", ++coins);
    writer.Encode(registry, kKey);
    benchmark::DoNotOptimize(writer.fileText().data());
  }
}
BENCHMARK(BM_SaveEncode)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The start-up load: read the file, decrypt, parse and merge into a registry holding the defaults.
void BM_SaveLoad(benchmark::State& state) {
  std::string dir = TempDir();
  std::string path = dir + "/save.json";
  {
    std::string file;
    shamble::SaveFileFormat::Encode(GameRegistry(), kKey, file);
    engine::Paths::WriteFileAtomic(path, file);
  }
  for (auto _ : state) {
    state.PauseTiming();
    shamble::SaveRegistry registry = GameRegistry();
    state.ResumeTiming();
    std::string file;
    engine::Paths::ReadFile(path, file);
    benchmark::DoNotOptimize(shamble::SaveFileFormat::Load(file, kKey, registry));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMicrosecond);

// The save the game itself writes at the end of a frame: the game booted to its main screen (every
// manager's keys registered, the challenges' included), then SaveNow again and again, the coins
// changed before each.
void BM_SaveWriteWholeGame(benchmark::State& state) {
  engine::Log::SetPrintToStderr(false);
  engine::test_support::OfflineHttp::Install();
  engine::Engine::Reset();
  const std::string dir = TempDir();
  engine::Paths::SetDataDir(dir);
  shamble::WireGame();
  shamble::RegisterGameScenes();
  engine::SceneManager::LoadScene(shamble::FirstSceneName());
  engine::Engine::RunSeconds(1.0, 1.0 / 60.0);
  shamble::SaveManager* save = shamble::SaveManager::Instance();
  long long allocations = 0, writes = 0;
  int coins = 0;
  for (auto _ : state) {
    const long long before = gHeapAllocations.load(std::memory_order_relaxed);
    if (save) save->SetSaveData("Coins", ++coins);
    benchmark::DoNotOptimize(save && save->SaveNow());
    if (writes++ > 0) allocations += gHeapAllocations.load(std::memory_order_relaxed) - before;
  }
  if (save)
    state.counters["keys"] =
        static_cast<double>(save->intValues.size() + save->longValues.size() + save->floatValues.size() +
                            save->boolValues.size() + save->stringValues.size() + save->listIntValues.size() +
                            save->listLongValues.size() + save->listStringValues.size());
  std::string file;
  engine::Paths::ReadFile(shamble::SaveManager::SavePath(), file);
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.counters["allocs_per_write"] = writes > 1 ? static_cast<double>(allocations) / (writes - 1) : 0.0;
  engine::Engine::Reset();
  engine::Http::ResetTransport();
  engine::Paths::SetDataDir("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveWriteWholeGame)->Unit(benchmark::kMicrosecond);

}  // namespace

SHAMBLE_BENCHMARK_MAIN()
