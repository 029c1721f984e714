// The run's spawning schedule on its own: one civilian attempt (weighted pick, tutorial gate, a
// placement through the spawner's free-point search over 120 points), and one frame of the whole
// schedule (civilians, coins, power-ups, sand castles, the act clock) with the heap allocations of
// each once warmed up. Pool members are plain objects, so only the schedule's own work is measured.
#include <benchmark/benchmark.h>

#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/random.h"
#include "field/acts/acts_manager.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/field/map_manager.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/foundation_port_doubles.h"

namespace {

using namespace shamble;

// The two doubles are declared first, so they are in place before the constructor body resets the
// engine, and they are destroyed after the three data objects. mgr only points at a component that
// lives on an engine object.
struct Schedule {
  test_support::ScopedFoundationDoubles foundationDoubles;
  test_support::ScopedFieldDoubles fieldDoubles;
  ActsDataObject acts;
  PickupDataObject pickups;
  CharactersDataObject roster;
  ActsManager* mgr = nullptr;

  // The parent stays active and its n children start inactive, which is the idle state that
  // PutAway restores later.
  static engine::GameObject* Pool(const char* name, int n) {
    engine::GameObject* pool = engine::GameObject::Create(name);
    for (int i = 0; i < n; ++i) engine::GameObject::Create(name, pool)->SetActive(false);
    return pool;
  }

  Schedule() {
    engine::Engine::Reset();
    MapManager::Restart();
    engine::Log::SetPrintToStderr(false);
    // A fixed seed repeats the same random draws for each new Schedule, so runs can be compared.
    engine::Random::InitState(7);
    foundationDoubles.screens.fn.IsTutorialCompleted = [] { return false; };  // the gate runs on every pick
    roster.characterVarsList.resize(kCharacterCount);
    for (auto& v : roster.characterVarsList) v.enabled = true;
    SpawnerManager* spawner = SpawnerManager::Instance();
    for (int i = 0; i < 120; ++i) {
      auto* obj = engine::GameObject::Create("Point");
      // Integer division puts the points in rows of 48, 10 units apart: i = 100 gives x = 4, z =
      // 20, and the third row holds only 24 points.
      obj->transform().setPosition({static_cast<float>(i % 48), 0, static_cast<float>(i / 48 * 10)});
      auto* p = obj->AddComponent<SpawnPoint>();
      // Every point takes humans, 40 of the 120 also take coins and power-ups, and 18 take sand
      // castles. Point 21 is divisible by both 3 and 7, so it carries all four flags.
      p->m_Flags = SpawnPoint::Human | (i % 3 == 0 ? SpawnPoint::Coin | SpawnPoint::Powerup : 0) |
                   (i % 7 == 0 ? SpawnPoint::SandCastle : 0);
      spawner->AddSpawnPoint(p);
    }
    spawner->bActive = true;
    Act act;
    act.randomizeHumanSpawnCooldown = true;
    act.randHumanSpawnCooldownMin = 0.1f;
    act.randHumanSpawnCooldownMax = 0.3f;
    act.civilianSpawns = {{{Characters::Civilian, Characters::Grandma, Characters::Grandpa}, 50},
                          {{Characters::Yoga, Characters::SurferMale, Characters::Pirate}, 40}};
    // The three acts are copies that differ only in enterThreshold, so the spawn settings stay the
    // same whichever act is current.
    acts.acts = {act, act, act};
    acts.acts[1].enterThreshold = 1000;
    acts.acts[2].enterThreshold = 1000;
    pickups.coinSpawnCooldown = 0.5f;
    pickups.powerupSpawnCooldown = 1.0f;
    pickups.sandCastlesSpawnCooldown = 2.0f;
    pickups.brainSpawnProbability = 30;
    pickups.magnetSpawnProbability = 30;
    auto* holder = engine::GameObject::Create("Acts");
    // The holder stays inactive until the data objects and pools are assigned, so the manager
    // already has them when line activation happens through SetActive(true).
    holder->SetActive(false);
    mgr = holder->AddComponent<ActsManager>();
    mgr->actsInfo = &acts;
    mgr->pickupsInfo = &pickups;
    mgr->charactersInfo = &roster;
    // These are the six kinds named in civilianSpawns, with 8 bodies each. A kind added to the
    // acts needs a pool here too.
    for (Characters k : {Characters::Civilian, Characters::Grandma, Characters::Grandpa, Characters::Yoga,
                         Characters::SurferMale, Characters::Pirate})
      mgr->humanoidPools.push_back({k, Pool("Humans", 8)});
    mgr->coinsPool = Pool("Coins", 8);
    mgr->brainPool = Pool("Brains", 4);
    mgr->magnetPool = Pool("Magnets", 4);
    mgr->boomboxPool = Pool("Boomboxes", 4);
    mgr->sandCastlesPool = Pool("Castles", 4);
    fieldDoubles.player.fn.IsPlayerHeadActive = [] { return true; };
    holder->SetActive(true);
    // Set by hand because BM_CivilianAttempt calls SpawnNormalHuman directly, without running a
    // frame or announcing the player's first move.
    mgr->curPossibleCivilianSpawns = acts.acts[0].civilianSpawns;
  }
  ~Schedule() { engine::Log::SetPrintToStderr(true); }

  // Everything placed goes back to its pool (the line eating and grabbing, in short).
  void PutAway() const {
    // Humans go back through the manager; the other pools only need their children deactivated.
    mgr->ClearHumans();
    for (engine::GameObject* pool : {mgr->coinsPool.get(), mgr->brainPool.get(), mgr->magnetPool.get(),
                                     mgr->boomboxPool.get(), mgr->sandCastlesPool.get()})
      for (int i = 0; i < pool->childCount(); ++i) pool->GetChild(i)->SetActive(false);
  }
};

void BM_CivilianAttempt(benchmark::State& state) {
  Schedule s;
  // Warm-up attempts let buffers grow before counting starts, and the PutAway after them gives the
  // measurement idle pools.
  for (int i = 0; i < 200; ++i) s.mgr->SpawnNormalHuman();
  s.PutAway();
  long long news = 0, attempts = 0;
  for (auto _ : state) {
    const long long before = gHeapAllocations.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(s.mgr->SpawnNormalHuman());
    news += gHeapAllocations.load(std::memory_order_relaxed) - before;
    // This runs after the allocation count is taken but inside the timed loop, so its time is
    // spread over 16 attempts while its allocations are left out.
    if (++attempts % 16 == 0) s.PutAway();
  }
  state.counters["allocs_per_attempt"] = static_cast<double>(news) / static_cast<double>(attempts);
}
BENCHMARK(BM_CivilianAttempt)->Unit(benchmark::kMicrosecond);

void BM_ScheduleFrame(benchmark::State& state) {
  Schedule s;
  // The schedule starts with the player's first move, so this must come before the warm-up frames.
  GameBroadcasts::onPlayerStartMoving();
  // 600 frames make 10 s of game time, five times the longest cooldown set above, the 2 s of the
  // sand castles.
  engine::Engine::RunFrames(600, 1.0 / 60.0);  // warm-up: every routine has waited and spawned
  s.PutAway();
  long long news = 0, frames = 0;
  for (auto _ : state) {
    const long long before = gHeapAllocations.load(std::memory_order_relaxed);
    engine::Engine::Frame(1.0 / 60.0);
    news += gHeapAllocations.load(std::memory_order_relaxed) - before;
    // 120 frames are 2 s, or four coin cooldowns and two power-up cooldowns, between refills of
    // the pools. As in the other benchmark, the refill is timed but its allocations are not
    // counted.
    if (++frames % 120 == 0) s.PutAway();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(news) / static_cast<double>(frames);
}
BENCHMARK(BM_ScheduleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
