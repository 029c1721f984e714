// One fixed step of six zombie lines of 100 zombies each (the player's and five enemy lines walking a
// square), and the heap allocations of that step once the lines have warmed up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/control/zombie_lines_setup.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"

namespace {

using namespace shamble;

// Times the lines' fixed step by itself: Step calls the manager's FixedUpdate directly, so the
// timed loop runs no engine frame. The Scene constructor gives six controllers 100 zombies each
// and sends them off, and Step counts its own calls to know when to turn the heads. The benchmark
// takes 500 steps before it reads the allocation counter.
constexpr int kLines = 6;
constexpr int kLength = 100;

struct Scene {
  CharactersDataObject roster;
  ZombieDataObject tuning;
  ZombieLinesMngr* mngr = nullptr;
  int step = 0;
  int side = 0;

  Scene() {
    engine::Engine::Reset();
    MapManager::Restart();
    roster.characterVarsList.resize(52);
    tuning =
        ZombieDataObject::FromJson({{"initialSpeed", 5.0}, {"maxSpeed", 8.0}, {"maxCongaLineSize", kLength}});
    ZombieLinesSetup setup;
    setup.zombieVars = &tuning;
    setup.roster = &roster;
    mngr = setup.Build();
    engine::Engine::Frame(0.0);
    engine::GameObject* pool = engine::GameObject::Create("HumanPool");
    for (int l = 0; l < kLines; ++l) {
      ZombieController* c = mngr->zombieControllers[static_cast<std::size_t>(l)].get();
      // The heads start at x = 6, 13, 20, 27, 34 and 41, a spacing wider than the 6-unit side of
      // the square they walk.
      const engine::Vector3 start(6.0f + 7.0f * l, 0, 28.0f);
      Humanoid* head = HumanoidTemplate::Build(Characters::Civilian, pool, &roster, false);
      head->transform().setPosition(start);
      c->InitializeActEnemyLine(head->zombie.get());
      ZombieLine* line = c->MyLine.get();
      for (int i = 1; i < kLength; ++i) {
        Humanoid* b = HumanoidTemplate::Build(Characters::Civilian, pool, &roster, true);
        b->transform().setPosition(start);
        line->AddZombieToQueue(b->gameObject(), false);
      }
      // Down is entry 0 of the order in Step and side starts at 0, so the first turn there goes on
      // to Left.
      Turn(*c, MoveDir::Down);
    }
  }
  ~Scene() {
    engine::Engine::Reset();
    MapManager::Restart();
  }

  // The line must already have a head, because the turn is made at the head's current position and
  // the pointer is not checked.
  static void Turn(ZombieController& c, MoveDir d) {
    ZombieLine* line = c.MyLine.get();
    c.nextDir = d;
    c.nextPos = line->GetHeadZombie()->transform().position();
    line->TryMove(c.nextDir, c.nextPos, false);
  }

  // One fixed step of every line; every 1.2 s the heads turn clockwise (a square of 6 units).
  void Step() {
    mngr->FixedUpdate();
    // The count goes up before the test, so turns fall on calls 60, 120 and so on. The 500 warm-up
    // calls make 8 turns, which brings side back to 0, and the next turn comes at call 540.
    if (++step % 60 == 0) {
      static constexpr MoveDir order[4] = {MoveDir::Down, MoveDir::Left, MoveDir::Up, MoveDir::Right};
      side = (side + 1) % 4;
      for (int l = 0; l < kLines; ++l)
        Turn(*mngr->zombieControllers[static_cast<std::size_t>(l)], order[side]);
    }
  }
};

void BM_LineFixedStep(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 500; ++i) scene.Step();  // warm-up: trails full, every cell claimed once
  long long queued = 0;
  for (int l = 0; l < kLines; ++l)
    queued += scene.mngr->zombieControllers[static_cast<std::size_t>(l)]->MyLine->GetQueueSize();
  const long long before = gHeapAllocations.load();
  long long steps = 0;
  for (auto _ : state) {
    scene.Step();
    ++steps;
  }
  // The counter is read before the custom counters and label are set, so their own allocations
  // stay out of the figure.
  state.counters["allocs_per_step"] = benchmark::Counter(
      static_cast<double>(gHeapAllocations.load() - before) / static_cast<double>(steps ? steps : 1));
  state.counters["zombies"] = benchmark::Counter(static_cast<double>(queued));
  state.SetLabel("6 lines x 100 zombies, one fixed step");
}
BENCHMARK(BM_LineFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
