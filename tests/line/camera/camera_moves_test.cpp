// The camera rig's moves: the death zoom's slant distance, the pull-back step and the shake's damping.
#include "line/camera/camera_moves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/services/random.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using engine::Vector3;

class CameraMovesTest : public engine::test_support::EngineTest {
 protected:
  // Each call creates a new object and points `rig` at it, so a test that calls this in a loop
  // measures a fresh rig every time.
  engine::Transform& Rig(float height, float pitch) {
    rig = engine::GameObject::Create("Rig");
    rig->transform().setPosition({10, height, 5});
    rig->transform().setEulerAngles({pitch, 0, 0});
    return rig->transform();
  }
  engine::GameObject* rig = nullptr;
};

TEST_F(CameraMovesTest, TheDeathZoomSlidesAlongTheViewDownToItsHeight) {
  struct Case {
    float height, pitch, slide;
  };
  // Only a rig above the zoom height and pitched downward has a way to slide. From 30 the drop is
  // 5.5, so at 60 degrees the slant is 5.5 / sin 60 = 6.35, while at 90 it is the drop itself.
  for (Case k : {Case{30, 60, 5.5f / std::sin(60.0f * engine::Mathf::Deg2Rad)}, Case{30, 90, 5.5f},
                 Case{24.5f, 60, 0}, Case{20, 60, 0}, Case{30, 0, 0}, Case{30, -20, 0}}) {
    SCOPED_TRACE(k.pitch);
    EXPECT_NEAR(CameraMoves::ZoomDistance(Rig(k.height, k.pitch)), k.slide, 1e-4f);
  }
  EXPECT_NEAR(CameraMoves::ZoomDistance(Rig(30, 60)), 6.35f, 0.01f);
}

TEST_F(CameraMovesTest, AZoomStepStopsRatherThanGoBelowTheHeight) {
  engine::Transform& t = Rig(30, 60);
  float dist = CameraMoves::ZoomDistance(t);
  // Covering the whole distance in one second makes each 0.1 s step a tenth of it, hence at most
  // ten moving frames.
  const float speed = dist;
  int frames = 0;
  while (CameraMoves::ZoomStep(t, dist, speed, 0.1f)) ++frames;
  EXPECT_LE(frames, 10);
  EXPECT_GE(t.position().y, CameraMoves::kZoomHeight - 1e-3f);
  // One step lowers the rig by about 0.55, so stopping a step early still falls within 0.6.
  EXPECT_NEAR(t.position().y, CameraMoves::kZoomHeight, 0.6f);
  float none = 0;
  EXPECT_FALSE(CameraMoves::ZoomStep(t, none, 1, 0.1f));
}

TEST_F(CameraMovesTest, ThePullBackBacksAwayAtTwentyUnitsASecond) {
  engine::Transform& t = Rig(30, 60);
  const Vector3 from = t.position();
  float left = CameraMoves::PullBackStep(t, 10, 0.25f);
  EXPECT_NEAR(left, 5, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(t.position(), from), 5, 1e-4f);
  // Backwards along the view: up and toward -z for a rig looking down and ahead.
  EXPECT_GT(t.position().y, from.y);
  EXPECT_LT(t.position().z, from.z);
  // A full second would cover 20 units, but only the 5 left are moved.
  left = CameraMoves::PullBackStep(t, left, 1.0f);
  EXPECT_EQ(left, 0);
  EXPECT_NEAR(Vector3::Distance(t.position(), from), 10, 1e-3f);
}

TEST_F(CameraMovesTest, TheShakeIsFullForHalfItsTimeThenFades) {
  EXPECT_EQ(CameraMoves::ShakeDamp(0.2f, 1, 1), 1);
  EXPECT_FLOAT_EQ(CameraMoves::ShakeDamp(0.5f, 1, 1), 0.5f);
  // In the second half the factor is the share of time remaining: 0.75 s of 1 s leaves 0.25.
  EXPECT_FLOAT_EQ(CameraMoves::ShakeDamp(0.75f, 1, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(CameraMoves::ShakeDamp(1, 1, 0.1f), 0);
  engine::Random::InitState(3);
  for (int i = 0; i < 200; ++i) {
    Vector3 o = CameraMoves::ShakeOffset(0.5f, -2);
    // The damping scales the sideways radius only; z comes back as passed in.
    EXPECT_LE(std::hypot(o.x, o.y), 0.15f + 1e-6f);
    EXPECT_EQ(o.z, -2);
  }
}

}  // namespace
}  // namespace shamble
