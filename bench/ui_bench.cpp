// The UI layer per frame on a canvas of 200 elements: idle, and with 20 tweens running; time and
// heap allocations per frame (operator new counted), for the whole frame and for the UI step alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_main.h"
#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// Both anchors sit on the parent's (0, 0) corner, so positions are offsets from that corner and
// sizeDelta is the full size. A button caption at {140, 25} with size {280, 50} therefore covers
// its 280 by 50 button exactly.
RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
  auto* r = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  r->anchorMin = Vector2(0, 0);
  r->anchorMax = Vector2(0, 0);
  r->anchoredPosition = centre;
  r->sizeDelta = size;
  return r;
}

// The pointers are not owned: Engine::Reset destroys the objects, so a Scene200 must not be used
// after it.
struct Scene200 {
  GameObject* canvas = nullptr;
  std::vector<GameObject*> free;  // elements outside any layout group, for the tweens
  int elements = 0;
};

// 200 elements: a header with labels, a column of 20 buttons with captions, a scroll view holding a
// grid of 60 cells, and 40 free panels with icons.
Scene200 Build() {
  Scene200 s;
  s.canvas = GameObject::Create("Canvas");
  s.canvas->AddComponent<Canvas>();
  // Counts an object and hands it back, so the call can wrap a creation. The canvas itself is not
  // counted.
  auto count = [&](GameObject* g) {
    ++s.elements;
    return g;
  };
  auto* header = count(Rect(s.canvas, "Header", {540, 1830}, {1080, 180})->gameObject());
  header->AddComponent<Image>();
  for (int i = 0; i < 8; ++i) {
    auto* l = count(Rect(header, std::string("L").append(std::to_string(i)), {70.0f + 120 * i, 90}, {110, 60})
                        ->gameObject());
    l->AddComponent<TextLabel>()->setText("<b>" + std::to_string(i * 1234) + "</b>");
  }
  auto* column = count(Rect(s.canvas, "Column", {200, 1000}, {300, 1200})->gameObject());
  column->AddComponent<VerticalLayoutGroup>()->spacing = 8;
  for (int i = 0; i < 20; ++i) {
    // The position {0, 0} is only a placeholder, because the column's layout group places its
    // children.
    auto* b =
        count(Rect(column, std::string("B").append(std::to_string(i)), {0, 0}, {280, 50})->gameObject());
    b->AddComponent<Image>();
    b->AddComponent<Button>();
    auto* cap = count(Rect(b, "Caption", {140, 25}, {280, 50})->gameObject());
    auto* label = cap->AddComponent<TextLabel>();
    label->setText("Button " + std::to_string(i));
    // The caption covers its whole button, so as a hit target it would be found in place of the
    // button.
    label->setRaycastTarget(false);
  }
  auto* view = count(Rect(s.canvas, "View", {760, 900}, {560, 800})->gameObject());
  view->AddComponent<Image>();
  view->AddComponent<Mask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  auto* content = GameObject::Create("Content", view)->AddComponent<RectTransform>();
  ++s.elements;
  // Anchored and pivoted at the top left, the content keeps its top edge in place while the fitter
  // changes its height; the 10 set below is only a starting value.
  content->anchorMin = content->anchorMax = content->pivot = Vector2(0, 1);
  content->sizeDelta = Vector2(560, 10);
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {130, 130};
  grid->spacing = {8, 8};
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::Fit::PreferredSize;
  scroll->content = content;
  for (int i = 0; i < 60; ++i)
    count(Rect(content->gameObject(), "Cell", {0, 0}, {10, 10})->gameObject())->AddComponent<Image>();
  for (int i = 0; i < 40; ++i) {
    auto* p =
        count(Rect(s.canvas, "Free" + std::to_string(i), {60.0f + 25 * i, 200}, {60, 60})->gameObject());
    p->AddComponent<Image>()->setRaycastTarget(false);
    s.free.push_back(p);
    // Header (9), column (41) and scroll view (62) make 112; 40 panels with icons bring that to
    // 192, and the filler loop adds the last 8.
    if (s.elements < 200)
      count(Rect(p, "Icon", {30, 30}, {30, 30})->gameObject())
          ->AddComponent<Image>()
          ->setRaycastTarget(false);
  }
  while (s.elements < 200) count(Rect(s.canvas, "Filler", {10, 10}, {5, 5})->gameObject());
  return s;
}

// Needs at least 20 entries in `free`. Each of the four kinds of tween gets five panels.
void StartTweens(Scene200& s) {
  for (int i = 0; i < 20; ++i) {
    GameObject* g = s.free[i];
    TweenHandle h;
    if (i % 4 == 0)
      h = Tween::MoveLocalX(g, 900, 1.5f);
    else if (i % 4 == 1)
      h = Tween::Alpha(g->GetComponent<Image>(), 0, 1.0f);
    else if (i % 4 == 2)
      h = Tween::RotateLocal(g, {0, 0, 90}, 0.8f).setEase(Ease::SineOut);
    else
      h = Tween::Scale(g, {1.5f, 1.5f, 1}, 0.6f).setEase(Ease::BackOut);
    // Looping keeps all 20 alive: the warm-up lasts 2 seconds, longer than the longest tween
    // (1.5). Even indices, the moves and rotations, ignore the time scale.
    h.setLoops(-1, true).setIgnoreTimeScale(i % 2 == 0);
  }
}

// Call it after the timing loop, when iterations() is final. The average is per iteration, which
// in the hit test is one raycast.
void Report(benchmark::State& state, long allocations, int elements) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["elements"] = elements;
}

template <bool kTweens, bool kWholeFrame>
void BM_Canvas200(benchmark::State& state) {
  // Engine state is process-wide, so whatever an earlier benchmark left must go before building.
  Engine::Reset();
  Scene200 s = Build();
  if (kTweens) StartTweens(s);
  for (int i = 0; i < 120; ++i) Engine::Frame(1.0 / 60);  // warm-up: shaping, glyph metrics, storage
  long long before = gHeapAllocations.load();
  for (auto _ : state) {
    // UiSystem::Step alone does not advance the engine's clocks or frame count; they stay where
    // the last warm-up frame left them.
    if (kWholeFrame)
      Engine::Frame(1.0 / 60);
    else
      UiSystem::Step();
  }
  // The counter is read as an argument, before the report's own counters and label can allocate.
  Report(state, gHeapAllocations.load() - before, s.elements);
  state.SetLabel(std::string(kWholeFrame ? "whole frame" : "UI step") + (kTweens ? ", 20 tweens" : ", idle"));
  Engine::Reset();
}
// The first flag is tweens, the second whole frame; the names repeat them by hand and must be kept
// in step.
BENCHMARK_TEMPLATE(BM_Canvas200, false, true)->Name("BM_Canvas200_Idle_Frame")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Canvas200, true, true)
    ->Name("BM_Canvas200_Tweens_Frame")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Canvas200, false, false)
    ->Name("BM_Canvas200_Idle_UiStep")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Canvas200, true, false)
    ->Name("BM_Canvas200_Tweens_UiStep")
    ->Unit(benchmark::kMicrosecond);

// A tap's hit test over the 200 elements (only the hit targets are looked at).
void BM_Canvas200_HitTest(benchmark::State& state) {
  Engine::Reset();
  Scene200 s = Build();
  // One frame runs the start steps and the UI step, so the raycast meets a laid-out canvas.
  Engine::Frame(1.0 / 60);
  long long before = gHeapAllocations.load();
  // The point lies inside the column, which spans x 50 to 350 and y 400 to 1600. DoNotOptimize
  // keeps the unused result from being optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastTop({200, 1500}));
  Report(state, gHeapAllocations.load() - before, s.elements);
  Engine::Reset();
}
BENCHMARK(BM_Canvas200_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

SHAMBLE_BENCHMARK_MAIN()
