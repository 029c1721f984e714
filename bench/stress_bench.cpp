// A 300 s stress run of the whole game at 60 Hz, started by pressing "Intro" as the main screen's
// button does: the game scenes as the executable builds them, every pooled human on the beach (each
// one that leaves is spawned again), 5 enemy lines of 7 under their own controllers (a line that ends
// is replaced), armed humans chasing and shooting, air strikes at the head, the player's line steered
// by swipes. The live counts are printed at the start and the end of the measurement; the run fails
// when they fall below that load. Reports simulated frames per second on one core,
// p50 / p99 / max frame time, A* searches per frame and microseconds per search, trigger pairs per
// step, heap allocations per frame after warm-up and the process's peak memory, as counters and as
// one printed line. STRESS_FRAME_TIMES=FILE writes one line per measured frame (frame number, its
// time in microseconds, its fixed steps, its heap allocations), to see which frames make the p99;
// STRESS_PHASES=FILE one line per measured frame with its time split by phase and what happened in it
// (see PhaseProbe), to see what the slowest frames do that the others don't; and under callgrind
// with --collect-atstart=no, STRESS_COLLECT_FRAMES=FILE (frame numbers) collects only those frames.
// bench/frame_tail.sh takes several runs' frame files and gives the tail of each frame's least time.
// A second benchmark times the window painter's per-frame sorting of the scene (its allocations too).
//
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define SHAMBLE_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define SHAMBLE_TOGGLE_COLLECT() ((void)0)
#endif
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "app/wiring.h"
#include "app/world_painter.h"
#include "bench/bench_main.h"
#include "bench/counting_new.h"
#include "bench/phase_probe.h"
#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/presentation/camera.h"
#include "engine/services/device_clock.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "engine/services/random.h"
#include "field/acts/acts_manager.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/airstrike/bomb.h"
#include "field/armed/armed_body.h"
#include "field/humans/human_behaviour.h"
#include "field/humans/humans_manager.h"
#include "field/pathing/astar_search.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "field/spawning/spawn_point.h"
#include "field/spawning/spawner_manager.h"
#include "field/weapons/bullets_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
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
using bench::CountSwitches;
using bench::PhaseProbe;
using bench::PooledActivity;
using bench::WritePhases;

// What the run puts on the beach.
namespace Load {
// Every pooled human body on the beach that is not in an enemy line (the acts cap civilians at 20; this
// is the ceiling); each one that leaves (eaten, converted, gone from view) is spawned again.
constexpr bool kFullHumanPools = true;
// Five enemy lines of seven zombies, built from the pools and driven by their own controllers as the
// acts build theirs; a line that ends is replaced.
constexpr bool kEnemyLines = true;
constexpr int kEnemyLineCount = 5, kEnemyLineLength = 7;
// An air strike at the player's head every 8 s.
constexpr bool kAirStrikes = true;
// The armed kinds (cop, SWAT, navy, soldier) come with the full pools: every armed body chases and
// shoots the line with its own weapon.
// The acts' own spawning and threats run by themselves once the game scene has the acts manager with
// its schedule (nothing to switch: they start with the player's first move).
// The player's line turns by a swipe every 1.5 s, in god mode so the run lasts.
constexpr bool kSteerPlayer = true;
// How often the load is topped up (frames): the enemy lines at the start of each period, the humans
// half a period later, so that neither lands on the frame of the other, of a swipe or of an air strike
// (the humans' top-up looks over every spawn point when no body can be placed).
constexpr int kTopUpEvery = 30;
constexpr int kHumansTopUpAt = kTopUpEvery / 2;
// The run fails when, at the start or the end of the measurement, fewer than these are live.
constexpr int kLeastHumans = 60, kLeastEnemyLines = kEnemyLineCount, kLeastEnemyZombies = 25;
}  // namespace Load

// A pool's first body off the beach (as the spawner picks one).
engine::GameObject* FirstIdle(engine::GameObject* pool) {
  if (!pool) return nullptr;
  for (int i = 0; i < pool->childCount(); ++i)
    if (engine::GameObject* child = pool->GetChild(i); !child->activeSelf()) return child;
  return nullptr;
}

// The swipe finger (clear of the mouse's finger 0) and how far a swipe drags, in screen pixels.
constexpr int kSwipeFinger = 9;
constexpr float kSwipePixels = 200.0f;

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
  ActsManager* acts = nullptr;
  long long frame = 0;
  int steer = 0;
  int swipeStage = 0;
  engine::Vector2 swipeTo{};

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
    // A player past the first-run tutorial.
    SaveManager::onDataLoaded.Add([] {
      if (SaveManager* save = SaveManager::Instance()) save->SetSaveData("TutorialIndex", -1);
    });
    WireGame();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
    engine::Engine::RunSeconds(4.0, kFrame);
    // The main screen's start button.
    if (GameManager* hub = GameManager::Instance()) hub->onButtonPressed("Intro");
    engine::Engine::RunSeconds(0.5, kFrame);
    lines = engine::FindObjectOfType<ZombieLinesMngr>();
    ZombieController* pc = lines ? lines->PlayerController() : nullptr;
    player = pc ? pc->MyLine.get() : nullptr;
    strikes = engine::FindObjectOfType<AirStrikeManager>();
    bullets = engine::FindObjectOfType<BulletsManager>();
    humans = HumansManager::Instance();
    acts = engine::FindObjectOfType<ActsManager>();
    if (player) player->SetGodMode(true);
    if (Load::kEnemyLines) StartEnemyLines();
    if (Load::kFullHumanPools) SpawnAllHumans();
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

  // Every idle pooled body that finds a free spawn point is placed (as the acts' spawning places one),
  // but for the civilian bodies the enemy lines still need.
  void SpawnAllHumans() {
    SpawnerManager* spawner = SpawnerManager::Instance();
    if (!humans || !spawner) return;
    int reserve = Load::kEnemyLineCount * Load::kEnemyLineLength - EnemyLineZombies();
    for (const HumanoidPool& p : humans->pools) {
      const bool armed = ArmedBody::IsArmedKind(p.type);
      int idle = 0;
      for (int i = 0; p.pool && i < p.pool->childCount(); ++i) idle += !p.pool->GetChild(i)->activeSelf();
      for (; idle > 0 && (armed || reserve <= 0); --idle) {
        SpawnPoint* at = spawner->GetRandomSpawnPoint(true);
        if (!at) return;
        spawner->ForceSpawnHumanAtPos(p.pool.get(), at->gameObject());
      }
      if (!armed) reserve -= idle;  // what stays idle here is kept for the lines
    }
  }

  int EnemyLineZombies() const {
    int n = 0;
    if (!lines) return 0;
    for (const auto& ref : lines->zombieControllers) {
      ZombieController* c = ref.get();
      ZombieLine* line = c ? c->MyLine.get() : nullptr;
      if (c && c->enabled() && line && line->AILine) n += line->GetQueueSize();
    }
    return n;
  }

  int LiveEnemyLines() const {
    int n = 0;
    if (!lines) return 0;
    for (const auto& ref : lines->zombieControllers) {
      ZombieController* c = ref.get();
      ZombieLine* line = c ? c->MyLine.get() : nullptr;
      n += c && c->enabled() && line && line->AILine && line->GetQueueSize() > 0;
    }
    return n;
  }

  // One enemy line of seven from the civilian pools, entering at one of the acts' entries, built as
  // the acts build theirs.
  bool BuildEnemyLine(int pick) {
    ZombieController* player = lines ? lines->PlayerController() : nullptr;
    ZombieController* ctl = lines ? lines->GetAvailableController(false) : nullptr;
    ZombieLine* line = ctl && ctl != player ? ctl->MyLine.get() : nullptr;
    if (!line || !acts || acts->enemyZombieSpawns.empty() || !humans) return false;
    EnemyZombieSpawnPoint* entry =
        acts->enemyZombieSpawns[static_cast<std::size_t>(pick) % acts->enemyZombieSpawns.size()].get();
    if (!entry || !entry->spawnPoint || !entry->entryPoint) return false;
    const engine::Vector3 S = entry->spawnPoint->transform().position();
    const engine::Vector3 E = entry->entryPoint->transform().position();
    static const int kAIZombieLayer = engine::LayerMask::NameToLayer("AIZombie");
    int m = 0;
    for (std::size_t k = 0; m < Load::kEnemyLineLength && k < humans->pools.size() * Load::kEnemyLineLength;
         ++k) {
      const HumanoidPool& pool = humans->pools[(static_cast<std::size_t>(pick) + k) % humans->pools.size()];
      if (ArmedBody::IsArmedKind(pool.type)) continue;
      engine::GameObject* member = FirstIdle(pool.pool.get());
      Humanoid* body = member ? member->GetComponent<Humanoid>() : nullptr;
      Zombie* zombie = body ? body->zombie.get() : nullptr;
      if (!zombie) continue;
      if (auto* own = member->GetComponent<engine::Collider>()) own->setEnabled(false);
      if (engine::Collider* grabber = body->grabberCollider.get()) grabber->setEnabled(false);
      ctl->SetOutOfMap(entry);
      member->transform().setPosition(S);
      body->bIsHuman = false;
      zombie->AddOldPos(S);
      member->SetActive(true);
      if (HumanoidAgent* agent = body->GetAgent()) agent->setEnabled(false);
      if (m == 0)
        ctl->InitializeActEnemyLine(zombie);
      else
        line->AddZombieToQueue(member, true);
      if (!member->activeSelf()) {
        line->GameOver(false);
        ctl->setEnabled(false);
        return false;
      }
      zombie->SetVel(E - S);
      member->setLayer(kAIZombieLayer);
      ++m;
    }
    return m > 0;
  }

  // A line that lost zombies (bitten off, blown up) gets idle civilian bodies at its tail, joined as the
  // acts join theirs.
  void FillEnemyLine(ZombieLine& line, std::size_t& from) {
    static const int kAIZombieLayer = engine::LayerMask::NameToLayer("AIZombie");
    Zombie* tail = line.GetZombieAt(line.GetQueueSize() - 1);
    if (!tail || !humans) return;
    const engine::Vector3 at = tail->transform().position();
    for (std::size_t k = 0; line.GetQueueSize() < Load::kEnemyLineLength && k < humans->pools.size(); ++k) {
      const HumanoidPool& pool = humans->pools[from++ % humans->pools.size()];
      if (ArmedBody::IsArmedKind(pool.type)) continue;
      engine::GameObject* member = FirstIdle(pool.pool.get());
      Humanoid* body = member ? member->GetComponent<Humanoid>() : nullptr;
      Zombie* zombie = body ? body->zombie.get() : nullptr;
      if (!zombie) continue;
      if (auto* own = member->GetComponent<engine::Collider>()) own->setEnabled(false);
      if (engine::Collider* grabber = body->grabberCollider.get()) grabber->setEnabled(false);
      member->transform().setPosition(at);
      body->bIsHuman = false;
      zombie->AddOldPos(at);
      member->SetActive(true);
      if (HumanoidAgent* agent = body->GetAgent()) agent->setEnabled(false);
      line.AddZombieToQueue(member, false);
      member->setLayer(kAIZombieLayer);
      ++joined;
    }
  }

  void StartEnemyLines() {
    if (!lines) return;
    std::size_t from = static_cast<std::size_t>(frame);
    for (const auto& ref : lines->zombieControllers) {
      ZombieController* c = ref.get();
      ZombieLine* line = c ? c->MyLine.get() : nullptr;
      if (c && c->enabled() && line && line->AILine && line->GetQueueSize() > 0 &&
          line->GetQueueSize() < Load::kEnemyLineLength)
        FillEnemyLine(*line, from);
    }
    for (int l = LiveEnemyLines(), tries = 0; l < Load::kEnemyLineCount && tries < Load::kEnemyLineCount;
         ++tries)
      if (BuildEnemyLine(static_cast<int>(frame) + tries)) {
        ++l;
        ++built;
      }
  }

  // The swipe of one arrow: finger down, moved (the swipe reader sees it), up, over three frames.
  void Swipe() {
    if (swipeStage == 1) {
      engine::Input::TouchMove(kSwipeFinger, swipeTo);
      swipeStage = 2;
      return;
    }
    if (swipeStage == 2) {
      engine::Input::TouchUp(kSwipeFinger, swipeTo);
      swipeStage = 0;
      return;
    }
    if (frame % 90 != 0) return;
    static const engine::Vector2 kTurns[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};  // left, down, right, up
    const engine::Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    swipeTo = from + kTurns[steer++ % 4] * kSwipePixels;
    engine::Input::TouchDown(kSwipeFinger, from);
    swipeStage = 1;
  }

  struct Live {
    int humans = 0, enemyLines = 0, enemyZombies = 0, playerZombies = 0, bullets = 0;
  };
  Live Census() const {
    WorldPainter census;
    census.Collect();
    const WorldPainter::Counts& n = census.counts();
    return {n.civilians + n.armed, LiveEnemyLines(), n.enemyZombies, n.playerZombies, n.bullets};
  }

  // Scratch of the phase probe: the pooled bodies' switches before the frame, after the top-up, after.
  std::vector<char> activeBefore, activeMid, activeAfter;
  int built = 0, joined = 0;  // enemy lines built and zombies joined by the top-ups, all told

  // The frame's extra load, then the frame.
  void Frame() {
    ++frame;
    PhaseProbe* probe = PhaseProbe::on;
    const int builtBefore = built, joinedBefore = joined;
    const long long searchesBefore = AStarSearch::stats.searches;
    if (probe) {
      PooledActivity(humans, activeBefore);
      probe->Start();
    }
    ExtraLoad();
    if (probe) {
      probe->Lap(PhaseProbe::TopUp);
      PooledActivity(humans, activeMid);
      int off = 0;
      CountSwitches(activeBefore, activeMid, probe->toppedUp, off);
      probe->Start();
    }
    engine::Engine::Frame(kFrame);
    if (probe) {
      probe->Lap(PhaseProbe::Sweep);
      PooledActivity(humans, activeAfter);
      CountSwitches(activeMid, activeAfter, probe->switchedOn, probe->switchedOff);
      probe->linesBuilt = built - builtBefore;
      probe->zombiesJoined = joined - joinedBefore;
      probe->searches = AStarSearch::stats.searches - searchesBefore;
      if (bullets)
        probe->bullets = BulletsManager::ActiveCount(bullets->humanBullets) +
                         BulletsManager::ActiveCount(bullets->zombieBullets);
      if (strikes)
        for (const auto& b : strikes->Bombs) probe->bombs += b && b->gameObject()->activeSelf();
      probe->playerLength = player ? player->GetQueueSize() : 0;
      probe->enemyZombies = EnemyLineZombies();
    }
  }

  void ExtraLoad() {
    if (Load::kAirStrikes && strikes && frame % 480 == 0) strikes->DropAirStrike();
    if (Load::kSteerPlayer) Swipe();
    if (frame % Load::kTopUpEvery == 0) {
      if (std::getenv("STRESS_LOG") && frame % 600 == 0) {
        const Live n = Census();
        std::fprintf(stderr, "frame %lld: %d humans, %d lines (%d zombies in lines, %d enemy zombies)\n",
                     frame, n.humans, n.enemyLines, EnemyLineZombies(), n.enemyZombies);
      }
      if (Load::kEnemyLines) StartEnemyLines();
    }
    if (Load::kFullHumanPools && frame % Load::kTopUpEvery == Load::kHumansTopUpAt) SpawnAllHumans();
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
    const StressGame::Live atStart = game.Census();
    // With STRESS_PHASES, the probe's stamps: the physics step timed in its own place among the fixed
    // step's listeners (first, as it was), the animation and interface steps wrapped, the frame's end.
    const char* phasesPath = std::getenv("STRESS_PHASES");
    std::vector<PhaseProbe> phases;
    PhaseProbe probe;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const int probeOwner = 0;
    if (phasesPath) {
      phases.reserve(kRunFrames);
      for (auto* v : {&game.activeBefore, &game.activeMid, &game.activeAfter}) v->reserve(1024);
      engine::Engine::physicsStep().RemoveAll(&world);
      engine::Engine::physicsStep().Add(
          [&world] {
            PhaseProbe::on->Lap(PhaseProbe::FixedUpdates);
            world.Step();
            PhaseProbe::on->Lap(PhaseProbe::Physics);
          },
          &world);
      engine::Engine::SetAnimationStep(&PhaseProbe::AnimationStep);
      engine::Engine::SetUiStep(&PhaseProbe::UiStep);
      engine::Engine::endOfFrame().Add([] { PhaseProbe::on->Lap(PhaseProbe::Render); }, &probeOwner);
    }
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
    FILE* frameLog =
        std::getenv("STRESS_FRAME_TIMES") ? std::fopen(std::getenv("STRESS_FRAME_TIMES"), "w") : nullptr;
    // The frames to collect under callgrind, in order.
    std::vector<long long> collect;
    if (const char* path = std::getenv("STRESS_COLLECT_FRAMES"))
      if (FILE* in = std::fopen(path, "r")) {
        for (long long f = 0; std::fscanf(in, "%lld", &f) == 1;) collect.push_back(f);
        std::fclose(in);
        std::sort(collect.begin(), collect.end());
      }
    std::size_t nextCollect = 0;
    for (int i = 0; i < kRunFrames; ++i) {
      while (nextCollect < collect.size() && collect[nextCollect] <= game.frame) ++nextCollect;
      const bool collecting = nextCollect < collect.size() && collect[nextCollect] == game.frame + 1;
      if (collecting) SHAMBLE_TOGGLE_COLLECT();
      const long long a = gHeapAllocations.load(std::memory_order_relaxed);
      const long long s0 = steps;
      if (phasesPath) {
        probe.Clear();
        PhaseProbe::on = &probe;
      }
      const auto t0 = Clock::now();
      game.Frame();
      const auto t1 = Clock::now();
      if (collecting) SHAMBLE_TOGGLE_COLLECT();
      if (phasesPath) phases.push_back(probe);
      framesWithAllocs += gHeapAllocations.load(std::memory_order_relaxed) != a;
      frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      if (frameLog)
        std::fprintf(frameLog, "%lld %.2f %lld %lld\n", game.frame, frameUs.back(), steps - s0,
                     gHeapAllocations.load(std::memory_order_relaxed) - a);
    }
    if (frameLog) std::fclose(frameLog);
    gTraceAllocations = false;
    const double wall = std::chrono::duration<double>(Clock::now() - runStart).count();
    const long long allocs = gHeapAllocations.load(std::memory_order_relaxed) - allocsBefore;
    AStarSearch::timeSearches = false;
    if (phasesPath) {
      PhaseProbe::on = nullptr;
      engine::Engine::SetAnimationStep(&engine::Animator::StepAll);
      engine::Engine::SetUiStep(&engine::UiSystem::Step);
      engine::Engine::endOfFrame().RemoveAll(&probeOwner);
      engine::Engine::physicsStep().RemoveAll(&world);
      engine::Engine::physicsStep().Add([&world] { world.Step(); }, &world);
      WritePhases(phasesPath, phases, frameUs, game.frame - kRunFrames);
    }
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
    // What was on the beach at the start and the end: the load is real, or the run fails.
    const StressGame::Live atEnd = game.Census();
    for (const auto& [when, n] : {std::pair{"start", atStart}, std::pair{"end", atEnd}})
      std::printf(
          "Live at the %s of the measurement: %d humans, %d enemy lines (%d enemy zombies), %d player "
          "zombies, %d bullets\n",
          when, n.humans, n.enemyLines, n.enemyZombies, n.playerZombies, n.bullets);
    // The figures bench/compare.sh sets side by side, readable without the counters' table.
    std::printf(
        "Stress run: %.0f simulated frames per second; frame p50 / p99 / max %.1f / %.1f / %.0f us; "
        "%.5f heap allocations per frame after warm-up (%lld frames allocating); peak memory %.1f MB; "
        "%.1f trigger pairs per fixed step\n",
        state.counters["sim_fps"].value, state.counters["p50_us"].value, state.counters["p99_us"].value,
        state.counters["max_us"].value, state.counters["allocs_per_frame"].value, framesWithAllocs,
        state.counters["peak_rss_mb"].value, state.counters["pairs_per_step"].value);
    std::fflush(stdout);
    state.counters["humans"] = atEnd.humans;
    state.counters["player_zombies"] = atEnd.playerZombies;
    state.counters["enemy_lines"] = atEnd.enemyLines;
    state.counters["enemy_zombies"] = atEnd.enemyZombies;
    state.counters["bullets"] = atEnd.bullets;
    for (const StressGame::Live& n : {atStart, atEnd})
      if (n.humans < Load::kLeastHumans || n.enemyLines < Load::kLeastEnemyLines ||
          n.enemyZombies < Load::kLeastEnemyZombies) {
        state.SkipWithError("the load fell below the run's description");
        break;
      }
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
