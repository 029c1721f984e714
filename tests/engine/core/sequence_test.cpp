/*
 * Runs coroutine sequences on a component and checks in which frame each wait ends and what ends a
 * sequence early. The sequences are free functions that report through pointers to counters, flags
 * or vectors owned by the test or the component. StartSequence runs a body at once up to its first
 * wait, and frames with a chosen length then resume it, so expected results follow from counting
 * frames. The returned handle tells whether a sequence still runs, even after its owner is gone.
 * The engine is reset around the tests, which puts the clock and the frame count back to their
 * start.
 */
#include "engine/core/sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Adds nothing to Component; it is there to own sequences.
class Host : public Component {};

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  void TearDown() override { Engine::Reset(); }
  // Belongs to the engine and is gone after a reset, so a test that resets midway must make a new
  // one.
  Host* host = nullptr;
};

// Waits once, on the real or the scaled clock, then counts. A mark of 0 therefore means the wait
// has not ended or the sequence was stopped; marks must outlive the sequence.
Sequence WaitThenMark(double seconds, bool real, int* marks) {
  if (real)
    co_await WaitRealSeconds(seconds);
  else
    co_await WaitSeconds(seconds);
  ++*marks;
}

struct WaitCase {
  float timeScale;
  bool real;
  // A negative count stands for a wait that must not end at all.
  int framesOf100ms;  // frames of 0.1 s real time before the mark must be set
};

class WaitScaleTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitScaleTest, OneSecondWaitEndsAfterTheRightRealTime) {
  const WaitCase c = GetParam();
  Time::setTimeScale(c.timeScale);
  int marks = 0;
  host->StartSequence(WaitThenMark(1.0, c.real, &marks));
  if (c.framesOf100ms < 0) {
    Engine::RunFrames(100, 0.1);
    EXPECT_EQ(marks, 0) << "a scaled wait must not end while the time scale is 0";
    return;
  }
  // Nothing may happen one frame before the expected count, and the mark must be there one frame
  // after it. For 10 frames that means none after 9 and one after 11, which leaves room for
  // rounding in the summed clock.
  Engine::RunFrames(c.framesOf100ms - 1, 0.1);
  EXPECT_EQ(marks, 0);
  Engine::RunFrames(2, 0.1);
  EXPECT_EQ(marks, 1);
}

// A scaled second at time scale 2 takes 0.5 s of real time, so 5 frames of 0.1 s; at scale 0 it
// does not end. The real waits take 10 frames at either scale.
INSTANTIATE_TEST_SUITE_P(Scales, WaitScaleTest,
                         ::testing::Values(WaitCase{1, false, 10}, WaitCase{2, false, 5},
                                           WaitCase{0, false, -1}, WaitCase{0, true, 10},
                                           WaitCase{2, true, 10}));

Sequence FrameSteps(std::vector<std::string>* out) {
  out->push_back("first");
  co_await NextFrame();
  out->push_back("next frame " + std::to_string(Time::frameCount()));
  co_await EndOfFrame();
  out->push_back("end of frame " + std::to_string(Time::frameCount()));
  co_await FixedStep();
  // The flag is a bool, which to_string prints as a number, so a resume inside a fixed step gives
  // "fixed 1".
  out->push_back("fixed " + std::to_string(Time::inFixedTimeStep()));
}

TEST_F(SequenceTest, FrameEndOfFrameAndFixedStepWaits) {
  std::vector<std::string> out;
  Engine::Frame(0.01);  // frame 1
  host->StartSequence(FrameSteps(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"first"}));
  Engine::Frame(0.01);  // frame 2: next frame, then the end of that same frame
  EXPECT_EQ(out, (std::vector<std::string>{"first", "next frame 2", "end of frame 2"}));
  // The sequence now waits for a fixed step. Stopping the scaled clock holds it there through five
  // frames, and the frame after the scale returns to 1 lets it go.
  Time::setTimeScale(0);
  Engine::RunFrames(5, 0.05);
  EXPECT_EQ(out.size(), 3u) << "no fixed step runs while the time scale is 0";
  Time::setTimeScale(1);
  Engine::Frame(0.02);
  EXPECT_EQ(out.back(), "fixed 1");
}

Sequence Inner(std::vector<int>* out) {
  out->push_back(1);
  co_await NextFrame();
  out->push_back(2);
}
Sequence Outer(std::vector<int>* out) {
  out->push_back(0);
  // The inner sequence starts at once, within the same call, and the outer one goes on in the
  // frame in which the inner one ends.
  co_await Inner(out);
  out->push_back(3);
  // Looks at the vector through the captured pointer, so the test can fulfil the condition from
  // outside by adding an element.
  co_await WaitUntil([out] { return out->size() > 4; });
  out->push_back(9);
}

// StartSequence gives 0 and 1, and the first frame 2 and 3. The vector then holds four elements,
// so the condition fails until the test adds the fifth; the next frame adds 9 and ends the
// sequence.
TEST_F(SequenceTest, NestedSequenceAndConditionWaits) {
  std::vector<int> out;
  auto h = host->StartSequence(Outer(&out));
  EXPECT_EQ(out, (std::vector<int>{0, 1}));
  Engine::Frame(0.01);
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(h.running());
  Engine::Frame(0.01);
  EXPECT_TRUE(h.running());
  out.push_back(4);
  Engine::Frame(0.01);
  EXPECT_EQ(out.back(), 9);
  EXPECT_FALSE(h.running());
}

Sequence WaitForOther(SequenceHandle other, bool* done) {
  co_await other;
  *done = true;
}

TEST_F(SequenceTest, WaitingOnAnotherRunningSequence) {
  int marks = 0;
  bool done = false;
  auto first = host->StartSequence(WaitThenMark(0.5, false, &marks));
  host->StartSequence(WaitForOther(first, &done));
  // The first sequence needs 0.5 s, which is 25 frames of 0.02 s. After 20 frames the waiter must
  // still wait, and after 30 the mark is set.
  Engine::RunFrames(20, 0.02);
  EXPECT_FALSE(done);
  Engine::RunFrames(10, 0.02);
  EXPECT_EQ(marks, 1);
  Engine::Frame(0.02);
  EXPECT_TRUE(done);
}

// Stops its owner's sequences, itself among them, from its own body. The body runs on to the
// co_await and is not resumed, so steps stays at 1.
Sequence StopsItself(Host* h, int* steps) {
  ++*steps;
  h->StopAllSequences();
  co_await NextFrame();
  ++*steps;
}

TEST_F(SequenceTest, StoppingFromInsideARunningSequenceIsSafe) {
  int steps = 0;
  // The stop happens inside this call, before the handle is returned, so the handle has to cope
  // with a sequence that is already over.
  auto h = host->StartSequence(StopsItself(host, &steps));
  Engine::RunFrames(3, 0.02);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(h.running());
}

TEST_F(SequenceTest, SequencesEndWithTheirOwner) {
  int marks = 0;
  auto a = host->StartSequence(WaitThenMark(0.1, false, &marks));
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(a.running()) << "deactivating the object ends its sequences";
  host->gameObject()->SetActive(true);
  auto b = host->StartSequence(WaitThenMark(0.1, false, &marks));
  host->setEnabled(false);
  EXPECT_TRUE(b.running()) << "disabling the component alone does not";
  host->setEnabled(true);
  Object::Destroy(host->gameObject());
  // At 0.01 s this frame is much shorter than the 0.1 s wait, so b can have ended just through the
  // destroyed owner.
  Engine::Frame(0.01);
  EXPECT_FALSE(b.running());
  // These 0.4 s would be enough for either wait to end, so a mark of 0 proves that both sequences
  // were stopped.
  Engine::RunFrames(20, 0.02);
  EXPECT_EQ(marks, 0);
}

Sequence Throws(int* steps) {
  ++*steps;
  // The wait moves the throw into a frame, where the engine resumes the body, and out of the
  // StartSequence call.
  co_await NextFrame();
  throw std::runtime_error("sequence failed");
}

TEST_F(SequenceTest, ExceptionEndsTheSequenceAndIsLogged) {
  int steps = 0, marks = 0;
  LogCapture cap;
  auto h = host->StartSequence(Throws(&steps));
  // Needs three frames of 0.02 s, while the throw comes in the first, so this one is still waiting
  // when the other fails.
  host->StartSequence(WaitThenMark(0.05, false, &marks));
  Engine::RunFrames(5, 0.02);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "sequence failed"));
  EXPECT_EQ(marks, 1) << "the other sequence goes on";
}

TEST_F(SequenceTest, InactiveOwnerCannotStartASequence) {
  int marks = 0;
  host->gameObject()->SetActive(false);
  LogCapture cap;
  auto h = host->StartSequence(WaitThenMark(0.0, false, &marks));
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "inactive"));
}

// Counts after the wait, so the count stays 0 unless a frame resumes it.
Sequence CountFrames(int* frames) {
  while (true) {
    co_await NextFrame();
    ++*frames;
  }
}

// Starts a sequence from its disable step.
class StartsOnDisable : public Component {
 public:
  // The sequence writes into this component, so it must not outlive it. OnDisable runs when the
  // object is switched off and also on its way to being destroyed.
  void OnDisable() override { handle = StartSequence(CountFrames(&frames)); }
  SequenceHandle handle;
  int frames = 0;
};

TEST_F(SequenceTest, ASequenceStartedWhileTheObjectIsDeactivatedDoesNotRunOn) {
  auto* s = GameObject::Create("s")->AddComponent<StartsOnDisable>();
  LogCapture cap;
  s->gameObject()->SetActive(false);
  Engine::RunFrames(3, 0.02);
  EXPECT_FALSE(s->handle.running());
  EXPECT_EQ(s->frames, 0);
}

TEST_F(SequenceTest, ASequenceStartedWhileTheObjectIsDestroyedEndsWithIt) {
  auto* s = GameObject::Create("s")->AddComponent<StartsOnDisable>();
  Object::DestroyImmediate(s->gameObject());
  // Read before a frame runs, while the destroyed component can still be read. The frames
  // afterwards would resume a sequence left behind.
  EXPECT_FALSE(s->handle.running());
  Engine::RunFrames(3, 0.02);
}

// Stops and destroys another owner in the middle of its own body, which must leave the running
// sequence untouched.
Sequence StopsAnotherOwnerThenGoesOn(Host* other, int* steps) {
  ++*steps;
  other->StopAllSequences();
  Object::DestroyImmediate(other->gameObject());
  ++*steps;
  co_await NextFrame();
  ++*steps;
}

// The killer's first part runs inside StartSequence, so steps is 2 and the victim is over before a
// frame has run. The next frame brings steps to 3. The victim's 0.05 s would pass within the five
// frames, so marks at 0 shows it did not go on.
TEST_F(SequenceTest, StoppingAndDestroyingAnotherOwnerFromASequence) {
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  int marks = 0, steps = 0;
  auto victim = other->StartSequence(WaitThenMark(0.05, false, &marks));
  auto killer = host->StartSequence(StopsAnotherOwnerThenGoesOn(other, &steps));
  EXPECT_FALSE(victim.running());
  Engine::RunFrames(5, 0.02);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(marks, 0);
}

}  // namespace

namespace {

Sequence ZeroWaits(std::vector<long long>* frames) {
  frames->push_back(Time::frameCount());
  co_await WaitSeconds(0);
  frames->push_back(Time::frameCount());
  co_await WaitUntil([] { return true; });
  frames->push_back(Time::frameCount());
}

class ZeroWaitHost : public Component {
 public:
  std::vector<long long> frames;
  void Update() override {
    // Starting from Update places the first entry inside a running frame, so the waits are
    // measured from there; the flag keeps later frames from starting it again.
    if (!started) StartSequence(ZeroWaits(&frames));
    started = true;
  }
  bool started = false;
};

// If the sequence starts in frame n, the entries are n, n+1 and n+2. A wait that ended at once
// would repeat a number, and a loop around such a wait would then hold up the frame.
TEST(SequenceZeroWaitTest, AZeroWaitOrAConditionAlreadyTrueStillYieldsOneFrame) {
  Engine::Reset();
  auto* host = GameObject::Create("zero")->AddComponent<ZeroWaitHost>();
  Engine::RunFrames(4, 0.02);
  ASSERT_EQ(host->frames.size(), 3u);
  EXPECT_EQ(host->frames[1], host->frames[0] + 1);
  EXPECT_EQ(host->frames[2], host->frames[1] + 1);
  Engine::Reset();
}

}  // namespace

namespace {

// Waits that land on a frame boundary end on it: the clock is a sum of frame steps of 1/60 s, which
// may fall a hair short of 0.5 s after thirty of them (expected: 30 frames / observed before: 31).
TEST_F(SequenceTest, WaitsThatLandOnAFrameBoundaryEndOnIt) {
  struct Case {
    const char* what;
    double seconds, frame;
    int frames;
  };
  const Case cases[] = {{"0.5 s at 1/60", 0.5, 1.0 / 60, 30},
                        {"1 s at 1/60", 1.0, 1.0 / 60, 60},
                        {"0.3 s at 1/30", 0.3, 1.0 / 30, 9},
                        {"0.7 s at 0.1", 0.7, 0.1, 7}};
  for (const Case& c : cases) {
    // Both clocks must meet the boundary; the time scale is 1 here, so they take the same number
    // of frames.
    for (bool real : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (real ? " (real)" : " (scaled)"));
      Engine::Reset();
      // The reset removed the host made before, so the fixture's pointer has to be set anew.
      host = GameObject::Create("host")->AddComponent<Host>();
      auto* doomed = GameObject::Create("doomed");
      const auto doomedLife = doomed->life();  // the object's memory goes with it
      // The delayed destroy must end on the same frame as the wait, although the cast to float
      // shifts the time a little: 0.3 as a float is slightly more than 0.3 as a double.
      Object::Destroy(doomed, static_cast<float>(c.seconds));
      int marks = 0;
      host->StartSequence(WaitThenMark(c.seconds, real, &marks));
      Engine::RunFrames(c.frames - 1, c.frame);
      EXPECT_EQ(marks, 0);
      EXPECT_TRUE(doomedLife->alive);
      Engine::Frame(c.frame);
      EXPECT_EQ(marks, 1);
      EXPECT_FALSE(doomedLife->alive);
    }
  }
}

Sequence StartsAndAwaits(Host* h, double seconds, int* marks, bool* done, std::int64_t* at) {
  // The awaited sequence is started after this one: it comes later in the frame's pass.
  SequenceHandle other = h->StartSequence(WaitThenMark(seconds, false, marks));
  co_await other;
  *done = true;
  *at = Time::frameCount();
}

// Forms the third link of the chain: it waits on a sequence that is itself waiting on another.
Sequence AwaitsAndMarks(SequenceHandle other, bool* done, std::int64_t* at) {
  co_await other;
  *done = true;
  *at = Time::frameCount();
}

// A sequence waiting on another's handle resumes in the frame that one ends, wherever the two stand
// in the frame's pass, and so does a sequence waiting on the waiter (expected: the same frame /
// observed before: the frame after).
TEST_F(SequenceTest, AWaitOnAnotherSequenceEndsInTheFrameThatOneEnds) {
  int marks = 0;
  bool done = false, chainDone = false;
  std::int64_t doneAt = -1, chainAt = -1, markedAt = -1;
  SequenceHandle waiter = host->StartSequence(StartsAndAwaits(host, 0.1, &marks, &done, &doneAt));
  host->StartSequence(AwaitsAndMarks(waiter, &chainDone, &chainAt));
  for (int i = 0; i < 20 && !chainDone; ++i) {
    Engine::Frame(0.02);
    // Keeps the first frame in which the mark is seen; the -1 it starts from means not seen yet.
    if (marks == 1 && markedAt < 0) markedAt = Time::frameCount();
  }
  ASSERT_EQ(marks, 1);
  ASSERT_TRUE(done && chainDone);
  EXPECT_EQ(markedAt, 5);
  EXPECT_EQ(doneAt, markedAt);
  EXPECT_EQ(chainAt, markedAt);
}

}  // namespace
