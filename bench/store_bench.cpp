// The store dialog open and idle over the game's main screen, on the real scenes: time and heap
// allocations per frame (operator new counted) once its list is built, its start scroll made and its
// bar animations done. The list is built when it opens and on its two purchase events only; an idle
// store should cost no allocation a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/scenes.h"
#include "app/wiring.h"
#include "bench/bench_main.h"
#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/services/billing_plugin.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "foundation/core/game_manager.h"
#include "menus/store/store_screen.h"

namespace {

using namespace shamble;

void BM_StoreIdle(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "shamble-store-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Paths::SetDataDir(dir.string());
  engine::BillingPlugin::SetStoreDir((dir / "store").string());
  engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
    engine::HttpResponse r;
    r.status = 204;
    return r;
  });
  engine::Engine::Reset();
  WireGame();
  RegisterGameScenes();
  engine::SceneManager::LoadScene(FirstSceneName());
  engine::Engine::RunSeconds(5.0);
  GameManager::Instance()->onButtonPressed("Store");
  // Opened, built, scrolled, its bars grown and its prices in.
  engine::Engine::RunSeconds(3.0);
  if (!StoreScreen::OpenStore()) state.SkipWithError("the store did not open");
  const long long before = gHeapAllocations.load();
  for (auto _ : state) engine::Engine::Frame(1.0 / 60.0);
  const long long allocations = gHeapAllocations.load() - before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  engine::Engine::Reset();
  engine::Http::ResetTransport();
  engine::Paths::SetDataDir("");
  engine::BillingPlugin::SetStoreDir("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

SHAMBLE_BENCHMARK_MAIN()
