#include "engine/presentation/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/engine/allocation_counter.h"

using namespace engine;

namespace {

using P = AnimatorControllerParameterType;
using C = AnimatorConditionMode;

std::vector<std::string>* gCalls = nullptr;

// A body's controller: idle and walk on a bool, a stun on a trigger from any state, a rise that sets
// "FinishedRising" at its end, and an overlay layer.
AnimatorControllerPtr BodyController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Body";
  c->parameters = {{"Walking", P::Bool}, {"Stun", P::Trigger},        {"IsTired", P::Float, 0.25f},
                   {"pose", P::Int, 2},  {"FinishedRising", P::Bool}, {"Overlay", P::Bool, 1}};
  AnimatorLayerDesc base;
  base.name = "Base Layer";
  base.defaultState = "Idle";
  AnimatorStateDesc rise{"Rise", 2.0f};
  rise.events.push_back(
      {1.0f, [](Animator& a, const AnimationEvent&) { a.SetBool("FinishedRising", true); }});
  AnimatorStateDesc walk{"Walk", 0.5f, true};
  walk.events.push_back({0.5f, "Step"});
  AnimatorStateDesc stunned{"Stunned", 1.0f};
  stunned.events.push_back({0.0f, "StunStart"});
  stunned.events.push_back({0.75f, "StunEnd"});
  base.states = {rise, {"Idle", 1.0f, true}, walk, stunned};
  base.transitions = {
      {"Idle", "Walk", {{C::If, "Walking"}}},
      {"Walk", "Idle", {{C::IfNot, "Walking"}}},
      {"Idle", "Walk", {{C::Greater, "IsTired", 0.9f}}},
      {"", "Stunned", {{C::If, "Stun"}}},
      {"Stunned", "Idle", {}, true, 1.0f},
  };
  AnimatorLayerDesc overlay;
  overlay.name = "Overlay";
  overlay.states = {{"Off", 1.0f, true}, {"Reveal", 0.5f}};
  overlay.transitions = {{"Off", "Reveal", {{C::If, "Overlay"}, {C::Equals, "pose", 3}}}};
  c->layers = {base, overlay};
  return c;
}

// Takes the events named "Step" and "StunStart"; lets "StunEnd" pass.
class Listener : public Component, public AnimationEventReceiver {
 public:
  bool OnAnimationEvent(const AnimationEvent& e) override {
    if (e.functionName == "StunEnd") return false;
    if (gCalls) gCalls->push_back(e.functionName);
    return true;
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    gCalls = &calls;
    body = GameObject::Create("Body");
    anim = body->AddComponent<Animator>();
    anim->setController(BodyController());
  }
  void TearDown() override {
    Engine::Reset();
    gCalls = nullptr;
  }
  GameObject* body = nullptr;
  Animator* anim = nullptr;
  std::vector<std::string> calls;
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndAreFoundByExactName) {
  EXPECT_EQ(anim->parameterCount(), 6);
  EXPECT_TRUE(anim->HasParameter("FinishedRising"));
  EXPECT_FALSE(anim->HasParameter("finishedRising"));
  EXPECT_FALSE(anim->HasParameter("GrabbedHuman"));
  EXPECT_FLOAT_EQ(anim->GetFloat("IsTired"), 0.25f);
  EXPECT_EQ(anim->GetInteger("pose"), 2);
  EXPECT_TRUE(anim->GetBool("Overlay"));
  EXPECT_FALSE(anim->GetBool("Walking"));
}

TEST_F(AnimatorTest, WritesByNameOrHashAndMisfitsAreIgnored) {
  anim->SetBool("Walking", true);
  EXPECT_TRUE(anim->GetBool(Animator::StringToHash("Walking")));
  anim->SetFloat(Animator::StringToHash("IsTired"), 0.5f);
  EXPECT_FLOAT_EQ(anim->GetFloat("IsTired"), 0.5f);
  anim->SetInteger("pose", 7);
  EXPECT_EQ(anim->GetInteger(Animator::StringToHash("pose")), 7);

  LogCapture log;
  anim->SetFloat("Walking", 3.0f);  // a bool
  anim->SetBool("IsTired", true);   // a float
  anim->SetTrigger("Missing");
  EXPECT_TRUE(anim->GetBool("Walking"));
  EXPECT_FLOAT_EQ(anim->GetFloat("IsTired"), 0.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("Animator.SetTrigger: no parameter 'Missing' on Body"));
  EXPECT_TRUE(log.Contains("Animator.SetFloat: parameter 'Walking' on Body is a bool"));
}

TEST_F(AnimatorTest, NoControllerMeansNoParametersAndNoStates) {
  auto* other = GameObject::Create("Bare")->AddComponent<Animator>();
  EXPECT_FALSE(other->HasParameter("Walking"));
  EXPECT_EQ(other->currentStateName(), "");
  EXPECT_EQ(other->GetCurrentAnimatorStateInfo(0).name, "");
  LogCapture log;
  other->SetBool("Walking", true);
  EXPECT_FALSE(other->GetBool("Walking"));
  Engine::RunFrames(3);  // nothing to advance, nothing breaks
}

TEST_F(AnimatorTest, StartsInTheDefaultStateAndAdvancesWithScaledTime) {
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_EQ(anim->currentStateName(1), "Off");  // no default named: the first state
  EXPECT_EQ(anim->layerCount(), 2);
  EXPECT_EQ(anim->GetLayerIndex("Overlay"), 1);
  EXPECT_EQ(anim->GetLayerIndex("Nope"), -1);

  Engine::Frame(0.25);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
  Time::setTimeScale(0.5f);
  Engine::Frame(0.25);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.375f);
  anim->speed = 2.0f;
  Engine::Frame(0.25);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.625f);
  Time::setTimeScale(0);
  Engine::Frame(0.25);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.625f);

  // An unscaled animator (a model shown in the paused menus) goes on.
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  anim->speed = 1.0f;
  Engine::Frame(0.25);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.875f);
  Engine::Frame(0.25);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.125f);  // a loop counts on past 1
  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
}

TEST_F(AnimatorTest, AnimatePhysicsAdvancesInFixedSteps) {
  anim->updateMode = AnimatorUpdateMode::AnimatePhysics;
  Engine::Frame(0.1);  // five fixed steps of 0.02
  EXPECT_NEAR(anim->normalizedTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, AModeSetLaterTakesTheFixedStepsInItsPlace) {
  // Made after the animator, so it runs after it in each fixed step: it sees the step's advance.
  struct Watch : Component {
    Animator* animator = nullptr;
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(animator->normalizedTime()); }
  };
  auto* watch = body->AddComponent<Watch>();
  watch->animator = anim;
  Engine::Frame(0.1);  // by the frame: 0.1 of the one-second idle loop, none of it in the fixed steps
  EXPECT_NEAR(anim->normalizedTime(), 0.1f, 1e-5f);
  EXPECT_EQ(watch->seen.size(), 5u);
  for (float t : watch->seen) EXPECT_NEAR(t, 0.0f, 1e-6f);
  const struct {
    std::vector<AnimatorUpdateMode> modes;  // set before the frame, in turn
    float time;                             // after a frame of one fixed step
    float seen;                             // what the watcher saw in that step
  } frames[] = {
      {{AnimatorUpdateMode::AnimatePhysics}, 0.12f, 0.12f},
      {{AnimatorUpdateMode::Normal, AnimatorUpdateMode::AnimatePhysics}, 0.14f, 0.14f},  // once a step
      {{AnimatorUpdateMode::Normal}, 0.16f, 0.14f},                                      // by the frame
      {{}, 0.18f, 0.16f},
      {{AnimatorUpdateMode::AnimatePhysics}, 0.20f, 0.20f},
  };
  for (const auto& f : frames) {
    for (AnimatorUpdateMode m : f.modes) anim->updateMode = m;
    watch->seen.clear();
    Engine::Frame(0.02);
    EXPECT_NEAR(anim->normalizedTime(), f.time, 1e-5f);
    ASSERT_EQ(watch->seen.size(), 1u);
    EXPECT_NEAR(watch->seen[0], f.seen, 1e-5f);
  }
}

TEST_F(AnimatorTest, TransitionsFollowTheParameters) {
  struct Step {
    std::function<void(Animator&)> write;
    const char* state;
  };
  const Step steps[] = {
      {[](Animator& a) { a.SetBool("Walking", true); }, "Walk"},
      {[](Animator&) {}, "Walk"},
      {[](Animator& a) { a.SetBool("Walking", false); }, "Idle"},
      {[](Animator& a) { a.SetFloat("IsTired", 0.9f); }, "Idle"},  // not greater
      {[](Animator& a) { a.SetFloat("IsTired", 0.95f); }, "Walk"},
  };
  for (const auto& s : steps) {
    s.write(*anim);
    Engine::Frame(0.05);
    EXPECT_EQ(anim->currentStateName(), s.state);
  }
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);  // a new state starts at its beginning
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionOnly) {
  // The overlay layer needs two conditions; no transition reads "Stun" there.
  anim->SetTrigger("Stun");
  EXPECT_TRUE(anim->GetBool("Stun"));
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Stunned");
  EXPECT_FALSE(anim->GetBool("Stun"));
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Stunned");  // an any-state transition does not restart its state

  anim->SetTrigger("Stun");
  anim->ResetTrigger("Stun");
  anim->Advance(0.1f);
  EXPECT_FALSE(anim->GetBool("Stun"));

  // Exit time: the stun ends after its length.
  anim->Advance(0.85f);
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AllConditionsMustHold) {
  anim->SetInteger("pose", 3);
  anim->SetBool("Overlay", false);
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(1), "Off");
  anim->SetBool("Overlay", true);
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(1), "Reveal");
  EXPECT_EQ(anim->currentStateName(0), "Idle");  // layers are independent
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndReportsTheChange) {
  std::vector<std::string> seen;
  anim->stateExited.Add(
      [&](int layer, const std::string& s) { seen.push_back("exit " + s + std::to_string(layer)); });
  anim->stateEntered.Add(
      [&](int layer, const std::string& s) { seen.push_back("enter " + s + std::to_string(layer)); });
  anim->Play("Walk", -1, 0.5f);
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
  anim->Play("Reveal");  // found on the overlay layer
  EXPECT_EQ(anim->currentStateName(1), "Reveal");
  EXPECT_EQ(seen, (std::vector<std::string>{"exit Idle0", "enter Walk0", "exit Off1", "enter Reveal1"}));

  LogCapture log;
  anim->Play("Reveal", 0);  // not on that layer
  anim->Play("Nowhere");
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("Animator.Play: no state 'Nowhere' on Body"));
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeEvenWithinOneLongStep) {
  anim->Play("Rise");
  anim->Advance(1.9f);
  EXPECT_FALSE(anim->GetBool("FinishedRising"));
  anim->Advance(0.1f);  // exactly at the end
  EXPECT_TRUE(anim->GetBool("FinishedRising"));
  anim->SetBool("FinishedRising", false);
  anim->Advance(1.0f);  // held at the end: not again
  EXPECT_FALSE(anim->GetBool("FinishedRising"));
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.5f);
}

TEST_F(AnimatorTest, EventsReachReceiversByNameAndLoopsRepeatThem) {
  body->AddComponent<Listener>();
  anim->Play("Stunned");
  LogCapture log;
  anim->Advance(0.0f);  // an event at 0 fires on the first step of its state
  EXPECT_EQ(calls, (std::vector<std::string>{"StunStart"}));
  anim->Advance(0.8f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimationEvent 'StunEnd' has no receiver on Body"));
  EXPECT_EQ(calls.size(), 1u);

  calls.clear();
  anim->Play("Walk");   // 0.5 s loop, "Step" at its middle
  anim->Advance(1.3f);  // 2.6 loops in one step
  EXPECT_EQ(calls, (std::vector<std::string>{"Step", "Step", "Step"}));
}

TEST_F(AnimatorTest, EventThatChangesTheAnimatorIsSafe) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayerDesc layer;
  AnimatorStateDesc a{"A", 1.0f};
  a.events.push_back({0.5f, [](Animator& an, const AnimationEvent&) { an.Play("B"); }});
  a.events.push_back({0.6f, [](Animator& an, const AnimationEvent&) {
                        an.setController(nullptr);  // drops the very state being advanced
                      }});
  layer.states = {a, {"B", 1.0f}};
  layer.transitions = {{"A", "B", {}, true, 0.5f}};
  c->layers = {layer};
  anim->setController(c);
  int entered = 0;
  anim->stateEntered.Add([&](int, const std::string&) { ++entered; });
  anim->Advance(0.7f);  // both events fire; the exit-time transition is not taken on top of Play
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(anim->layerCount(), 0);
  EXPECT_EQ(anim->currentStateName(), "");
}

// Switched off and on (deactivated, or disabled), an animator starts again from its default states
// with default parameters, as a pooled body must when it is reused (expected: "Idle" with defaults /
// observed before: the pose and the values it was put away with); unless it keeps its state. What
// is set while it is off is what it starts with.
TEST_F(AnimatorTest, SwitchedOffAndOnItStartsAgainFromItsDefaultsUnlessItKeepsItsState) {
  struct Case {
    const char* what;
    bool keepState;
    bool deactivate;  // else the component is disabled
  };
  for (const Case c : {Case{"deactivated", false, true}, Case{"disabled", false, false},
                       Case{"deactivated, keeping its state", true, true},
                       Case{"disabled, keeping its state", true, false}}) {
    SCOPED_TRACE(c.what);
    Engine::Reset();
    body = GameObject::Create("Body");
    anim = body->AddComponent<Animator>();
    anim->setController(BodyController());
    anim->keepStateOnDisable = c.keepState;
    Engine::Frame(0.05);  // Start ran
    anim->Play("Stunned", 0, 0.5f);
    anim->SetBool("FinishedRising", true);
    anim->SetFloat("IsTired", 0.5f);
    anim->SetTrigger("Stun");
    std::vector<std::string> entered;
    anim->stateEntered.Add([&](int, const std::string& s) { entered.push_back(s); });
    auto off = [&](bool on) { c.deactivate ? body->SetActive(on) : anim->setEnabled(on); };
    off(false);
    Engine::Frame(0.25);          // not advanced while off
    anim->SetInteger("pose", 7);  // set while off: kept either way
    off(true);
    EXPECT_EQ(anim->GetInteger("pose"), 7);
    EXPECT_TRUE(entered.empty());  // going back to the defaults raises nothing
    if (c.keepState) {
      EXPECT_EQ(anim->currentStateName(), "Stunned");
      EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
      EXPECT_TRUE(anim->GetBool("FinishedRising"));
      EXPECT_FLOAT_EQ(anim->GetFloat("IsTired"), 0.5f);
      EXPECT_TRUE(anim->GetBool("Stun"));
    } else {
      EXPECT_EQ(anim->currentStateName(), "Idle");
      EXPECT_EQ(anim->currentStateName(1), "Off");
      EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
      EXPECT_FALSE(anim->GetBool("FinishedRising"));
      EXPECT_FLOAT_EQ(anim->GetFloat("IsTired"), 0.25f);
      EXPECT_FALSE(anim->GetBool("Stun"));
      EXPECT_TRUE(anim->GetBool("Overlay"));
    }
  }
}

// Reads the animator's state in its late update; made before the animator.
class LateReader : public Component {
 public:
  Animator* anim = nullptr;
  std::string seen;
  float time = 0.0f;
  void LateUpdate() override {
    seen = anim ? anim->currentStateName() : "";
    time = anim ? anim->normalizedTime() : -1.0f;
  }
};

// Sets "Walking" in its update; made after the animator.
class LateWriter : public Component {
 public:
  Animator* anim = nullptr;
  void Update() override { anim->SetBool("Walking", true); }
};

// Every animator advances in one step after the frame's updates and before any late update: a late
// update made before the animator reads this frame's state (expected: "Walk" in the frame it was
// asked for / observed before: "Idle", a frame behind).
TEST_F(AnimatorTest, AnimatorsAdvanceAfterTheUpdatesAndBeforeEveryLateUpdate) {
  Engine::Reset();
  auto* reader = GameObject::Create("Reader")->AddComponent<LateReader>();
  body = GameObject::Create("Body");
  anim = body->AddComponent<Animator>();
  anim->setController(BodyController());
  reader->anim = anim;
  Engine::Frame(0.1);
  EXPECT_EQ(reader->seen, "Idle");
  EXPECT_FLOAT_EQ(reader->time, 0.1f);  // this frame's advance
  body->AddComponent<LateWriter>()->anim = anim;
  Engine::Frame(0.1);
  EXPECT_EQ(reader->seen, "Walk");
  EXPECT_EQ(anim->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, TransitionToAnUnknownStateIsReportedOnceAndNeverTaken) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Broken";
  c->parameters = {{"Go", P::Trigger}};
  AnimatorLayerDesc layer;
  layer.states = {{"A", 1.0f}};
  layer.transitions = {{"A", "Nowhere", {{C::If, "Go"}}}, {"A", "A", {}, false}};  // second: no condition
  c->layers = {layer};
  LogCapture log;
  anim->setController(c);
  EXPECT_TRUE(log.Contains("controller 'Broken' has a transition to unknown state 'Nowhere'"));
  anim->SetTrigger("Go");
  for (int i = 0; i < 5; ++i) anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(), "A");
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, CullingModeIsKept) {
  EXPECT_EQ(anim->cullingMode, AnimatorCullingMode::AlwaysAnimate);
  anim->cullingMode = AnimatorCullingMode::CullCompletely;
  Engine::Frame(0.25);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);  // headless nothing is culled
}

}  // namespace

namespace {

TEST_F(AnimatorTest, WritesTransitionsAndEventsAllocateNothing) {
  body->AddComponent<Listener>();
  const std::string walking = "Walking", tired = "IsTired";
  const int stun = Animator::StringToHash("Stun");
  anim->SetBool(walking, true);
  anim->Advance(0.02f);
  anim->Advance(0.6f);  // warm-up: "Step" delivered once
  calls.clear();
  calls.reserve(16);
  long allocations = 0;
  {
    test_support::CountAllocations count;
    anim->SetFloat(tired, 0.5f);
    anim->Advance(0.5f);  // the loop's next "Step"
    anim->SetBool(walking, false);
    anim->Advance(0.02f);  // back to idle
    anim->SetTrigger(stun);
    anim->Advance(0.02f);  // any-state stun
    anim->Advance(0.02f);  // its start event
    anim->Play("Rise");
    anim->Advance(2.5f);  // the rise's callback sets its flag
    allocations = count.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_TRUE(anim->GetBool("FinishedRising"));
  EXPECT_EQ(calls, (std::vector<std::string>{"Step", "StunStart"}));
}

}  // namespace

namespace {

// The search for a transition is skipped while nothing changed: a write of the same value, many
// quiet frames, then a change or an exit time reached must still be seen at once.
TEST_F(AnimatorTest, QuietFramesStillSeeTheNextChangeAndTheExitTime) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Go", P::Bool}, {"Late", P::Bool}};
  AnimatorLayerDesc layer;
  layer.states = {{"A", 1.0f, true}, {"B", 1.0f, true}, {"C", 1.0f}};
  layer.transitions = {{"A", "B", {{C::If, "Go"}}}, {"B", "C", {{C::If, "Late"}}, true, 0.5f}};
  c->layers = {layer};
  anim->setController(c);
  for (int i = 0; i < 10; ++i) {
    anim->SetBool("Go", false);  // the same value: no change
    anim->Advance(0.02f);
  }
  EXPECT_EQ(anim->currentStateName(), "A");
  anim->SetBool("Go", true);
  anim->Advance(0.02f);
  EXPECT_EQ(anim->currentStateName(), "B");
  anim->SetBool("Late", true);  // holds before the exit time: B stays until half way
  for (int i = 0; i < 12; ++i) anim->Advance(0.02f);
  EXPECT_EQ(anim->currentStateName(), "B");
  for (int i = 0; i < 14; ++i) anim->Advance(0.02f);
  EXPECT_EQ(anim->currentStateName(), "C");
}

}  // namespace

namespace {

// A transition with an exit time and a condition on a looping state: the condition comes true after
// this loop's exit point, so the state leaves at the next loop's (expected: at 1.5 / observed before:
// at once, at 0.7).
TEST_F(AnimatorTest, AnExitTimeOnALoopWaitsForTheNextLoopsExitPoint) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Go", P::Bool}};
  AnimatorLayerDesc layer;
  layer.states = {{"Loop", 1.0f, true}, {"Out", 1.0f}};
  layer.transitions = {{"Loop", "Out", {{C::If, "Go"}}, true, 0.5f}};
  c->layers = {layer};
  struct Case {
    float goAt;     // normalized time the condition comes true at
    float leaveAt;  // the exit point taken
  };
  for (const Case k : {Case{0.3f, 0.5f}, Case{0.7f, 1.5f}, Case{1.2f, 1.5f}, Case{1.8f, 2.5f}}) {
    SCOPED_TRACE(testing::Message() << "go at " << k.goAt);
    anim->setController(c);
    const int goFrame = static_cast<int>(std::lround(k.goAt / 0.1f));
    int leftAt = -1;
    for (int f = 1; f <= 40 && leftAt < 0; ++f) {
      if (f == goFrame + 1) anim->SetBool("Go", true);
      anim->Advance(0.1f);
      if (anim->currentStateName() == "Out") leftAt = f;
    }
    EXPECT_EQ(leftAt, static_cast<int>(std::lround(k.leaveAt / 0.1f)));
  }
}

// An exit time of 1.0, and an event at 1.0, are reached on the frame whose steps sum to the state's
// length (expected: frame 60 at 1/60 s / observed before: frame 61).
TEST_F(AnimatorTest, AnExitTimeOfOneIsReachedOnTheFrameThatEndsTheState) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayerDesc layer;
  AnimatorStateDesc once{"Once", 1.0f};
  int ends = 0;
  once.events.push_back({1.0f, [&ends](Animator&, const AnimationEvent&) { ++ends; }});
  layer.states = {once, {"Next", 1.0f, true}};
  layer.transitions = {{"Once", "Next", {}, true, 1.0f}};
  c->layers = {layer};
  for (float length : {1.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(testing::Message() << "length " << length);
    auto d = std::make_shared<AnimatorController>(*c);
    d->layers[0].states[0].length = length;
    anim->setController(d);
    ends = 0;
    const int frames = static_cast<int>(std::lround(length * 60));
    for (int f = 1; f < frames; ++f) Engine::Frame(1.0 / 60);
    EXPECT_EQ(anim->currentStateName(), "Once");
    EXPECT_EQ(ends, 0);
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(anim->currentStateName(), "Next");
    EXPECT_EQ(ends, 1);
  }
}

}  // namespace

// Each state advances at its own length and speed, whichever way it was entered: the default state,
// a transition, a jump, a rewind when switched off and on, another controller.
TEST_F(AnimatorTest, EveryStateAdvancesAtItsOwnPaceHoweverItWasEntered) {
  auto tenFrames = [&] {
    const float before = anim->normalizedTime();
    for (int i = 0; i < 10; ++i) Engine::Frame(1.0 / 60);
    return anim->normalizedTime() - before;
  };
  constexpr float kTenFrames = 10.0f / 60.0f;
  EXPECT_NEAR(tenFrames(), kTenFrames / 1.0f, 1e-4f);  // Idle: 1 s
  anim->SetBool("Walking", true);
  Engine::Frame(1.0 / 60);
  ASSERT_EQ(anim->currentStateName(), "Walk");
  EXPECT_NEAR(tenFrames(), kTenFrames / 0.5f, 1e-4f);  // by its transition: 0.5 s
  anim->Play("Rise");
  EXPECT_NEAR(tenFrames(), kTenFrames / 2.0f, 1e-4f);  // by a jump: 2 s
  body->SetActive(false);
  body->SetActive(true);
  ASSERT_EQ(anim->currentStateName(), "Idle");
  EXPECT_NEAR(tenFrames(), kTenFrames / 1.0f, 1e-4f);  // rewound
  auto fast = std::make_shared<AnimatorController>();
  AnimatorLayerDesc layer;
  AnimatorStateDesc spin{"Spin", 0.25f, true};
  spin.speed = 2.0f;
  layer.states = {spin};
  fast->layers = {layer};
  anim->setController(fast);
  EXPECT_NEAR(tenFrames(), kTenFrames * 2.0f / 0.25f, 1e-4f);  // another controller's state
  anim->speed = 0.5f;
  EXPECT_NEAR(tenFrames(), kTenFrames * 0.5f * 2.0f / 0.25f, 1e-4f);
}
