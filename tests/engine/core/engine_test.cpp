#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"

using namespace engine;

namespace {

std::vector<std::string>* gOrder = nullptr;
void Note(const std::string& s) {
  if (gOrder) gOrder->push_back(s);
}

class NoteRenderer : public Renderer {
 public:
  void Render() override { Note("render"); }
};

Sequence EveryKindOfWait() {
  co_await FixedStep();
  Note("fixed-step sequence");
  co_await NextFrame();
  Note("frame sequence");
  co_await EndOfFrame();
  Note("end-of-frame sequence");
}

// Notes every step of the frame it takes part in.
class Phases : public Component {
 public:
  void Start() override {
    Note("Start");
    StartSequence(EveryKindOfWait());
  }
  // Each fixed step.
  void FixedUpdate() override { Note("FixedUpdate dt=" + std::to_string(Time::deltaTime())); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    gOrder = &order;
  }
  void TearDown() override {
    Engine::Reset();
    gOrder = nullptr;
  }
  std::vector<std::string> order;
};

TEST_F(EngineTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  Engine::frameBegin().Add([] { Note("frameBegin"); });
  Engine::physicsStep().Add([] { Note("physics"); });
  Engine::endOfFrame().Add([] { Note("endOfFrame"); });
  Engine::SetRenderer(std::make_shared<NoteRenderer>());
  auto* p = GameObject::Create("p")->AddComponent<Phases>();
  MainThread::Post([] { Note("main-thread task"); });
  // The first frame: one fixed step (0.02 s).
  Engine::Frame(0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"frameBegin", "main-thread task", "Start",
                                             "FixedUpdate dt=0.020000", "physics", "fixed-step sequence",
                                             "Update", "LateUpdate", "render", "endOfFrame"}));
  order.clear();
  Object::Destroy(p->gameObject());
  Engine::Frame(0.02);
  // The object is destroyed at the end of this frame, after the end-of-frame callbacks: its
  // sequence (waiting on the next frame) still resumed after the updates.
  EXPECT_EQ(order, (std::vector<std::string>{"frameBegin", "FixedUpdate dt=0.020000", "physics", "Update",
                                             "frame sequence", "LateUpdate", "render",
                                             "end-of-frame sequence", "endOfFrame", "OnDestroy"}));
}

class FixedCounter : public Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

struct ScaleCase {
  float timeScale;
  int frames;
  double frameSeconds;
  int fixedSteps;
};

class FixedStepScaleTest : public EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FixedStepScaleTest, FixedStepsFollowTheScaledTime) {
  const ScaleCase c = GetParam();
  auto* f = GameObject::Create("f")->AddComponent<FixedCounter>();
  Time::setTimeScale(c.timeScale);
  Engine::RunFrames(c.frames, c.frameSeconds);
  EXPECT_EQ(f->steps, c.fixedSteps);
  EXPECT_EQ(Engine::fixedStepCount(), c.fixedSteps);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepScaleTest,
                         ::testing::Values(ScaleCase{1, 60, 1.0 / 60, 50},     // one second
                                           ScaleCase{2, 60, 1.0 / 60, 100},    // twice as many
                                           ScaleCase{0.5f, 60, 1.0 / 60, 25},  // slow motion
                                           ScaleCase{0, 60, 1.0 / 60, 0},      // time stands
                                           ScaleCase{1, 5, 0.02, 5}));

TEST_F(EngineTest, ChangingTheTimeScaleKeepsTheAccumulatedTime) {
  auto* f = GameObject::Create("f")->AddComponent<FixedCounter>();
  Engine::Frame(0.015);  // 0.015 accumulated, no step yet
  EXPECT_EQ(f->steps, 0);
  Time::setTimeScale(0);
  Engine::RunFrames(10, 0.015);
  EXPECT_EQ(f->steps, 0) << "no fixed step while the time scale is 0";
  EXPECT_DOUBLE_EQ(Time::time(), 0.015);
  Time::setTimeScale(1);
  Engine::Frame(0.005);  // 0.015 + 0.005 reaches one step
  EXPECT_EQ(f->steps, 1);
  Time::setTimeScale(2);
  Engine::Frame(0.01);  // 0.02 scaled: one more
  EXPECT_EQ(f->steps, 2);
  EXPECT_NEAR(Time::time(), 0.04, 1e-9);
}

// Frames of one length: fixed steps in the first frame, and after `frames` frames in all.
struct FrameLengthCase {
  double frameSeconds;
  int stepsInFirstFrame;
  int frames;
  int stepsInAll;
};

class FixedStepsPerFrameTest : public EngineTest, public ::testing::WithParamInterface<FrameLengthCase> {};

TEST_P(FixedStepsPerFrameTest, AFrameRunsEveryFixedStepItsScaledTimeHolds) {
  const FrameLengthCase c = GetParam();
  auto* f = GameObject::Create("f")->AddComponent<FixedCounter>();
  Engine::Frame(c.frameSeconds);
  EXPECT_EQ(f->steps, c.stepsInFirstFrame);
  Engine::RunFrames(c.frames - 1, c.frameSeconds);
  EXPECT_EQ(f->steps, c.stepsInAll);
  // The remainder is carried: the fixed steps never fall behind the frame clock by a step or more.
  EXPECT_GE(Time::time() + 1e-9, f->steps * 0.02);
  EXPECT_LT(Time::time() - f->steps * 0.02, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    FrameLengths, FixedStepsPerFrameTest,
    ::testing::Values(FrameLengthCase{0.2, 10, 20, 200},       // a slow device: 4 s in 20 frames
                      FrameLengthCase{0.5, 16, 3, 50},         // clamped to 1/3 s: 16 steps, 0.0133 carried
                      FrameLengthCase{1.0, 16, 3, 50},         // the same clamp
                      FrameLengthCase{5.0, 16, 1, 16},         // a hitch
                      FrameLengthCase{0.03, 1, 2, 3},          // 0.03 + 0.03: the remainder makes a step
                      FrameLengthCase{1.0 / 60, 0, 60, 50}));  // one second at 60 frames per second

// Notes the clock as seen from a fixed update, a trigger callback and a fixed-step sequence.
class ClockReader : public Component {
 public:
  std::vector<double> fixedUpdate, trigger, sequence;
  int cooldownFires = 0;
  double nextFire = 0;
  void Start() override { StartSequence(ReadEachStep(this)); }
  // Each fixed step: a cooldown kept against the clock fires whenever one step has passed.
  void FixedUpdate() override {
    fixedUpdate.push_back(Time::time());
    if (Time::time() >= nextFire - 1e-9) {
      ++cooldownFires;
      nextFire = Time::time() + Time::fixedDeltaTime();
    }
  }
  void OnTriggerStay(Collider&) override { trigger.push_back(Time::time()); }
  static Sequence ReadEachStep(ClockReader* self) {
    for (;;) {
      co_await FixedStep();
      self->sequence.push_back(Time::time());
    }
  }
};

TEST_F(EngineTest, TheClockInsideAFixedStepIsTheFixedStepClock) {
  auto* g = GameObject::Create("reader");
  auto* reader = g->AddComponent<ClockReader>();
  g->AddComponent<SphereCollider>()->isTrigger = true;
  GameObject::Create("other")->AddComponent<SphereCollider>()->isTrigger = true;
  Engine::Frame(0.1);  // five steps in one frame
  const std::vector<double> expected{0.02, 0.04, 0.06, 0.08, 0.10};
  struct Case {
    const char* where;
    const std::vector<double>* seen;
    size_t skip;  // the first step sees the contact begin (enter), stays from the second on
  } cases[] = {{"fixed update", &reader->fixedUpdate, 0},
               {"fixed-step sequence", &reader->sequence, 0},
               {"trigger callback", &reader->trigger, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_EQ(c.seen->size(), expected.size() - c.skip);
    for (size_t i = 0; i < c.seen->size(); ++i) EXPECT_NEAR((*c.seen)[i], expected[i + c.skip], 1e-9);
  }
  EXPECT_EQ(reader->cooldownFires, 5) << "a one-step cooldown fires on every step";
  EXPECT_NEAR(Time::time(), 0.1, 1e-9) << "outside the steps the frame clock";
}

// The main-thread queue: work posted while it drains waits for the next drain, a task that drains
// the queue itself runs what was posted before it, and posts from other threads all arrive.
TEST_F(EngineTest, TheMainThreadQueueRunsEachTaskOnceInOrder) {
  MainThread::Post([] {
    Note("first");
    MainThread::Post([] { Note("posted by first"); });
  });
  MainThread::Post([] {
    Note("second");
    MainThread::Post([] { Note("posted by second"); });
    MainThread::Drain();  // runs what first posted (and what it posts itself)
  });
  MainThread::Post([] { Note("third"); });
  Engine::Frame(0.02);
  EXPECT_EQ(order,
            (std::vector<std::string>{"first", "second", "posted by first", "posted by second", "third"}));
  EXPECT_EQ(MainThread::Pending(), 0u);

  order.clear();
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([] {
      for (int i = 0; i < 100; ++i) MainThread::Post([] { Note("x"); });
    });
  for (auto& t : posters) t.join();
  Engine::Frame(0.02);
  EXPECT_EQ(order.size(), 400u);
}

// Quits from its Update (the back key), then keeps using itself.
class Quitter : public Component {
 public:
  void Update() override {
    Engine::Quit();
    name = gameObject()->name();  // still in memory until the end of the frame
    Note("after quit " + name);
  }
  void OnApplicationQuit() override { Note("quit"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::string name;
};

Sequence QuitsFromASequence(Component* self) {
  co_await NextFrame();
  Engine::Quit();
  Note(std::string("sequence after quit alive=") + (Ref<Component>(self) ? "1" : "0"));
  co_await NextFrame();
  Note("never");
}

TEST_F(EngineTest, QuitFromInsideAnUpdateRunsQuitThenDestroyStepsAndIsSafe) {
  auto* q = GameObject::Create("q")->AddComponent<Quitter>();
  Ref<Quitter> ref(q);
  Engine::Frame(0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"quit", "OnDisable", "OnDestroy", "after quit q"}));
  EXPECT_TRUE(Engine::isQuitting());
  EXPECT_FALSE(ref);
  Engine::Frame(0.02);  // a driver that runs one more frame finds nothing left
}

TEST_F(EngineTest, QuitFromInsideASequenceIsSafe) {
  auto* host = GameObject::Create("h")->AddComponent<FixedCounter>();
  host->StartSequence(QuitsFromASequence(host));
  Engine::RunFrames(3, 0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"sequence after quit alive=0"}));
}

}  // namespace
