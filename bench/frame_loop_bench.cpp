// One frame of the loop: idle objects, and objects running sequences and frame listeners. Each case
// reports the heap allocations per frame beside the time ("allocs/frame"; after warm-up it should be 0),
// counted by the operator new of bench/counting_new.h.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace {

class Spin : public engine::Component {
 public:
  // Each frame.
  void Update() override {
    transform().setLocalPosition(transform().localPosition() + engine::Vector3{0.001f, 0, 0});
  }
};
class Tick : public engine::Component {
 public:
  // Each fixed step.
  void FixedUpdate() override { ++ticks; }
  int ticks = 0;
};
class Idle : public engine::Component {};

engine::Sequence Pulse(int* count) {
  for (;;) {
    co_await engine::NextFrame();
    co_await engine::FixedStep();
    co_await engine::WaitSeconds(0.05);
    co_await engine::EndOfFrame();
    ++*count;
  }
}

// Starts a sequence that waits in turn for a frame, a fixed step, game time and the end of a frame.
class Pulser : public engine::Component {
 public:
  // Once, before the first Update.
  void Start() override { StartSequence(Pulse(&pulses)); }
  int pulses = 0;
};

void Populate(int objects, int pulsers) {
  engine::Engine::Reset();
  for (int i = 0; i < objects; ++i) {
    auto* g = engine::GameObject::Create(std::string("o").append(std::to_string(i)));
    g->AddComponent<Spin>();
    g->AddComponent<Tick>();
    g->AddComponent<Idle>();
    if (i < pulsers) g->AddComponent<Pulser>();
  }
}

// Runs frames of 1/60 s, timing them and counting what they allocate after a warm-up second.
void RunFrames(benchmark::State& state) {
  engine::Engine::RunFrames(60, 1.0 / 60);
  long long frames = 0;
  const long long before = gHeapAllocations.load();
  for (auto _ : state) {
    engine::Engine::Frame(1.0 / 60);
    ++frames;
  }
  const long long allocations = gHeapAllocations.load() - before;
  state.counters["allocs/frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  engine::Engine::Reset();
}

void BM_IdleFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Populate(objects, 0);
  RunFrames(state);
  state.SetLabel(std::to_string(objects) + " objects, 3 components each");
}
BENCHMARK(BM_IdleFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_BusyFrame(benchmark::State& state) {
  Populate(2000, 200);
  int listened = 0;
  engine::Engine::frameBegin().Add([&listened] { ++listened; });
  engine::Engine::endOfFrame().Add([&listened] { ++listened; });
  engine::Engine::physicsStep().Add([&listened] { ++listened; });
  RunFrames(state);
  state.SetLabel("2000 objects, 200 running sequences, 3 frame listeners");
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// Each frame takes 50 pooled objects (with two children each) out and puts them back, walking their
// children by index, as the effect and bullet pools do.
class PoolCycler : public engine::Component {
 public:
  std::vector<engine::GameObject*> pool;
  int walked = 0;
  // Each frame.
  void Update() override {
    for (size_t i = 0; i < 50 && i < pool.size(); ++i) {
      engine::GameObject* g = pool[(next_ + i) % pool.size()];
      g->SetActive(false);
      g->SetActive(true);
      for (int c = 0; c < g->childCount(); ++c) walked += g->GetChild(c)->siblingIndex();
    }
    next_ += 50;
  }

 private:
  size_t next_ = 0;
};

void BM_PoolFrame(benchmark::State& state) {
  Populate(2000, 0);
  auto* cycler = engine::GameObject::Create("pool")->AddComponent<PoolCycler>();
  for (int i = 0; i < 200; ++i) {
    auto* g = engine::GameObject::Create("pooled", cycler->gameObject());
    g->AddComponent<Idle>();
    engine::GameObject::Create("a", g)->AddComponent<Idle>();
    engine::GameObject::Create("b", g)->AddComponent<Idle>();
    cycler->pool.push_back(g);
  }
  RunFrames(state);
  state.SetLabel("2000 objects, 50 pooled objects switched off and on per frame");
}
BENCHMARK(BM_PoolFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

SHAMBLE_BENCHMARK_MAIN()
