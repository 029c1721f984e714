// The physics step and each query kind on a full beach: 300 trigger bodies (humans, obstacles,
// pickups) and 100 zombies walking through them, on a 50 x 36 floor.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/physics.h"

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

struct Beach {
  std::vector<GameObject*> zombies;
  std::vector<Vector3> headings;
  std::mt19937 rng{42};

  Beach() {
    Engine::Reset();
    std::uniform_real_distribution<float> x(-25, 25), z(-18, 18), unit(-1, 1);
    auto* floor = GameObject::Create("floor");
    floor->setLayer(LayerMask::NameToLayer("Floor"));
    floor->setTag("Floor");
    auto* fb = floor->AddComponent<BoxCollider>();
    fb->size = {50, 1, 36};
    fb->center = {0, -0.5f, 0};
    for (int i = 0; i < 300; ++i) {
      auto* g = GameObject::Create("body");
      g->transform().setPosition({x(rng), 0.5f, z(rng)});
      g->AddComponent<ContactCounter>();
      if (i < 100) {  // humans: capsules
        g->setLayer(LayerMask::NameToLayer("Enemy"));
        auto* c = g->AddComponent<CapsuleCollider>();
        c->radius = 0.35f;
        c->height = 1.6f;
        c->isTrigger = true;
      } else if (i < 220) {  // obstacles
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
    for (int i = 0; i < 100; ++i) {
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
      if (p.x < -25 || p.x > 25) headings[i].x = -headings[i].x;
      if (p.z < -18 || p.z > 18) headings[i].z = -headings[i].z;
      zombies[i]->transform().setPosition(p);
    }
  }
  Vector3 ZombiePos(size_t i) { return zombies[i % zombies.size()]->transform().position(); }
};

void BM_PhysicsStep(benchmark::State& state) {
  Beach beach;
  ContactCounter::messages = 0;
  for (auto _ : state) {
    beach.Walk();
    Engine::physicsStep().Invoke();
  }
  state.counters["messages/step"] =
      benchmark::Counter(static_cast<double>(ContactCounter::messages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The zombies walking with no physics step, to subtract from the step's figure.
void BM_WalkOnly(benchmark::State& state) {
  Beach beach;
  for (auto _ : state) beach.Walk();
}
BENCHMARK(BM_WalkOnly)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Beach beach;
  int mask = LayerMask::GetMask("Floor", "Player", "Enemy", "Pickup");
  size_t i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::Raycast(p + Vector3(1.0f, 5.0f, 0), Vector3::down(), hit, 10, mask));
  }
}
BENCHMARK(BM_Raycast);

void BM_SphereCast(benchmark::State& state) {
  Beach beach;
  int mask = LayerMask::GetMask("AIZombie", "DeathZone", "BombExplosion");
  size_t i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::SphereCast(p, 1.0f, Vector3::forward(), hit, 1.0f, mask));
  }
}
BENCHMARK(BM_SphereCast);

void BM_SphereCastAll(benchmark::State& state) {
  Beach beach;
  int mask = LayerMask::GetMask("Player", "AIZombie", "PlayerFollower");
  size_t i = 0;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::SphereCastAll(p, 0.6f, Vector3::right(), 0.4f, mask));
  }
}
BENCHMARK(BM_SphereCastAll);

void BM_OverlapBox(benchmark::State& state) {
  Beach beach;
  int mask = LayerMask::GetMask("DeathZone");
  size_t i = 0;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::OverlapBox(p, {0.4f, 0.4f, 0.4f}, Quaternion::identity(), mask));
  }
}
BENCHMARK(BM_OverlapBox);

void BM_OverlapSphere(benchmark::State& state) {
  Beach beach;
  size_t i = 0;
  for (auto _ : state) {
    Vector3 p = beach.ZombiePos(i++);
    benchmark::DoNotOptimize(Physics::OverlapSphere(p, 1.0f));
  }
}
BENCHMARK(BM_OverlapSphere);

}  // namespace

BENCHMARK_MAIN();
