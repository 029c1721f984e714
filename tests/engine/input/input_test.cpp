#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class InputTest : public engine::test_support::EngineTest {
 protected:
  // Runs one frame and returns finger 0's phase (or -1 with no touch).
  static int Step() {
    Engine::Frame(kFrame);
    return Input::touchCount() ? static_cast<int>(Input::GetTouch(0).phase) : -1;
  }
};

constexpr int kNone = -1;
constexpr int kBegan = static_cast<int>(TouchPhase::Began);
constexpr int kMoved = static_cast<int>(TouchPhase::Moved);
constexpr int kStill = static_cast<int>(TouchPhase::Stationary);
constexpr int kEnded = static_cast<int>(TouchPhase::Ended);
constexpr int kCanceled = static_cast<int>(TouchPhase::Canceled);

TEST_F(InputTest, ScriptedTouchBecomesPhasesFrameByFrame) {
  std::string error;
  // Frames end at 1/60, 2/60, ... s of real time; each event lands in the first frame at or after it.
  ASSERT_TRUE(
      Input::LoadScriptText("# a swipe to the right\n"
                            "t=0     down 100 200\n"
                            "t=0.04  move 180 200\n"
                            "t=0.07  up\n",
                            &error))
      << error;
  EXPECT_EQ(Input::scriptEventsLeft(), 3);

  struct Expect {
    int phase;
    float x;
  };
  const Expect frames[] = {{kBegan, 100}, {kStill, 100}, {kMoved, 180},
                           {kStill, 180}, {kEnded, 180}, {kNone, 0}};
  for (const auto& e : frames) {
    SCOPED_TRACE(Time::frameCount() + 1);
    ASSERT_EQ(Step(), e.phase);
    if (e.phase != kNone) {
      Touch t = Input::GetTouch(0);
      EXPECT_EQ(t.fingerId, 0);
      EXPECT_FLOAT_EQ(t.position.x, e.x);
      EXPECT_FLOAT_EQ(t.position.y, 200);
    }
  }
  EXPECT_EQ(Input::scriptEventsLeft(), 0);
}

TEST_F(InputTest, ScriptedCancelEndsTheTouch) {
  ASSERT_TRUE(Input::LoadScriptText("t=0 down 1 1\nt=0.02 cancel\n", nullptr));
  EXPECT_EQ(Step(), kBegan);
  EXPECT_EQ(Step(), kCanceled);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Step(), kNone);
}

TEST_F(InputTest, BeginFrameRunsOncePerFrame) {
  Engine::frameBegin().Add([] { Input::BeginFrame(); });  // registered twice: no harm
  Input::TouchDown(0, {1, 1});
  EXPECT_EQ(Step(), kBegan);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Step(), kStill);
}

TEST_F(InputTest, MovedFrameReportsItsDelta) {
  Input::TouchDown(0, {10, 10});
  Step();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  Input::TouchMove(0, {15, 30});
  Input::TouchMove(0, {20, 40});  // moves within a frame add up
  ASSERT_EQ(Step(), kMoved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 30));
  ASSERT_EQ(Step(), kStill);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

TEST_F(InputTest, TapWithinOneFrameIsNotLost) {
  Input::TouchDown(0, {5, 5});
  Input::TouchUp(0);
  Input::TouchDown(0, {50, 50});  // a second tap in the same frame waits its turn too
  Input::TouchUp(0, {60, 60});
  EXPECT_EQ(Step(), kBegan);
  EXPECT_EQ(Step(), kEnded);
  EXPECT_EQ(Step(), kBegan);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 50));
  EXPECT_EQ(Step(), kEnded);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(60, 60));
  EXPECT_EQ(Step(), kNone);
}

TEST_F(InputTest, MouseIsTheFirstFinger) {
  Input::MouseDown({30, 40});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));

  Input::MouseMove({35, 45});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(35, 45));

  Input::MouseUp({36, 46});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(36, 46));  // the pointer stays where it was lifted

  // And a touch of finger 0 drives the mouse buttons.
  Input::TouchDown(0, {1, 2});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, HoverMovesThePointerWithoutATouch) {
  EXPECT_FALSE(Input::mousePresent());
  Input::MouseHover({70, 80});
  EXPECT_EQ(Step(), kNone);
  EXPECT_TRUE(Input::mousePresent());
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(70, 80));
  // A press at the hover point, dragged and lifted elsewhere, then the mouse hovers from there.
  Input::MouseDown({70, 80});
  EXPECT_EQ(Step(), kBegan);
  Input::MouseUp({90, 95});
  Step();
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector2(90, 95));
  Input::MouseHover({5, 6});
  Input::MouseLeave();
  EXPECT_EQ(Step(), kNone);
  EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, FingersKeepOrderOfFirstContactAndTheirOwnPhases) {
  Input::TouchDown(3, {1, 1});
  Step();
  Input::TouchDown(1, {2, 2});
  Input::TouchMove(3, {9, 9});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_FALSE(Input::GetMouseButton(0));  // neither is finger 0

  Input::TouchCancel(3);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, StrayEventsAreIgnored) {
  Input::TouchMove(0, {1, 1});  // no finger down
  Input::TouchUp(2);
  Input::TouchCancel(4);
  Input::KeyUp("space");
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKeyUp("space"));
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAndReturnsADefault) {
  LogCapture log;
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Input.GetTouch: index 0 is out of range"));
}

TEST_F(InputTest, KeysGoDownHeldAndUp) {
  Input::KeyTap("Escape");  // the back key, pressed and released at once
  Engine::Frame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey("ESCAPE"));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Engine::Frame(kFrame);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Engine::Frame(kFrame);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

  Input::KeyDown("space");
  Engine::RunFrames(3, kFrame);
  EXPECT_TRUE(Input::GetKey("space"));
  EXPECT_FALSE(Input::GetKeyDown("space"));
  Input::KeyUp("space");
  Engine::Frame(kFrame);
  EXPECT_TRUE(Input::GetKeyUp("space"));
}

TEST_F(InputTest, ScriptedKeysPlayOnTheRealClock) {
  Engine::AdvanceRealTime(100);  // times count from the load, not from start-up
  std::string error;
  ASSERT_TRUE(Input::LoadScriptText("t=0.5 key escape\nt=1 keydown a\nt=1.5 keyup A\n", &error)) << error;
  Time::setTimeScale(0);  // game time stopped: the script still plays
  int downAt = -1, aDown = -1, aUp = -1;
  for (int i = 1; i <= 120; ++i) {
    Engine::Frame(kFrame);
    if (Input::GetKeyDown("escape")) downAt = i;
    if (Input::GetKeyDown("a")) aDown = i;
    if (Input::GetKeyUp("a")) aUp = i;
  }
  EXPECT_EQ(downAt, 30);
  EXPECT_EQ(aDown, 60);
  EXPECT_EQ(aUp, 90);
}

TEST_F(InputTest, ScriptFingerIdsAndUpWithPosition) {
  std::string error;
  ASSERT_TRUE(Input::LoadScriptText("t=0 down 1 2 finger=2\nt=0 down 3 4\nt=0.02 up 7 8 finger=2\n", &error))
      << error;
  Engine::Frame(kFrame);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  Engine::Frame(kFrame);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(7, 8));
}

TEST_F(InputTest, MalformedScriptIsRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"down 1 2", "line 1: expected \"t=SECONDS\""},
      {"t=abc down 1 2", "line 1: bad time"},
      {"t=-1 down 1 2", "line 1: bad time"},
      {"t=nan down 1 2", "line 1: bad time"},
      {"t=1", "line 1: missing event"},
      {"# fine\n\nt=1 jump", "line 3: unknown event \"jump\""},
      {"t=1 down 1", "line 1: \"down\" takes a position"},
      {"t=1 move", "line 1: \"move\" takes a position"},
      {"t=1 down x 2", "line 1: bad position"},
      {"t=1 down 1 2 3", "line 1: \"down\" takes a position"},
      {"t=1 up 5", "line 1: \"up\" takes an optional position"},
      {"t=1 cancel 1 2", "line 1: \"cancel\" takes no position"},
      {"t=1 down 1 2 finger=-3", "line 1: bad finger id"},
      {"t=1 key", "line 1: \"key\" takes one key name"},
      {"t=1 keydown a b", "line 1: \"keydown\" takes one key name"},
      {"t=2 key a\nt=1 key b", "line 2: time goes back"},
      {"t=1 hover 1", "line 1: \"hover\" takes a position"},
      {"t=1 hover 1 y", "line 1: bad position"},
      {"t=1 leave 1 2", "line 1: \"leave\" takes no position"},
      {"t=1 hover 1 2 finger=1", "line 1: \"hover\" takes a position"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(Input::LoadScriptText(c.text, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(Input::scriptEventsLeft(), 0);
  }
  EXPECT_FALSE(Input::LoadScriptText("t=x", nullptr));  // no error text wanted
}

TEST_F(InputTest, LoadScriptReadsAFile) {
  std::string path = ::testing::TempDir() + "input_test_script.txt";
  {
    std::ofstream out(path);
    out << "t=0 down 10 20\r\nt=0 up\n";  // Windows line ends too
  }
  std::string error;
  ASSERT_TRUE(Input::LoadScript(path, &error)) << error;
  EXPECT_EQ(Step(), kBegan);
  EXPECT_EQ(Step(), kEnded);
  std::remove(path.c_str());

  EXPECT_FALSE(Input::LoadScript(path, &error));
  EXPECT_NE(error.find("cannot open input script"), std::string::npos) << error;
}

TEST_F(InputTest, PointerOverUIAsksTheHook) {
  Input::TouchDown(0, {100, 100});
  Input::TouchDown(1, {900, 900});
  Step();
  EXPECT_FALSE(Input::IsPointerOverUI());  // no UI layer yet

  std::vector<int> asked;
  Input::SetPointerOverUIHook([&](int finger, Vector2 at) {
    asked.push_back(finger);
    return at.x < 500;
  });
  EXPECT_TRUE(Input::IsPointerOverUI());
  EXPECT_TRUE(Input::IsPointerOverUI(0));
  EXPECT_FALSE(Input::IsPointerOverUI(1));
  EXPECT_FALSE(Input::IsPointerOverUI(7));  // not on the screen: the hook is not asked
  EXPECT_EQ(asked, (std::vector<int>{0, 0, 1}));

  Input::SetPointerOverUIHook([](int, Vector2) -> bool { throw std::runtime_error("ui broke"); });
  LogCapture log;
  EXPECT_FALSE(Input::IsPointerOverUI());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ui broke"));
}

TEST_F(InputTest, ResetForgetsEverythingAndInputStillFlows) {
  Input::TouchDown(0, {1, 1});
  Input::KeyDown("space");
  Input::SetPointerOverUIHook([](int, Vector2) { return true; });
  ASSERT_TRUE(Input::LoadScriptText("t=5 key escape", nullptr));
  Step();
  Engine::Reset();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey("space"));
  EXPECT_FALSE(Input::IsPointerOverUI());
  EXPECT_EQ(Input::scriptEventsLeft(), 0);

  // Frame hooks are gone after a reset; feeding input puts BeginFrame back.
  Input::TouchDown(0, {2, 2});
  EXPECT_EQ(Step(), kBegan);
  EXPECT_EQ(Step(), kStill);
}

}  // namespace

namespace {

// A feed is bounded in the fingers and key names it uses, so the keys and fingers held at once stay a
// handful however long it is (before, 100,000 different keys pressed at one instant made every frame
// scan them all: a 3 s run took 142 s). Past a bound, the feed is refused with the line's number.
TEST_F(InputTest, AFeedPastItsFingerOrKeyBoundIsRefusedWithItsLine) {
  std::string keys, error;
  for (int k = 0; k < Input::kMostKeyNames; ++k) keys += "t=0 keydown k" + std::to_string(k) + "\n";
  ASSERT_TRUE(Input::LoadScriptText(keys + "t=0 keyup k0\nt=0 key K5\n", &error)) << error;
  Engine::Frame(kFrame);
  EXPECT_TRUE(Input::GetKey("k127"));
  EXPECT_FALSE(Input::LoadScriptText(keys + "t=0 keyup k0\nt=0 keydown one-more\n", &error));
  EXPECT_NE(error.find("line 130: more than 128 different key names"), std::string::npos) << error;

  std::string fingers;
  for (int f = 0; f < Input::kMostFingers; ++f) fingers += "t=0 down 1 1 finger=" + std::to_string(f) + "\n";
  ASSERT_TRUE(Input::LoadScriptText(fingers, &error)) << error;
  Engine::Frame(kFrame);
  EXPECT_EQ(Input::touchCount(), Input::kMostFingers);
  EXPECT_FALSE(Input::LoadScriptText(fingers + "t=0 down 1 1 finger=20\n", &error));
  EXPECT_NE(error.find("line 21: bad finger id \"finger=20\" (ids run from 0 to 19)"), std::string::npos)
      << error;
}

// Many presses of one key at one instant are delivered one per frame; the waiting ones cost work in
// proportion to their number, not to their number for every frame (before, the whole queue moved each
// frame: a 4 MB feed of one key made a run of seconds take minutes).
TEST_F(InputTest, EventsWaitingForLaterFramesCostWorkInProportionToTheirNumber) {
  constexpr int kPresses = 3000;
  std::string feed;
  for (int i = 0; i < kPresses; ++i) feed += "t=0 key a\n";
  ASSERT_TRUE(Input::LoadScriptText(feed, nullptr));
  const long long before = Input::queueShifts();
  int downs = 0;
  for (int frame = 0; frame < 2 * kPresses + 2; ++frame) {
    Engine::Frame(kFrame);
    downs += Input::GetKeyDown("a") ? 1 : 0;
  }
  EXPECT_EQ(downs, kPresses) << "every press is seen, one per frame";
  EXPECT_LE(Input::queueShifts() - before, 2LL * 2 * kPresses) << "linear, not quadratic";
}

// Words quoted back from a feed are escaped (no control character reaches the terminal) and cut short.
TEST_F(InputTest, AFeedsWordsAreQuotedEscapedAndCutShort) {
  std::string error;
  EXPECT_FALSE(Input::LoadScriptText("t=1 \x1b]0;pwned\x07", &error));
  EXPECT_NE(error.find("unknown event \"\\x1b]0;pwned\\x07\""), std::string::npos) << error;
  EXPECT_FALSE(Input::LoadScriptText("t=1 down " + std::string(1 << 20, '9') + "x 2", &error));
  EXPECT_LT(error.size(), 120u) << "a megabyte is not echoed whole";
  EXPECT_NE(error.find("..."), std::string::npos);
  for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
}

}  // namespace
