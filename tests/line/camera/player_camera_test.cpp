// The player's camera during a run: the pull-back between acts, the shake and the death zoom, with
// the numbers of their examples, and the shake that a game over cuts short.
#include <cmath>

#include "line/camera/camera_moves.h"
#include "tests/line/control/player_test_support.h"

namespace shamble::player_test {
namespace {

using engine::Vector3;

class PlayerCamera : public PlayerTest {
 protected:
  static void Frames(int n) { engine::Engine::RunFrames(n, 1.0 / 60.0); }
  float CamOffset() const {
    const Vector3 p = cam->transform().localPosition();
    return std::hypot(p.x, p.y);
  }
};

TEST_F(PlayerCamera, APullBackOfTenUnitsTakesHalfASecondAlongTheView) {
  StartRun();
  line->StopMoving();
  const Vector3 from = rig->transform().position();
  const Vector3 back = -rig->transform().forward();
  c->IncreaseDist(10);
  engine::Engine::RunFrames(5, 0.05);
  EXPECT_NEAR(Vector3::Distance(rig->transform().position(), from), 5, 1e-3f);
  EXPECT_NEAR(c->CameraDistanceLeft(), 5, 1e-3f);
  c->IncreaseDist(2);  // added to what is left
  engine::Engine::RunFrames(7, 0.05);
  EXPECT_NEAR(c->CameraDistanceLeft(), 0, 1e-3f);
  const Vector3 moved = rig->transform().position() - from;
  EXPECT_NEAR(moved.magnitude(), 12, 1e-3f);
  EXPECT_NEAR(Vector3::Dot(moved.normalized(), back), 1, 1e-4f);
}

TEST_F(PlayerCamera, ThePullBackRunsOnScaledTime) {
  StartRun();
  line->StopMoving();
  const Vector3 from = rig->transform().position();
  engine::Time::setTimeScale(0.5f);
  c->IncreaseDist(10);
  engine::Engine::RunFrames(10, 0.05);
  EXPECT_NEAR(Vector3::Distance(rig->transform().position(), from), 5, 1e-3f);
  engine::Time::setTimeScale(1);
}

TEST_F(PlayerCamera, TheDeathZoomSlidesTheRigTowardTheHeadByItsSlantDistanceInASecond) {
  StartRun();
  line->StopMoving();
  const Vector3 from = rig->transform().position();
  ASSERT_NEAR(from.y, 30, 1e-4f);
  c->ResetCameraParentAndZoom(0.5f);
  EXPECT_EQ(rig->parent(), c->gameObject());
  Frames(29);
  EXPECT_EQ(rig->transform().position(), from);  // the delay
  Frames(31);                                    // half a second of the slide: half the way
  EXPECT_NEAR(Vector3::Distance(rig->transform().position(), from), 6.35f / 2, 0.2f);
  Frames(40);
  const Vector3 to = rig->transform().position();
  EXPECT_NEAR(Vector3::Distance(to, from), 6.35f, 0.12f);
  EXPECT_GE(to.y, CameraMoves::kZoomHeight);
  EXPECT_NEAR(Vector3::Dot((to - from).normalized(), rig->transform().forward()), 1, 1e-4f);
}

TEST_F(PlayerCamera, TwoBombsInQuickSuccessionShakeTheCameraOnceForASecond) {
  StartRun();
  c->TryShakeCam();
  EXPECT_TRUE(c->CameraShaking());
  float firstHalf = 0, late = 0;
  for (int i = 0; i < 12; ++i) {  // 0.2 s
    Frames(1);
    firstHalf = std::max(firstHalf, CamOffset());
  }
  c->TryShakeCam();  // the second bomb: no second shake
  Frames(30);        // 0.7 s
  EXPECT_TRUE(c->CameraShaking());
  Frames(12);  // 0.9 s: the radius is down to a tenth
  late = CamOffset();
  EXPECT_LE(firstHalf, CameraMoves::kShakeRadius + 1e-6f);
  EXPECT_GT(firstHalf, 0);
  EXPECT_LE(late, CameraMoves::kShakeRadius * 0.12f);
  Frames(8);
  EXPECT_FALSE(c->CameraShaking());
  EXPECT_EQ(cam->transform().localPosition(), Vector3{});
}

TEST_F(PlayerCamera, TheShakeWaitsWhileTheGameIsFrozenAndNeedsALivingHead) {
  StartRun();
  engine::Time::setTimeScale(0);
  c->TryShakeCam();
  Frames(120);
  EXPECT_TRUE(c->CameraShaking());
  engine::Time::setTimeScale(1);
  Frames(70);
  EXPECT_FALSE(c->CameraShaking());
  Head()->gameObject()->SetActive(false);
  c->TryShakeCam();
  EXPECT_FALSE(c->CameraShaking());
}

TEST_F(PlayerCamera, AShakeCutShortByTheGameOverStaysFlaggedUntilTheRestartButLeavesTheCameraCentred) {
  StartRun();
  c->TryShakeCam();  // a bomb lands; the head is still alive
  ASSERT_TRUE(c->CameraShaking());
  Frames(6);
  line->GameOver(true);
  Frames(24);  // 0.4 s into the death: still shaking, the run not ended yet
  ASSERT_TRUE(c->CameraShaking());
  ASSERT_TRUE(Named("GameManagerGameOver").empty());
  Frames(10);  // the run ends while it shakes
  ASSERT_FALSE(Named("GameManagerGameOver").empty());
  EXPECT_TRUE(c->CameraShaking());
  EXPECT_EQ(cam->transform().localPosition(), Vector3{});
  Frames(70);  // the cut-off shake moves the camera no more
  EXPECT_EQ(cam->transform().localPosition(), Vector3{});
  c->DoRevive(true);
  c->TryShakeCam();  // the flag still stands: no new shake on the revived line
  Frames(6);
  EXPECT_EQ(cam->transform().localPosition(), Vector3{});
  c->Restart();
  EXPECT_FALSE(c->CameraShaking());
}

}  // namespace
}  // namespace shamble::player_test
