// The rewarded videos' per-frame and per-question costs: a frame with the ad network's session up and
// no video under way (the simulated network, the ad wrapper and the consent check idle), and the cap
// question of a zone whose list is full. Both should allocate nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "bench/bench_main.h"
#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/ad_mediation_sdk.h"
#include "engine/services/paths.h"
#include "foundation/save/save_manager.h"
#include "services/ads/ad_mediation_manager.h"
#include "services/ads/ad_zone_manager.h"
#include "services/ads/gdpr_handler.h"

namespace {

// Builds a working ad stack in a temporary data directory for one benchmark run, and takes it down
// again in the destructor. The paths and the network's script are set before the first manager is
// created, so that start-up already runs under them. Both benchmarks hold one as a local variable,
// which keeps its setup and teardown out of their timed loops.
struct AdsWorld {
  std::string dir;
  AdsWorld() {
    engine::Log::SetPrintToStderr(false);
    char pattern[] = "/tmp/shamble-ads-bench-XXXXXX";
    dir = mkdtemp(pattern) ? pattern : "/tmp";
    engine::Paths::SetDataDir(dir);
    engine::AdMediationSdk::SetNetworkDir(dir + "/shamble-ads");
    engine::Engine::Reset();
    engine::AdScript script;
    script.sessionDelaySeconds = 0.0;
    script.gdprRequest = true;
    engine::AdMediationSdk::SetScript(script);
    // Added before Instance() is called, so that an initialization announced during that call
    // reaches the zone manager.
    shamble::SaveManager::onInitialize.Add([] { shamble::AdZoneManager::Instance()->onSaveDataInitialize(); },
                                           this);
    shamble::SaveManager::Instance();
    // The event is static and outlives this object, and a benchmark function can be run several
    // times; without the removal each run would leave a listener behind.
    shamble::SaveManager::onInitialize.RemoveAll(this);
    shamble::AdZoneManager::Instance()->OnInit();
    shamble::AdMediationManager::Init();
    engine::GameObject::Create("GDPRHandler")->AddComponent<shamble::GDPRHandler>();
    // Lets the session and the consent request get through their start-up here, so that their
    // allocations don't count as the cost of an idle frame.
    engine::Engine::RunFrames(120);
  }
  ~AdsWorld() {
    // The engine goes first, while the script and directories its objects worked with are still
    // set.
    engine::Engine::Reset();
    engine::AdMediationSdk::ClearScript();
    engine::AdMediationSdk::SetNetworkDir("");
    engine::Paths::SetDataDir("");
    std::filesystem::remove_all(dir);
  }
};

void BM_AdsIdleFrame(benchmark::State& state) {
  AdsWorld world;
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long long before = gHeapAllocations.load();
    engine::Engine::Frame(1.0 / 60.0);
    allocations += gHeapAllocations.load() - before;
    ++frames;
  }
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  // Tells the reader whether the session was up; with 0 the figures would not describe the
  // intended idle frame.
  state.counters["session_started"] = shamble::AdMediationManager::SessionStarted() ? 1 : 0;
}
BENCHMARK(BM_AdsIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_AdZoneCapQuestion(benchmark::State& state) {
  AdsWorld world;
  shamble::AdZoneManager& zones = *shamble::AdZoneManager::Instance();
  const std::int64_t now = shamble::AdZoneManager::NowTicks();
  // Fills each zone's list to its own limit with one shared time, so a limit of 3 gives three
  // equal entries.
  for (const auto& row : zones.adZones)
    shamble::SaveManager::Instance()->SetListSaveData(
        row.key, std::make_shared<std::vector<std::int64_t>>(static_cast<std::size_t>(row.ListLimit()), now));
  long long allocations = 0, questions = 0;
  for (auto _ : state) {
    const long long before = gHeapAllocations.load();
    // One iteration asks about every zone once, so the reported time is for the whole round while
    // the allocation counter is per question: five zones would add 5 to questions.
    for (const auto& row : zones.adZones) benchmark::DoNotOptimize(zones.IsAdAvailable(row.zone));
    allocations += gHeapAllocations.load() - before;
    questions += static_cast<long long>(zones.adZones.size());
  }
  state.counters["allocations_per_question"] = questions ? static_cast<double>(allocations) / questions : 0.0;
}
BENCHMARK(BM_AdZoneCapQuestion)->Unit(benchmark::kNanosecond);

}  // namespace

SHAMBLE_BENCHMARK_MAIN()
