// One frame of 20 civilians and 5 sunbathers on the laid-out beach with a few standing zombies in
// their way (wandering, look-ahead casts, panics, flights, A* re-plans), and the heap allocations of
// that frame once the humans have warmed up.
#include <benchmark/benchmark.h>

#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/presentation/camera.h"
#include "engine/services/random.h"
#include "field/humans/human_body_template.h"
#include "field/humans/humans_manager.h"
#include "field/map/beach_builder.h"
#include "field/map/obstacles_manager.h"
#include "field/pathing/astar_manager.h"
#include "field/registry_ports.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/field_world.h"
#include "tests/support/line_port_doubles.h"

namespace {

using namespace shamble;

struct Beach {
  // The registries answer the line and the field, as in the game.
  RegistryPorts registries;
  test_support::ScopedLineDoubles lineDoubles{registries.Line()};
  test_support::ScopedFieldDoubles fieldDoubles{registries.Field()};
  CharactersDataObject roster;

  Beach() {
    engine::Camera* camera = test_support::ResetFieldWorld(3);
    roster.characterVarsList.resize(52);
    engine::GameObject::Create("AStarManager")->AddComponent<AStarManager>();
    SpawnerManager::Instance()->MainCam = camera;  // as the game scene sets it
    fieldDoubles.player.fn.HasPlayerHead = [] { return true; };
    ObstaclesManager* beach = BeachBuilder::Build(engine::GameObject::Create("Beach"));
    beach->forcedLayout = ObstaclesManager::LayoutMode::Easy;
    beach->SetUpMap();
    auto* registry = engine::GameObject::Create("HumansManager")->AddComponent<HumansManager>();
    std::vector<HumanoidPool> pools;
    for (auto [kind, n] : {std::pair{Characters::Civilian, 20}, std::pair{Characters::SunbatherMale, 5}}) {
      auto* container = engine::GameObject::Create("Pool");
      for (int i = 0; i < n; ++i)
        HumanBodyTemplate::Build(kind, container, &roster)->gameObject()->SetActive(false);
      pools.push_back({kind, container});
    }
    registry->Initialize(pools);
    SpawnerManager* spawner = SpawnerManager::Instance();
    for (const HumanoidPool& p : pools)
      for (engine::GameObject* body : p.pool->children()) {
        auto* marker = spawner->GetRandomSpawnPoint(false)->gameObject();
        (void)body;
        spawner->ForceSpawnHumanAtPos(p.pool.get(), marker);
      }
    for (int i = 0; i < 6; ++i) {
      Humanoid* z = HumanoidTemplate::Build(Characters::Civilian, nullptr, &roster, false);
      z->transform().setPosition({8.0f + 6.0f * static_cast<float>(i), 0, 17});
    }
    engine::Engine::RunFrames(600, 1.0 / 60.0);  // warm-up: every human has walked and re-planned
  }
};

void BM_HumansFrame(benchmark::State& state) {
  Beach beach;
  long long news = 0;
  long long frames = 0;
  for (auto _ : state) {
    const long long before = gHeapAllocations.load(std::memory_order_relaxed);
    engine::Engine::Frame(1.0 / 60.0);
    news += gHeapAllocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(news) / static_cast<double>(frames);
}
BENCHMARK(BM_HumansFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
