#include "line/input/swipe.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using engine::Engine;
using engine::Input;
using engine::Vector2;

constexpr double kFrame = 1.0 / 60.0;
// Every scripted touch starts here; moves are given relative to it.
const Vector2 kStart{200.0f, 300.0f};

enum class Act { Down, Move, Up, Cancel, Down1, Move1 };

// A raw event fed just before frame `frame` (frames count from 0).
struct Event {
  int frame;
  Act act;
  float dx = 0.0f;
  float dy = 0.0f;
};

// A frame with a flag: the frame index and the flag ("tap", "left", "right", "up", "down").
struct Seen {
  int frame;
  std::string flag;
  bool operator==(const Seen& o) const { return frame == o.frame && flag == o.flag; }
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "f" << s.frame << ":" << s.flag;
}

struct Case {
  const char* name;
  std::vector<Event> events;
  std::vector<Seen> expected;
  MoveDir curDir = MoveDir::None;
  float timeScale = 1.0f;
  bool overUI = false;          // the finger is over a UI element
  bool selectedButton = false;  // the UI's selected object is an enabled button
  int frames = 60;
};

// Frames at 60 per second: 18 frames are 0.3 s, 36 frames 0.6 s.
const Case kCases[] = {
    {"DiagonalPastTheThresholdIsHorizontal", {{0, Act::Down}, {3, Act::Move, 60, 50}}, {{3, "right"}}},
    {"DiagonalShortOfTheThresholdIsNothingYet",
     {{0, Act::Down}, {3, Act::Move, 50, 50}, {40, Act::Up, 50, 50}},
     {}},
    {"ExactlySeventyFivePixelsIsASwipe", {{0, Act::Down}, {2, Act::Move, 0, 75}}, {{2, "up"}}},
    {"JustShortOfSeventyFiveIsNot", {{0, Act::Down}, {2, Act::Move, 0, 74.9f}}, {}},
    {"ATieCountsAsVertical", {{0, Act::Down}, {2, Act::Move, 60, 60}}, {{2, "up"}}},
    {"ANegativeTieIsDown", {{0, Act::Down}, {2, Act::Move, -60, -60}}, {{2, "down"}}},
    {"LeftAndDown",
     {{0, Act::Down}, {2, Act::Move, -80, 10}, {4, Act::Up}, {10, Act::Down}, {12, Act::Move, 5, -90}},
     {{2, "left"}, {12, "down"}}},
    {"AlongTheWalkedAxisNothingAndTheDragGoesOn",
     {{0, Act::Down}, {2, Act::Move, -80, 0}, {4, Act::Move, -80, 40}, {6, Act::Move, -80, 90}},
     {{6, "up"}},
     MoveDir::Right},
    {"AlongTheWalkedAxisThenReleasedGivesNoTap",
     {{0, Act::Down}, {2, Act::Move, 0, -100}, {4, Act::Up}},
     {},
     MoveDir::Up},
    {"ASwipeAcrossAVerticalWalk", {{0, Act::Down}, {2, Act::Move, 90, 0}}, {{2, "right"}}, MoveDir::Down},
    {"OneSwipePerTouch",
     {{0, Act::Down}, {2, Act::Move, 80, 0}, {4, Act::Move, 300, 0}, {6, Act::Move, 300, 200}, {8, Act::Up}},
     {{2, "right"}}},
    {"ALiftedFingerSwipesAgain",
     {{0, Act::Down}, {2, Act::Move, 80, 0}, {4, Act::Up}, {6, Act::Down}, {8, Act::Move, 80, 0}},
     {{2, "right"}, {8, "right"}}},
    {"ShortTouchIsATapOnRelease", {{0, Act::Down}, {5, Act::Move, 20, 0}, {18, Act::Up}}, {{18, "tap"}}},
    {"ACancelledShortTouchIsATapToo", {{0, Act::Down}, {10, Act::Cancel}}, {{10, "tap"}}},
    {"LongTouchIsNoTap", {{0, Act::Down}, {36, Act::Up}}, {}},
    {"ReleasedSeventyFiveAwayIsNoTap",
     {{0, Act::Down}, {4, Act::Move, 75, 0}, {5, Act::Up}},
     {},
     MoveDir::Right},
    {"MovedAlongTheAxisAndBackStillTaps",
     {{0, Act::Down}, {2, Act::Move, 100, 0}, {4, Act::Move, 30, 0}, {6, Act::Up}},
     {{6, "tap"}},
     MoveDir::Left},
    // The release frame ends the drag before the swipe test: a flick whose whole movement arrives
    // with the release is neither a swipe nor (being too far) a tap.
    {"MovementArrivingWithTheReleaseIsNothing", {{0, Act::Down}, {3, Act::Up, 120, 0}}, {}},
    {"BegunOnASelectedButtonIsNoTap", {{0, Act::Down}, {6, Act::Up}}, {}, MoveDir::None, 1.0f, true, true},
    {"BegunOnASelectedButtonStillSwipes",
     {{0, Act::Down}, {3, Act::Move, 90, 0}},
     {{3, "right"}},
     MoveDir::None,
     1.0f,
     true,
     true},
    {"OverUIWithoutASelectedButtonTaps",
     {{0, Act::Down}, {6, Act::Up}},
     {{6, "tap"}},
     MoveDir::None,
     1.0f,
     true},
    {"ASelectedButtonNotUnderTheFingerDoesNotBlock",
     {{0, Act::Down}, {6, Act::Up}},
     {{6, "tap"}},
     MoveDir::None,
     1.0f,
     false,
     true},
    {"AtTimeScaleZeroAnyShortTouchTaps",
     {{0, Act::Down}, {100, Act::Move, 30, 0}, {170, Act::Up}},
     {{170, "tap"}},
     MoveDir::None,
     0.0f,
     false,
     false,
     200},
    {"OnlyTheFirstFingerCounts",
     {{0, Act::Down}, {2, Act::Down1, 0, 0}, {4, Act::Move1, 200, 0}, {6, Act::Move1, 0, 200}},
     {}},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class SwipeCases : public engine::test_support::EngineTest, public ::testing::WithParamInterface<Case> {};

std::string FlagOf(Swipe& s) {
  std::string out;
  auto add = [&](bool on, const char* name) {
    if (!on) return;
    if (!out.empty()) out += "+";
    out += name;
  };
  add(s.Tap(), "tap");
  add(s.SwipeLeft(), "left");
  add(s.SwipeRight(), "right");
  add(s.SwipeUp(), "up");
  add(s.SwipeDown(), "down");
  return out;
}

void Feed(const Event& e) {
  const Vector2 at = kStart + Vector2{e.dx, e.dy};
  switch (e.act) {
    case Act::Down:
      Input::TouchDown(0, kStart);
      break;
    case Act::Move:
      Input::TouchMove(0, at);
      break;
    case Act::Up:
      if (e.dx != 0.0f || e.dy != 0.0f)
        Input::TouchUp(0, at);
      else
        Input::TouchUp(0);
      break;
    case Act::Cancel:
      Input::TouchCancel(0);
      break;
    case Act::Down1:
      Input::TouchDown(1, kStart);
      break;
    case Act::Move1:
      Input::TouchMove(1, at);
      break;
  }
}

TEST_P(SwipeCases, GivesExactlyTheseFlags) {
  const Case& c = GetParam();
  auto* swipe = engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
  swipe->SetCurDir(c.curDir);
  const bool overUI = c.overUI;
  Input::SetPointerOverUIHook([overUI](int, Vector2) { return overUI; });
  const bool selected = c.selectedButton;
  Swipe::SetSelectedButtonHook([selected] { return selected; });
  engine::Time::setTimeScale(c.timeScale);

  std::vector<Seen> seen;
  for (int f = 0; f < c.frames; ++f) {
    for (const auto& e : c.events)
      if (e.frame == f) Feed(e);
    Engine::Frame(kFrame);
    std::string flag = FlagOf(*swipe);
    if (!flag.empty()) seen.push_back({f, flag});
  }
  EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Touches, SwipeCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SwipeTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    swipe = engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
  }
  Swipe* swipe = nullptr;
};

TEST_F(SwipeTest, DeltaFollowsTheDragAndClearsAfterTheSwipe) {
  Input::TouchDown(0, kStart);
  Engine::Frame(kFrame);
  EXPECT_EQ(swipe->SwipeDelta(), Vector2(0, 0));
  Input::TouchMove(0, kStart + Vector2{30, -20});
  Engine::Frame(kFrame);
  EXPECT_EQ(swipe->SwipeDelta(), Vector2(30, -20));
  Input::TouchMove(0, kStart + Vector2{30, -80});
  Engine::Frame(kFrame);
  EXPECT_TRUE(swipe->SwipeDown());
  EXPECT_EQ(swipe->SwipedDir(), MoveDir::Down);
  EXPECT_EQ(swipe->SwipeDelta(), Vector2(0, 0));  // the swipe ended the drag
  Engine::Frame(kFrame);
  EXPECT_FALSE(swipe->SwipeDown());  // flags last one frame
  EXPECT_EQ(swipe->SwipedDir(), MoveDir::None);
}

// A reader's frame update may run before or after the controller's; each swipe and tap reaches the
// controller in the frame it happened, exactly once.
class FlagRecorder : public engine::Component {
 public:
  engine::Ref<Swipe> swipe;
  std::vector<std::pair<std::int64_t, std::string>> seen;
  void Update() override {
    if (!swipe) return;
    if (swipe->SwipedDir() != MoveDir::None) seen.push_back({engine::Time::frameCount(), "swipe"});
    if (swipe->Tap()) seen.push_back({engine::Time::frameCount(), "tap"});
  }
};

TEST_F(SwipeTest, TheControllerSeesThisFramesFlagsWhicheverUpdatesFirst) {
  // One recorder made before the reader (updates first) and one after it.
  Engine::Reset();
  auto* before = engine::GameObject::Create("Before")->AddComponent<FlagRecorder>();
  swipe = engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
  auto* after = engine::GameObject::Create("After")->AddComponent<FlagRecorder>();
  before->swipe = swipe;
  after->swipe = swipe;

  Input::TouchDown(0, kStart);
  Engine::Frame(kFrame);  // frame 1
  Input::TouchMove(0, kStart + Vector2{100, 0});
  Engine::Frame(kFrame);  // frame 2: the swipe
  Engine::Frame(kFrame);
  Input::TouchUp(0);
  Engine::Frame(kFrame);  // frame 4: no tap after a swipe
  Input::TouchDown(0, kStart);
  Engine::Frame(kFrame);
  Input::TouchUp(0);
  Engine::Frame(kFrame);  // frame 6: a tap
  Engine::Frame(kFrame);

  const std::vector<std::pair<std::int64_t, std::string>> expected = {{2, "swipe"}, {6, "tap"}};
  EXPECT_EQ(before->seen, expected);
  EXPECT_EQ(after->seen, expected);
}

TEST_F(SwipeTest, ADisabledReaderReportsNothingAndForgetsItsDrag) {
  Input::TouchDown(0, kStart);
  Engine::Frame(kFrame);
  Input::TouchMove(0, kStart + Vector2{100, 0});
  Engine::Frame(kFrame);
  ASSERT_TRUE(swipe->SwipeRight());
  swipe->setEnabled(false);
  EXPECT_FALSE(swipe->SwipeRight());  // not this frame's flag forever
  Engine::Frame(kFrame);
  EXPECT_FALSE(swipe->SwipeRight());

  // Disabled in the middle of a second touch: back on, that touch gives neither swipe nor tap.
  swipe->setEnabled(true);
  Input::TouchUp(0);
  Engine::Frame(kFrame);
  Input::TouchDown(0, kStart);
  Engine::Frame(kFrame);
  swipe->setEnabled(false);
  Engine::Frame(kFrame);
  swipe->setEnabled(true);
  Input::TouchMove(0, kStart + Vector2{0, 100});
  Engine::Frame(kFrame);
  EXPECT_FALSE(swipe->SwipeUp());
  Input::TouchUp(0, kStart);
  Engine::Frame(kFrame);
  EXPECT_FALSE(swipe->Tap());
}

TEST_F(SwipeTest, AFailingButtonQueryCountsAsNoButton) {
  Input::SetPointerOverUIHook([](int, Vector2) { return true; });
  Swipe::SetSelectedButtonHook([]() -> bool { throw std::runtime_error("no event system"); });
  Input::TouchDown(0, kStart);
  Engine::Frame(kFrame);
  Input::TouchUp(0);
  Engine::Frame(kFrame);
  EXPECT_TRUE(swipe->Tap());
}

TEST_F(SwipeTest, ALongerAuthoredTapTimeLetsALongerTouchTap) {
  swipe->maxTapTimer = 1.0f;
  Input::TouchDown(0, kStart);
  Engine::RunFrames(36, kFrame);  // 0.6 s held
  Input::TouchUp(0);
  Engine::Frame(kFrame);
  EXPECT_TRUE(swipe->Tap());
}

}  // namespace
}  // namespace shamble

namespace shamble {
namespace {

// The game's own answer (no hook installed): a tap that begins on an enabled, interactable button, or
// anywhere on the interface while another enabled button is the selected one, belongs to the
// interface; on a plain image (nothing selected), a disabled button or the beach it is the line's.
TEST(SwipeOnTheInterface, ATapBegunOnAButtonIsTheButtons) {
  struct Row {
    const char* what;
    bool button, enabled, interactable, onIt;
    bool tap;
    bool otherSelected = false;  // another enabled button elsewhere is the selected object
  };
  const Row rows[] = {
      {"on an enabled button", true, true, true, true, false},
      {"on a button that is not interactable", true, true, false, true, true},
      {"on a disabled button", true, false, true, true, true},
      {"on a plain image", false, true, true, true, true},
      {"beside the button", true, true, true, false, true},
      {"on a plain image while another button is selected", false, true, true, true, false, true},
      {"beside everything while another button is selected", false, true, true, false, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Engine::Reset();
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* element = engine::GameObject::Create("Element", canvasObject);
    auto* rect = element->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = Vector2(0, 0);
    rect->sizeDelta = Vector2(200, 200);
    rect->anchoredPosition = Vector2(300, 300);
    element->AddComponent<engine::Image>();
    if (r.button) {
      auto* b = element->AddComponent<engine::Button>();
      b->interactable = r.interactable;
      b->setEnabled(r.enabled);
    }
    if (r.otherSelected) {
      auto* other = engine::GameObject::Create("Other", canvasObject);
      auto* otherRect = other->AddComponent<engine::RectTransform>();
      otherRect->anchorMin = otherRect->anchorMax = Vector2(0, 0);
      otherRect->sizeDelta = Vector2(100, 100);
      otherRect->anchoredPosition = Vector2(900, 1700);
      other->AddComponent<engine::Image>();
      other->AddComponent<engine::Button>();
      engine::EventSystem::SetSelectedGameObject(other);
    }
    auto* swipe = engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
    Engine::Frame(kFrame);  // the interface's first step installs its hit test
    const Vector2 at = r.onIt ? Vector2(300, 300) : Vector2(700, 900);
    bool tapped = false;
    Input::TouchDown(0, at);
    Engine::Frame(kFrame);
    tapped |= swipe->Tap();
    Input::TouchUp(0, at);
    for (int f = 0; f < 3; ++f) {
      Engine::Frame(kFrame);
      tapped |= swipe->Tap();
    }
    EXPECT_EQ(tapped, r.tap);
  }
  Engine::Reset();
}

}  // namespace
}  // namespace shamble
