// One frame of the loop with 500 objects carrying 3 components each.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace {

class Spin : public engine::Component {
 public:
  void Update() override { transform().setLocalPosition(transform().localPosition() + engine::Vector3{0.001f, 0, 0}); }
};
class Tick : public engine::Component {
 public:
  void FixedUpdate() override { ++ticks; }
  int ticks = 0;
};
class Idle : public engine::Component {};

void BM_Frame500Objects(benchmark::State& state) {
  engine::Engine::Reset();
  for (int i = 0; i < 500; ++i) {
    auto* g = engine::GameObject::Create("o" + std::to_string(i));
    g->AddComponent<Spin>();
    g->AddComponent<Tick>();
    g->AddComponent<Idle>();
  }
  engine::Engine::Frame(1.0 / 60);
  for (auto _ : state) engine::Engine::Frame(1.0 / 60);
  state.SetLabel("per frame, 1500 components");
  engine::Engine::Reset();
}
BENCHMARK(BM_Frame500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
