// The physics step and each query kind on a full beach: 300 trigger bodies (humans, obstacles,
// pickups) and 100 zombies walking through them, on a 50 x 36 floor; the same on a field ten times
// as large with ten times the bodies (the queries should cost about the same there); and a step
// holding 1,000 touching trigger pairs. Heap allocations per step are counted beside the times.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

// Counts the trigger messages it hears.
class ContactCounter : public Component {
 public:
  static inline long long messages = 0;
  void OnTriggerEnter(Collider&) override { ++messages; }
  void OnTriggerStay(Collider&) override { ++messages; }
  void OnTriggerExit(Collider&) override { ++messages; }
};

// `bodies` of 400 or 4,000: the field grows with them, so the density stays that of the beach.
struct Beach {
  std::vector<GameObject*> zombies;
  std::vector<Vector3> headings;
  std::mt19937 rng{42};
  float halfX, halfZ;

  explicit Beach(int bodies = 400) {
    Engine::Reset();
    float grow = std::sqrt(bodies / 400.0f);
    halfX = 25 * grow, halfZ = 18 * grow;
    std::uniform_real_distribution<float> x(-halfX, halfX), z(-halfZ, halfZ), unit(-1, 1);
    auto* floor = GameObject::Create("floor");
    floor->setLayer(LayerMask::NameToLayer("Floor"));
    floor->setTag("Floor");
    auto* fb = floor->AddComponent<BoxCollider>();
    fb->size = {2 * halfX, 1, 2 * halfZ};
    fb->center = {0, -0.5f, 0};
    int scale = bodies / 400;
    for (int i = 0; i < 300 * scale; ++i) {
      int kind = i % 300;
      auto* g = GameObject::Create("body");
      g->transform().setPosition({x(rng), 0.5f, z(rng)});
      g->AddComponent<ContactCounter>();
      if (kind < 100) {  // humans: capsules
        g->setLayer(LayerMask::NameToLayer("Enemy"));
        auto* c = g->AddComponent<CapsuleCollider>();
        c->radius = 0.35f;
        c->height = 1.6f;
        c->isTrigger = true;
      } else if (kind < 220) {  // obstacles
        g->setLayer(LayerMask::NameToLayer("DeathZone"));
        auto* c = g->AddComponent<SphereCollider>();
        c->radius = 0.5f;
        c->isTrigger = true;
      } else {  // pickups and coins
        g->setLayer(LayerMask::NameToLayer("Pickup"));
        auto* c = g->AddComponent<SphereCollider>();
        c->radius = 0.3f;
        c->isTrigger = true;
      }
    }
    const char* lineLayers[] = {"Player", "PlayerFollower", "AIZombie"};
    for (int i = 0; i < 100 * scale; ++i) {
      auto* g = GameObject::Create("zombie");
      g->setLayer(LayerMask::NameToLayer(lineLayers[i % 3]));
      g->transform().setPosition({x(rng), 0.5f, z(rng)});
      auto* c = g->AddComponent<SphereCollider>();
      c->radius = 0.4f;
      c->isTrigger = true;
      g->AddComponent<ContactCounter>();
      zombies.push_back(g);
      headings.push_back(Vector3(unit(rng), 0, unit(rng)).normalized() * 0.08f);  // 4 units/s at 50 Hz
    }
  }
  ~Beach() { Engine::Reset(); }

  void Walk() {
    for (size_t i = 0; i < zombies.size(); ++i) {
      Vector3 p = zombies[i]->transform().position() + headings[i];
      if (p.x < -halfX || p.x > halfX) headings[i].x = -headings[i].x;
      if (p.z < -halfZ || p.z > halfZ) headings[i].z = -headings[i].z;
      zombies[i]->transform().setPosition(p);
    }
  }
  // The first 100 zombies only, so both fields ask from the same kind of places.
  Vector3 ZombiePos(size_t i) { return zombies[i % 100]->transform().position(); }
};

// Allocations per iteration of the timed loop, after the warm-up before it.
struct AllocationCount {
  long long start = gHeapAllocations;
  void Report(benchmark::State& state, const char* name = "allocs/step") const {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(gHeapAllocations - start), benchmark::Counter::kAvgIterations);
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Beach beach(static_cast<int>(state.range(0)));
  for (int i = 0; i < 50; ++i) {  // warm-up: every list reaches its size
    beach.Walk();
    Engine::physicsStep().Invoke();
  }
  ContactCounter::messages = 0;
  AllocationCount count;
  for (auto _ : state) {
    beach.Walk();
    Engine::physicsStep().Invoke();
  }
  count.Report(state);
  state.counters["messages/step"] =
      benchmark::Counter(static_cast<double>(ContactCounter::messages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The zombies walking with no physics step, to subtract from the step's figure.
void BM_WalkOnly(benchmark::State& state) {
  Beach beach;
  for (auto _ : state) beach.Walk();
}
BENCHMARK(BM_WalkOnly)->Unit(benchmark::kMicrosecond);

// 1,000 pairs of touching triggers, every one in contact at every step (2,000 stays per step).
void BM_TouchingPairs(benchmark::State& state) {
  Engine::Reset();
  for (int i = 0; i < 1000; ++i) {
    Vector3 at(static_cast<float>(i % 32) * 3.0f, 0, static_cast<float>(i / 32) * 3.0f);
    for (int side = 0; side < 2; ++side) {
      auto* g = GameObject::Create("pair");
      g->transform().setPosition(at + Vector3(0.5f * side, 0, 0));
      auto* c = g->AddComponent<SphereCollider>();
      c->radius = 0.3f;
      c->isTrigger = true;
      g->AddComponent<ContactCounter>();
    }
  }
  for (int i = 0; i < 20; ++i) Engine::physicsStep().Invoke();
  ContactCounter::messages = 0;
  AllocationCount count;
  for (auto _ : state) Engine::physicsStep().Invoke();
  count.Report(state);
  // The physics world's own share, without the engine's step event around it.
  AllocationCount own;
  for (int i = 0; i < 100; ++i) PhysicsWorld::Get().Step();
  state.counters["physics allocs/step"] = static_cast<double>(gHeapAllocations - own.start) / 100;
  state.counters["contacts"] = static_cast<double>(PhysicsWorld::Get().contactCount());
  Engine::Reset();
}
BENCHMARK(BM_TouchingPairs)->Unit(benchmark::kMicrosecond);

// ---- Queries, each at 400 and at 4,000 bodies ----------------------------------------------------

void BM_Raycast(benchmark::State& state) {
  Beach beach(static_cast<int>(state.range(0)));
  int mask = LayerMask::GetMask("Floor", "Player", "Enemy", "Pickup");
  size_t i = 0;
  RaycastHit hit;
  for (int k = 0; k < 100; ++k) Physics::Raycast(beach.ZombiePos(k), Vector3::down(), hit, 10, mask);
  AllocationCount count;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::Raycast(p + Vector3(1.0f, 5.0f, 0), Vector3::down(), hit, 10, mask));
  }
  count.Report(state, "allocs/query");
}
BENCHMARK(BM_Raycast)->Arg(400)->Arg(4000);

void BM_SphereCast(benchmark::State& state) {
  Beach beach(static_cast<int>(state.range(0)));
  int mask = LayerMask::GetMask("AIZombie", "DeathZone", "BombExplosion");
  size_t i = 0;
  RaycastHit hit;
  for (int k = 0; k < 100; ++k)
    Physics::SphereCast(beach.ZombiePos(k), 1.0f, Vector3::forward(), hit, 1.0f, mask);
  AllocationCount count;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::SphereCast(p, 1.0f, Vector3::forward(), hit, 1.0f, mask));
  }
  count.Report(state, "allocs/query");
}
BENCHMARK(BM_SphereCast)->Arg(400)->Arg(4000);

void BM_SphereCastAll(benchmark::State& state) {
  Beach beach(static_cast<int>(state.range(0)));
  int mask = LayerMask::GetMask("Player", "AIZombie", "PlayerFollower");
  size_t i = 0;
  std::vector<RaycastHit> hits;
  for (int k = 0; k < 100; ++k)
    Physics::SphereCastAll(beach.ZombiePos(k), 0.6f, Vector3::right(), hits, 0.4f, mask);
  AllocationCount count;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::SphereCastAll(p, 0.6f, Vector3::right(), hits, 0.4f, mask));
  }
  count.Report(state, "allocs/query");
}
BENCHMARK(BM_SphereCastAll)->Arg(400)->Arg(4000);

void BM_OverlapBox(benchmark::State& state) {
  Beach beach(static_cast<int>(state.range(0)));
  int mask = LayerMask::GetMask("DeathZone");
  size_t i = 0;
  std::vector<Collider*> found;
  for (int k = 0; k < 100; ++k)
    Physics::OverlapBox(beach.ZombiePos(k), {0.4f, 0.4f, 0.4f}, found, Quaternion::identity(), mask);
  AllocationCount count;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::OverlapBox(p, {0.4f, 0.4f, 0.4f}, found, Quaternion::identity(), mask));
  }
  count.Report(state, "allocs/query");
}
BENCHMARK(BM_OverlapBox)->Arg(400)->Arg(4000);

void BM_OverlapSphere(benchmark::State& state) {
  Beach beach(static_cast<int>(state.range(0)));
  size_t i = 0;
  std::vector<Collider*> found;
  for (int k = 0; k < 100; ++k) Physics::OverlapSphere(beach.ZombiePos(k), 1.0f, found);
  AllocationCount count;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::OverlapSphere(p, 1.0f, found));
  }
  count.Report(state, "allocs/query");
}
BENCHMARK(BM_OverlapSphere)->Arg(400)->Arg(4000);

// Prints the usual table, then each query's time at 4,000 bodies over its time at 400.
class ScalingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The median of repetitions when there are any, else the single run.
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      auto& slot = times_[r.run_name.function_name][r.run_name.args];
      if (median || (r.run_type == Run::RT_Iteration && !slot.second))
        slot = {r.GetAdjustedRealTime(), median};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (auto& [name, byArg] : times_) {
      auto small = byArg.find("400"), large = byArg.find("4000");
      if (name == "BM_PhysicsStep" || small == byArg.end() || large == byArg.end()) continue;
      std::printf("%-20s 4000 / 400 bodies: %.2f\n", name.c_str(), large->second.first / small->second.first);
    }
  }

 private:
  std::map<std::string, std::map<std::string, std::pair<double, bool>>> times_;  // time, from a median
};

}  // namespace

int main(int argc, char** argv) {
  shamble::GameRunner::RegisterWithEngine();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ScalingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
