/*
 * Drives GenericSwipe with scripted touches, one engine frame per step, and checks the named
 * events it raises through EventManager. The fixture listens for the four swipe names and appends
 * each one heard to a shared list, so the tests compare both which events came and how many. The
 * last test also reads the component's own accessors.
 */
#include "line/input/generic_swipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "foundation/core/event_manager.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using engine::Engine;
using engine::Input;
using engine::Vector2;

constexpr double kFrame = 1.0 / 60.0;
const Vector2 kStart{300.0f, 400.0f};

class GenericSwipeTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* name : {"SwipeLeft", "SwipeRight", "SwipeUp", "SwipeDown"}) {
      // The listener keeps its own copy of the name, since it runs long after this loop has ended.
      const std::string n = name;
      EventManager::StartListening(n, EventListener::Named(this, n, [this, n] { heard.push_back(n); }));
    }
    reader = engine::GameObject::Create("Menu input")->AddComponent<GenericSwipe>();
  }
  // A touch from kStart through the given offsets (one frame each), then released.
  void Drag(std::initializer_list<Vector2> path) {
    Input::TouchDown(0, kStart);
    Engine::Frame(kFrame);
    for (Vector2 p : path) {
      Input::TouchMove(0, kStart + p);
      Engine::Frame(kFrame);
    }
    Input::TouchUp(0);
    Engine::Frame(kFrame);
    // One more frame with no new input, so an event raised a frame late would still land in heard.
    Engine::Frame(kFrame);
  }
  GenericSwipe* reader = nullptr;
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(GenericSwipeTest, EachDirectionPastTheSensitivityRaisesItsEvent) {
  struct Case {
    Vector2 to;
    Heard expected;
  };
  // The 120, 100 row shows that the length of the drag is measured, not one axis: sqrt(120² +
  // 100²) is about 156, though neither part reaches 150.
  const Case cases[] = {
      {{-151, 0}, {"SwipeLeft"}},
      {{151, 0}, {"SwipeRight"}},
      {{0, 151}, {"SwipeUp"}},
      {{0, -151}, {"SwipeDown"}},
      {{150, 0}, {}},
      {{0, -150}, {}},               // strict: 150 is not enough
      {{120, 100}, {"SwipeRight"}},  // 156 px, mostly sideways
      {{200, 200}, {"SwipeUp"}},
      {{-200, -200}, {"SwipeDown"}},  // a tie is vertical
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
    // The rows share one reader and one list, so names from the row before must go.
    heard.clear();
    Drag({c.to});
    EXPECT_EQ(heard, c.expected);
  }
}

TEST_F(GenericSwipeTest, AHeldDragRaisesOnce) {
  // The event comes at -200, the first offset past 150; the later moves, even the 300 px climb,
  // add nothing until a release.
  Drag({{-50, 0}, {-120, 0}, {-200, 0}, {-300, 0}, {-400, 0}, {-400, 300}});
  EXPECT_EQ(heard, Heard{"SwipeLeft"});
}

TEST_F(GenericSwipeTest, ReleasingEndsTheDrag) {
  // Two short drags of 100 px each do not add up to a swipe.
  Drag({{100, 0}});
  // If the first drag were carried over, 100 + 100 = 200 would pass 150.
  Drag({{100, 0}});
  EXPECT_TRUE(heard.empty());
}

TEST_F(GenericSwipeTest, TapMarksTheFrameATouchBeganAndDirectionFlagsStayOff) {
  Input::TouchDown(0, kStart);
  Engine::Frame(kFrame);
  EXPECT_TRUE(reader->Tap());
  EXPECT_EQ(reader->SwipeDelta(), Vector2(0, 0));
  Input::TouchMove(0, kStart + Vector2{40, 10});
  Engine::Frame(kFrame);
  EXPECT_FALSE(reader->Tap());
  EXPECT_EQ(reader->SwipeDelta(), Vector2(40, 10));
  Input::TouchMove(0, kStart + Vector2{400, 10});
  Engine::Frame(kFrame);
  EXPECT_EQ(heard, Heard{"SwipeRight"});
  // The event is the only sign of the swipe: the flags read false even in the frame that raised
  // it, and the delta is already back to zero.
  EXPECT_FALSE(reader->SwipeRight() || reader->SwipeLeft() || reader->SwipeUp() || reader->SwipeDown());
  EXPECT_EQ(reader->SwipeDelta(), Vector2(0, 0));
}

}  // namespace
}  // namespace shamble
