// One frame (a fixed step and a frame update) of five enemy lines of 20 zombies roaming among
// obstacles under their own steering, and the heap allocations of that frame once warmed up.
#include <benchmark/benchmark.h>

#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/control/ai_zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/control/zombie_lines_setup.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"

namespace {

using namespace shamble;

// Builds a beach of trigger boxes with five enemy lines on it, then times whole engine frames
// while the lines steer themselves. The Scene constructor does all the setup, and the benchmark
// runs 500 untimed frames before it reads the allocation counter and enters the timed loop. Engine
// and map state are global, so Scene resets both when it is built and when it goes.
constexpr int kEnemyLines = 5;
constexpr int kLength = 20;

struct Scene {
  // The setup takes pointers to roster and tuning, so both must outlive the lines. The
  // destructor's body resets the engine before the members are destroyed, which keeps that order.
  CharactersDataObject roster;
  ZombieDataObject tuning;
  ZombieLinesMngr* mngr = nullptr;

  Scene() {
    engine::Engine::Reset();
    MapManager::Restart();
    roster.characterVarsList.resize(52);
    tuning = ZombieDataObject::FromJson(
        {{"initialSpeed", 4.0}, {"maxSpeed", 8.0}, {"maxCongaLineSize", kLength}, {"limboDuration", 2}});
    ZombieLinesSetup setup;
    setup.zombieVars = &tuning;
    setup.roster = &roster;
    mngr = setup.Build();
    engine::Engine::Frame(0.0);
    // Obstacles on a 6-unit lattice over the beach.
    for (int x = 3; x < 50; x += 6)
      for (int z = 3; z < 36; z += 6) {
        // x takes the 8 values from 3 to 45 and z the 6 values from 3 to 33, which makes 48 boxes.
        engine::GameObject* o = engine::GameObject::Create("DeathZone");
        o->transform().setPosition({static_cast<float>(x), 0.5f, static_cast<float>(z)});
        o->setLayer(engine::LayerMask::NameToLayer("DeathZone"));
        o->setTag("DeathZone");
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
      }
    engine::GameObject* pool = engine::GameObject::Create("HumanPool");
    for (int l = 1; l <= kEnemyLines; ++l) {
      // Index 0 is left out: the lines use controllers 1 to 5. The cast is unchecked, so each of
      // those slots must hold an AIZombieController.
      auto* c = static_cast<AIZombieController*>(mngr->zombieControllers[static_cast<std::size_t>(l)].get());
      const engine::Vector3 start(8.0f * l, 0, 30.0f);
      Humanoid* head = HumanoidTemplate::Build(Characters::Civilian, pool, &roster, false);
      head->transform().setPosition(start);
      c->SetInMap();
      c->InitializeActEnemyLine(head->zombie.get());
      // Starts at 1 because the head is the first of the 20, so 19 bodies are queued, all placed
      // on the head's start point.
      for (int i = 1; i < kLength; ++i) {
        Humanoid* b = HumanoidTemplate::Build(Characters::Civilian, pool, &roster, false);
        b->transform().setPosition(start);
        c->MyLine->AddZombieToQueue(b->gameObject(), false);
      }
      head->zombie->SetVel({0, 0, -1});
      c->nextDir = MoveDir::Down;
      c->nextPos = start;
    }
  }
  ~Scene() {
    engine::Engine::Reset();
    MapManager::Restart();
  }
};

void BM_EnemyLinesFrame(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 500; ++i) engine::Engine::Frame(0.02);  // warm-up: trails full, steering under way
  const long long before = gHeapAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    engine::Engine::Frame(0.02);
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(gHeapAllocations.load() - before) / static_cast<double>(frames ? frames : 1));
  // Leaves out one controller, as the constructor's loop leaves out index 0: 6 in use would show
  // as 5.
  state.counters["enemy_lines"] =
      benchmark::Counter(static_cast<double>(scene.mngr->NumUsedControllers() - 1));
  state.SetLabel("5 enemy lines x 20 zombies, one frame");
}
BENCHMARK(BM_EnemyLinesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
