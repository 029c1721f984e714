// The touch readers allocate nothing on the heap in a frame once warmed up: each reader's frame step
// is run by hand with a counter armed around it (the engine's own frame work is not counted here).
// The counter is this test program's global operator new; it counts only while armed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/particles.h"
#include "foundation/core/event_manager.h"
#include "line/input/back_key.h"
#include "line/input/finger_trace.h"
#include "line/input/generic_swipe.h"
#include "line/input/swipe.h"
#include "tests/line/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace shamble::alloc_count {
std::atomic<bool> armed{false};
std::atomic<long> count{0};
}  // namespace shamble::alloc_count

namespace {
std::atomic<bool>& gArmed = shamble::alloc_count::armed;
std::atomic<long>& gAllocations = shamble::alloc_count::count;
}  // namespace

void* operator new(std::size_t n) {
  if (gArmed.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace shamble {
namespace {

using engine::Engine;
using engine::Input;
using engine::Vector2;

// Runs each reader's step by hand, before the readers' own frame updates, counting what it allocates.
class CountedReaders : public engine::Component {
 public:
  Swipe* swipe = nullptr;
  GenericSwipe* menu = nullptr;
  FingerTrace* trace = nullptr;
  bool counting = false;
  long allocations = 0;
  void Update() override {
    gAllocations = 0;
    gArmed = counting;
    swipe->ReadInput();
    const MoveDir dir = swipe->SwipedDir();
    const bool tap = swipe->Tap();
    swipe->SetCurDir(dir != MoveDir::None ? dir : swipe->CurDir());
    (void)tap;
    menu->Update();
    BackKey::QuitIfReleased();
    // The tracer makes its trail on the touch-down and lets it go on the release, by design; the
    // frames between are counted.
    const bool heldOn = Input::touchCount() > 0 && Input::GetTouch(0).phase != engine::TouchPhase::Began &&
                        Input::GetTouch(0).phase != engine::TouchPhase::Ended;
    gArmed = counting && heldOn;
    trace->Update();
    gArmed = false;
    allocations += gAllocations;
  }
};

class TouchAllocationTest : public engine::test_support::EngineTest {};

TEST_F(TouchAllocationTest, ReadingTouchesAllocatesNothingPerFrame) {
  engine::Templates::Register("Trail",
                              [](engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>(); });
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  auto* counted = engine::GameObject::Create("Counted")->AddComponent<CountedReaders>();
  counted->swipe = engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
  counted->menu = engine::GameObject::Create("Menu")->AddComponent<GenericSwipe>();
  counted->menu->setEnabled(false);  // stepped by hand only
  counted->trace = engine::GameObject::Create("Trace")->AddComponent<FingerTrace>();
  counted->trace->setEnabled(false);
  counted->trace->tracerTemplate = "Trail";
  counted->trace->debugCamera = camera;
  EventManager::StartListening("SwipeRight", EventListener::Named(this, "r", [] {}));

  // Warm-up: one whole gesture (the trail is made on the touch-down, by design).
  auto gesture = [&](bool count) {
    Input::TouchDown(0, {100, 100});
    Engine::Frame(1.0 / 60);
    counted->counting = count;
    for (int i = 1; i <= 40; ++i) {
      Input::TouchMove(0, {100.0f + 5.0f * i, 100.0f + (i > 30 ? 5.0f * (i - 30) : 0.0f)});
      Engine::Frame(1.0 / 60);
    }
    Input::TouchUp(0);
    Engine::Frame(1.0 / 60);
    Input::KeyTap("space");
    Engine::RunFrames(3, 1.0 / 60);
    counted->counting = false;
  };
  gesture(false);
  counted->allocations = 0;
  gesture(true);
  EXPECT_EQ(counted->allocations, 0);
}

}  // namespace
}  // namespace shamble
