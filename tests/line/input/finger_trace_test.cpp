/*
 * Plays touches and mouse input frame by frame against a FingerTrace and checks the trail object
 * it creates: its position, its colour and when it is destroyed. A Swipe in the same scene reads
 * the same input, and its verdict on the gesture shows as the trail's colour. Input is queued
 * before a frame and its effect read after it, so the order of calls around Engine::Frame matters.
 */
#include "line/input/finger_trace.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/particles.h"
#include "line/input/swipe.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using engine::Engine;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};
const engine::Color kWhite{1, 1, 1, 1};

class FingerTraceTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The trail starts white, so a green or blue one can only have been recoloured after its
    // creation.
    engine::Templates::Register("Trail", [](engine::GameObject& root) {
      root.AddComponent<engine::ParticleSystem>()->startColor = kWhite;
    });
    auto* camObj = engine::GameObject::Create("Debug camera");
    camera = camObj->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Ten units up and pitched 90 degrees, the camera looks straight down: moving across the
    // screen changes x and z, not height.
    camObj->transform().setPosition({0, 10, 0});
    camObj->transform().setEulerAngles({90, 0, 0});
    trace = engine::GameObject::Create("Finger trace")->AddComponent<FingerTrace>();
    trace->tracerTemplate = "Trail";
    trace->debugCamera = camera;
    swipe = engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
  }
  engine::Color TrailColour() const {
    return trace->Tracer()->GetComponent<engine::ParticleSystem>()->startColor;
  }
  // Expected positions come from the camera's own conversion at depth 0; the exact comparisons
  // hold only while the trace converts the same way.
  Vector3 WorldAt(Vector2 screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 0}); }

  engine::Camera* camera = nullptr;
  FingerTrace* trace = nullptr;
  Swipe* swipe = nullptr;
};

TEST_F(FingerTraceTest, ATrailFollowsTheFingerTurnsGreenOnASwipeAndLingersOneSecond) {
  Input::TouchDown(0, {540, 960});
  Engine::Frame(kFrame);
  engine::GameObject* trail = trace->Tracer();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->parent(), trace->gameObject());
  EXPECT_EQ(trail->transform().position(), WorldAt({540, 960}));
  EXPECT_EQ(TrailColour(), kWhite);

  Input::TouchMove(0, {580, 960});
  Engine::Frame(kFrame);
  EXPECT_EQ(trail->transform().position(), WorldAt({580, 960}));
  EXPECT_EQ(TrailColour(), kWhite);  // 40 px: no swipe yet

  // Now 100 px from where the finger went down, which is enough for a swipe.
  Input::TouchMove(0, {640, 960});
  Engine::Frame(kFrame);
  EXPECT_EQ(TrailColour(), kGreen);

  Input::TouchUp(0);
  Engine::Frame(kFrame);
  // The Ref turns false once the object is destroyed, where the raw pointer would dangle.
  engine::Ref<engine::GameObject> kept(trail);
  // With the release frame this makes 56 frames, about 0.93 s; the ten after it bring the total to
  // 1.1 s, past the one-second limit.
  Engine::RunFrames(55, kFrame);
  EXPECT_TRUE(kept) << "the trail lingers for a second";
  Engine::RunFrames(10, kFrame);
  EXPECT_FALSE(kept);
  EXPECT_EQ(trace->Tracer(), nullptr);
}

TEST_F(FingerTraceTest, ATapTurnsTheLingeringTrailBlue) {
  // The tracer finds the player's reader while a finger is held; a first touch does that.
  Input::TouchDown(0, {100, 100});
  // Holds the finger for about 0.67 s. The assertion below makes sure no tap is pending when the
  // second touch starts.
  Engine::RunFrames(40, kFrame);
  Input::TouchUp(0);
  Engine::RunFrames(2, kFrame);
  ASSERT_FALSE(swipe->Tap());

  Input::TouchDown(0, {100, 100});
  Engine::Frame(kFrame);
  Input::TouchUp(0);
  Engine::Frame(kFrame);
  ASSERT_TRUE(swipe->Tap());
  ASSERT_NE(trace->Tracer(), nullptr);
  EXPECT_EQ(TrailColour(), kBlue);
}

TEST_F(FingerTraceTest, TheMouseDrawsTooAndAReleaseWithoutATrailDoesNothing) {
  trace->tracerTemplate.clear();  // no trail to make
  Input::MouseDown({10, 10});
  Engine::Frame(kFrame);
  EXPECT_EQ(trace->Tracer(), nullptr);
  Input::MouseUp({10, 10});
  Engine::Frame(kFrame);
  EXPECT_EQ(trace->Tracer(), nullptr);

  trace->tracerTemplate = "Trail";
  Input::MouseDown({20, 30});
  Engine::Frame(kFrame);
  ASSERT_NE(trace->Tracer(), nullptr);
  EXPECT_EQ(trace->Tracer()->transform().position(), WorldAt({20, 30}));
}

TEST_F(FingerTraceTest, WithoutACameraItWarnsOnceAndDrawsNothing) {
  trace->debugCamera = nullptr;
  engine::LogCapture log;
  // Two complete gestures, so a warning given per touch or per frame would push the count above
  // one.
  for (int i = 0; i < 2; ++i) {
    Input::TouchDown(0, {10, 10});
    Engine::Frame(kFrame);
    Input::TouchMove(0, {200, 10});
    Engine::Frame(kFrame);
    Input::TouchUp(0);
    Engine::Frame(kFrame);
    Engine::Frame(kFrame);
  }
  EXPECT_EQ(trace->Tracer(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(FingerTraceTest, ATrailWhoseReleaseWentUnseenIsStillRemoved) {
  Input::TouchDown(0, {10, 10});
  Engine::Frame(kFrame);
  engine::Ref<engine::GameObject> first(trace->Tracer());
  ASSERT_TRUE(first);
  trace->setEnabled(false);  // the release happens while the tracer is off
  Input::TouchUp(0);
  Engine::RunFrames(2, kFrame);
  trace->setEnabled(true);
  Input::TouchDown(0, {50, 50});
  Engine::Frame(kFrame);
  EXPECT_NE(trace->Tracer(), first.get());
  // 66 frames, or 1.1 s, after the new touch began, the old trail must be gone although the new
  // finger is still down.
  Engine::RunFrames(65, kFrame);
  EXPECT_FALSE(first);
}

TEST_F(FingerTraceTest, InputDataReadsTouchesByIndex) {
  // Holds an index, not a snapshot: the same const object gives new answers as frames pass, and
  // all false while no such touch exists.
  const FingerTrace::InputData second(1);
  EXPECT_FALSE(second.Down() || second.Up() || second.Continued());
  Input::TouchDown(0, {1, 1});
  Input::TouchDown(1, {70, 80});
  Engine::Frame(kFrame);
  EXPECT_TRUE(second.Down());
  EXPECT_TRUE(second.Continued());
  EXPECT_EQ(second.Position(), Vector3(70, 80, 0));
  // A cancelled touch reads as Up, just like a lifted finger.
  Input::TouchCancel(1);
  Engine::Frame(kFrame);
  EXPECT_TRUE(second.Up());
  Engine::Frame(kFrame);
  EXPECT_FALSE(second.Continued());
  // Touch 0 is still held, so the end of touch 1 leaves its index and position unchanged.
  EXPECT_EQ(FingerTrace::InputData(0).Position(), Vector3(1, 1, 0));
}

}  // namespace
}  // namespace shamble
