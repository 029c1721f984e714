// A 300 s stress run of the whole game from the --play start at 60 Hz: the game scenes as the
// executable builds them, every pooled human on the beach, enemy lines, air strikes at the head and
// gunfire, the player's line steered by arrow swipes. Reports simulated frames per second on one core,
// p50 / p99 / max frame time, A* searches per frame and microseconds per search, trigger pairs per
// step, heap allocations per frame after warm-up and the process's peak memory. A second benchmark
// times the window painter's per-frame sorting of the scene (its allocations too).
//
// Parts of the load belong to work not yet in the game; the switches below name them. A switch that
// needs a missing part stays off; turn it on once the part lands. Until the player's and the enemy
// controllers are wired, those lines stand (they are on the beach and in the contacts all the same).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_controls.h"
#include "app/scenes.h"
#include "app/wiring.h"
#include "app/world_painter.h"
#include "bench/bench_main.h"
#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/presentation/camera.h"
#include "engine/services/device_clock.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "engine/services/random.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/airstrike/bomb.h"
#include "field/humans/human_behaviour.h"
#include "field/humans/humans_manager.h"
#include "field/pathing/astar_search.h"
#include "field/spawning/spawn_point.h"
#include "field/spawning/spawner_manager.h"
#include "field/weapons/bullets_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_line.h"
#include "progression/score/score_manager.h"
#include "tests/support/offline_http.h"

namespace {

using namespace shamble;

// What the run puts on the beach.
namespace Load {
// Every pooled human body spawned at the start (the acts cap civilians at 20; this is the ceiling).
constexpr bool kFullHumanPools = true;
// Five enemy lines of seven zombies. Until the enemy controller lands they stand where they enter.
constexpr bool kEnemyLines = true;
constexpr int kEnemyLineCount = 5, kEnemyLineLength = 7;
// An air strike at the player's head every 8 s.
constexpr bool kAirStrikes = true;
// The armed kinds (cop, SWAT, navy, soldier) come with the full pools: every armed body chases and
// shoots the line with its own weapon.
// The acts' own spawning and threats run by themselves once the game scene has the acts manager with
// its schedule (nothing to switch: they start with the player's first move).
// The player's line turns by arrow swipes every 1.5 s, in god mode so the run lasts.
constexpr bool kSteerPlayer = true;
}  // namespace Load

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmupFrames = 600;
constexpr int kRunFrames = 300 * 60;

struct StressGame {
  std::string dir;
  ZombieLinesMngr* lines = nullptr;
  ZombieLine* player = nullptr;
  AirStrikeManager* strikes = nullptr;
  BulletsManager* bullets = nullptr;
  HumansManager* humans = nullptr;
  long long frame = 0;
  int steer = 0;

  StressGame() {
    char pattern[] = "/tmp/shamble-stress-XXXXXX";
    dir = ::mkdtemp(pattern) ? pattern : "/tmp";
    engine::Log::SetPrintToStderr(std::getenv("STRESS_LOG") != nullptr);
    engine::test_support::OfflineHttp::Install();
    engine::Engine::Reset();
    engine::Paths::SetDataDir(dir);
    // The same run every time: both generators seeded and the device clock on a fixed instant
    // (2026-01-01 12:00 UTC), so that runs of one build can be compared figure by figure.
    engine::Random::InitState(11);
    MathHelpers::Seed(11);
    engine::DeviceClock::SetVirtual(1767268800LL * 1000000);
    engine::DeviceClock::SetFixedLocalOffset(0);
    WireGame();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
    RunControls::Create(true);
    // The splash, then --play's press of the play button and the wipe to the intro.
    engine::Engine::RunSeconds(4.5, kFrame);
    lines = engine::FindObjectOfType<ZombieLinesMngr>();
    ZombieController* pc = lines ? lines->PlayerController() : nullptr;
    player = pc ? pc->MyLine.get() : nullptr;
    strikes = engine::FindObjectOfType<AirStrikeManager>();
    bullets = engine::FindObjectOfType<BulletsManager>();
    humans = HumansManager::Instance();
    if (player) player->SetGodMode(true);
    if (Load::kFullHumanPools) SpawnAllHumans();
    if (Load::kEnemyLines) StartEnemyLines();
  }

  ~StressGame() {
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Paths::SetDataDir("");
    engine::DeviceClock::SetReal();
    engine::DeviceClock::SetFixedLocalOffset(std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  engine::GameObject* HeadObject() const {
    Zombie* z = player ? player->GetHeadZombie() : nullptr;
    Humanoid* h = z ? z->GetHumanoid() : nullptr;
    return h ? h->gameObject() : nullptr;
  }

  void SpawnAllHumans() {
    SpawnerManager* spawner = SpawnerManager::Instance();
    if (!humans || !spawner) return;
    for (const HumanoidPool& p : humans->pools)
      for (std::size_t i = 0; p.pool && i < p.pool->children().size(); ++i)
        if (SpawnPoint* at = spawner->GetRandomSpawnPoint(true))
          spawner->ForceSpawnHumanAtPos(p.pool.get(), at->gameObject());
  }

  void StartEnemyLines() {
    SpawnerManager* spawner = SpawnerManager::Instance();
    if (!lines || !spawner) return;
    const CharactersDataObject* roster = CharactersDataObject::Load();
    for (int l = 0; l < Load::kEnemyLineCount; ++l) {
      ZombieController* c = lines->GetAvailableController(false);
      SpawnPoint* at = spawner->GetRandomSpawnPoint(false);
      if (!c || !at) break;
      c->setEnabled(true);
      Humanoid* head = HumanoidTemplate::Build(Characters::Civilian, nullptr, roster, false);
      head->transform().setPosition(at->transform().position());
      c->InitializeActEnemyLine(head->zombie.get());
      ZombieLine* line = c->MyLine.get();
      for (int i = 1; line && i < Load::kEnemyLineLength; ++i) {
        Humanoid* z = HumanoidTemplate::Build(static_cast<Characters>(i), nullptr, roster, false);
        z->transform().setPosition(at->transform().position());
        line->AddZombieToQueue(z->gameObject(), false);
      }
    }
  }

  // The frame's extra load, then the frame.
  void Frame() {
    ++frame;
    if (Load::kAirStrikes && strikes && frame % 480 == 0) strikes->DropAirStrike();
    if (Load::kSteerPlayer && frame % 90 == 0) {
      static const char* const kTurns[] = {"left", "down", "right", "up"};
      engine::Input::KeyTap(kTurns[steer++ % 4]);
    }
    engine::Engine::Frame(kFrame);
  }
};

long long PeakMemoryKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_StressRun(benchmark::State& state) {
  for (auto _ : state) {
    StressGame game;
    for (int i = 0; i < kWarmupFrames; ++i) game.Frame();
    // Trigger pairs: the contact count after each fixed step's trigger pass.
    long long pairs = 0, steps = 0;
    engine::Engine::physicsStep().Add([&] {
      pairs += static_cast<long long>(engine::PhysicsWorld::Get().contactCount());
      ++steps;
    });
    std::vector<double> frameUs;
    frameUs.reserve(kRunFrames);
    AStarSearch::timeSearches = true;
    const AStarSearch::Stats astarBefore = AStarSearch::stats;
    const long long allocsBefore = gHeapAllocations.load(std::memory_order_relaxed);
    long long framesWithAllocs = 0;
    using Clock = std::chrono::steady_clock;
    const auto runStart = Clock::now();
    gTraceAllocations = true;  // with SHAMBLE_ALLOC_TRACE set, each allocation prints its stack
    for (int i = 0; i < kRunFrames; ++i) {
      const long long a = gHeapAllocations.load(std::memory_order_relaxed);
      const auto t0 = Clock::now();
      game.Frame();
      const auto t1 = Clock::now();
      framesWithAllocs += gHeapAllocations.load(std::memory_order_relaxed) != a;
      frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    gTraceAllocations = false;
    const double wall = std::chrono::duration<double>(Clock::now() - runStart).count();
    const long long allocs = gHeapAllocations.load(std::memory_order_relaxed) - allocsBefore;
    AStarSearch::timeSearches = false;
    const double searches = static_cast<double>(AStarSearch::stats.searches - astarBefore.searches);
    const double searchNs = static_cast<double>(AStarSearch::stats.nanoseconds - astarBefore.nanoseconds);
    std::vector<double> sorted = frameUs;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) {
      return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
    };
    state.counters["sim_fps"] = kRunFrames / wall;
    state.counters["p50_us"] = pct(0.50);
    state.counters["p99_us"] = pct(0.99);
    state.counters["max_us"] = sorted.back();
    state.counters["astar_per_frame"] = searches / kRunFrames;
    state.counters["us_per_search"] = searches > 0 ? searchNs / searches / 1000.0 : 0.0;
    state.counters["pairs_per_step"] = steps ? static_cast<double>(pairs) / static_cast<double>(steps) : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / kRunFrames;
    // Scored by the real score keeper.
    state.counters["score"] = static_cast<double>(ScoreManager::GetCurScore());
    state.counters["frames_allocating"] = static_cast<double>(framesWithAllocs);
    state.counters["peak_rss_mb"] = static_cast<double>(PeakMemoryKb()) / 1024.0;
    // What was on the beach at the end: the load is real.
    WorldPainter census;
    census.Collect();
    const WorldPainter::Counts& n = census.counts();
    state.counters["humans"] = n.civilians + n.armed;
    state.counters["player_zombies"] = n.playerZombies;
    state.counters["enemy_zombies"] = n.enemyZombies;
    state.counters["bullets"] = n.bullets;
    state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::Get().colliderCount());
  }
}
BENCHMARK(BM_StressRun)->Unit(benchmark::kSecond)->Iterations(1);

// The window painter's camera lookup and sorting of the stress scene into its lists, per drawn frame.
void BM_WorldPainterCollect(benchmark::State& state) {
  StressGame game;
  for (int i = 0; i < kWarmupFrames; ++i) game.Frame();
  WorldPainter painter;
  painter.Collect();
  long long allocs = 0, n = 0;
  for (auto _ : state) {
    const long long a = gHeapAllocations.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(engine::Camera::main());  // the painter's camera lookup, as each drawn frame
    painter.Collect();
    allocs += gHeapAllocations.load(std::memory_order_relaxed) - a;
    ++n;
  }
  state.counters["allocs_per_collect"] = static_cast<double>(allocs) / static_cast<double>(n);
}
BENCHMARK(BM_WorldPainterCollect)->Unit(benchmark::kMicrosecond);

}  // namespace

SHAMBLE_BENCHMARK_MAIN()
