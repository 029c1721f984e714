// The shared camera view: the same numbers as the camera's own projection, to the bit, for every lens,
// pose and point, and the pose taken again as soon as the camera moves within a frame.
#include "line/camera/camera_view.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/engine.h"
#include "engine/services/random.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using engine::Vector3;

bool SameBits(const Vector3& a, const Vector3& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class CameraViewTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CameraView::Forget();
    auto* rig = engine::GameObject::Create("Rig");
    rig->transform().setPosition({12, 20, -8});
    auto* obj = engine::GameObject::Create("Camera", rig);
    obj->setTag("MainCamera");
    cam = obj->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    CameraView::Forget();
    EngineTest::TearDown();
  }
  // Every point of a spread, in front of, beside and behind the camera (on its plane too), projects
  // as the camera projects it.
  void ExpectSameAsCamera(const char* what) {
    SCOPED_TRACE(what);
    const CameraView& view = CameraView::Of(*cam);
    const Vector3 at = cam->worldPosition();
    for (int i = 0; i < 400; ++i) {
      const Vector3 p =
          i == 0 ? at
                 : at + Vector3{engine::Random::Range(-60.0f, 60.0f), engine::Random::Range(-60.0f, 60.0f),
                                engine::Random::Range(-60.0f, 60.0f)};
      ASSERT_TRUE(SameBits(view.Viewport(p), cam->WorldToViewportPoint(p))) << i;
      ASSERT_TRUE(SameBits(view.Screen(p), cam->WorldToScreenPoint(p))) << i;
    }
    EXPECT_EQ(view.screenWidth(), static_cast<float>(engine::Screen::width()));
    EXPECT_EQ(view.screenHeight(), static_cast<float>(engine::Screen::height()));
  }
  engine::Camera* cam = nullptr;
};

TEST_F(CameraViewTest, ProjectsAsTheCameraForEveryLensAndPose) {
  engine::Random::InitState(3);
  struct Lens {
    const char* name;
    bool ortho;
    float fov, size;
    engine::Rect rect;
    int width, height;
  };
  const Lens lenses[] = {
      {"portrait, 60 degrees", false, 60, 5, {0, 0, 1, 1}, 1080, 1920},
      {"landscape, narrow", false, 22.5f, 5, {0, 0, 1, 1}, 1920, 1080},
      {"a part of the screen", false, 75, 5, {0.25f, 0.1f, 0.5f, 0.6f}, 1080, 1920},
      {"fov out of range", false, 300, 5, {0, 0, 1, 1}, 640, 480},
      {"orthographic", true, 60, 7.5f, {0, 0, 1, 1}, 1024, 1024},
      {"orthographic, no size", true, 60, 0, {0, 0, 1, 1}, 1024, 768},
  };
  for (const Lens& l : lenses) {
    cam->orthographic = l.ortho;
    cam->fieldOfView = l.fov;
    cam->orthographicSize = l.size;
    cam->rect = l.rect;
    engine::Screen::SetResolution(l.width, l.height);
    for (const Vector3 euler : {Vector3{60, 0, 0}, Vector3{35, 20, 5}, Vector3{0, 180, 0}}) {
      cam->transform().setLocalEulerAngles(euler);
      engine::Engine::RunFrames(1);  // a new frame: the lens is read again
      ExpectSameAsCamera(l.name);
    }
  }
}

TEST_F(CameraViewTest, TakesThePoseAgainWhenTheCameraOrItsParentMovesWithinAFrame) {
  engine::Random::InitState(4);
  cam->transform().setLocalEulerAngles({60, 0, 0});
  ExpectSameAsCamera("first look");
  cam->transform().setLocalPosition({0, 0, 3});
  ExpectSameAsCamera("the camera moved");
  cam->gameObject()->parent()->transform().setPosition({-4, 18, 2});
  ExpectSameAsCamera("its rig moved");
  cam->transform().setLocalEulerAngles({50, 10, 0});
  ExpectSameAsCamera("the camera turned");
}

TEST_F(CameraViewTest, EachCameraHasItsOwnView) {
  engine::Random::InitState(5);
  auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
  other->fieldOfView = 30;
  other->transform().setPosition({100, 5, 100});
  const Vector3 p{101, 5, 110};
  EXPECT_TRUE(SameBits(CameraView::Of(*other).Viewport(p), other->WorldToViewportPoint(p)));
  EXPECT_TRUE(SameBits(CameraView::Of(*cam).Viewport(p), cam->WorldToViewportPoint(p)));
  EXPECT_TRUE(SameBits(CameraView::Of(*other).Viewport(p), other->WorldToViewportPoint(p)));
  // A camera destroyed and another made in its place is a different camera.
  engine::Object::DestroyImmediate(other->gameObject());
  auto* again = engine::GameObject::Create("Again")->AddComponent<engine::Camera>();
  again->orthographic = true;
  EXPECT_TRUE(SameBits(CameraView::Of(*again).Viewport(p), again->WorldToViewportPoint(p)));
}

}  // namespace
}  // namespace shamble
