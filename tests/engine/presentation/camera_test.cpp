/*
 * Projects points between world, viewport and screen space and compares the results with values
 * worked out by hand or taken from a second camera. A test places a camera through Make, changes
 * its pose or settings, and projects again at once, mostly without running a frame. The z of a
 * projected point is its depth along the view in world units, which is what lets a screen point be
 * turned back into a world point. Screen size is static state shared by the cameras, and viewport
 * and screen origins lie at the bottom left. Later tests cover rays, the choice of main camera and
 * parenting.
 */
#include "engine/presentation/camera.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/presentation/texture.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

class CameraTest : public engine::test_support::EngineTest {
 protected:
  // Tag and pose are in place before the camera component is added. Angles are in degrees, so {90,
  // 0, 0} looks straight down.
  static Camera* Make(const Vector3& pos, const Vector3& euler, const char* tag = "Untagged") {
    auto* g = GameObject::Create("Camera");
    g->setTag(tag);
    g->transform().setPosition(pos);
    g->transform().setEulerAngles(euler);
    return g->AddComponent<Camera>();
  }
};

// The tolerance applies to each component, to pixels and world units alike. A failure is reported
// at the lines in here, so tests that loop over cases add a trace to tell which case broke.
void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(CameraTest, ScreenIsPortraitUntilSetAndAgainAfterReset) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  // A height of 0 is raised to 1, so the aspect never divides by zero.
  Screen::SetResolution(800, 0);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 1);
  Engine::Reset();
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
}

// The projection follows the camera however it moves: itself, a parent, a new parent.
TEST_F(CameraTest, ProjectionFollowsMovesThroughTheHierarchy) {
  Camera* cam = Make({0, 0, -10}, {0, 0, 0});
  auto* rig = GameObject::Create("Rig");
  auto* other = GameObject::Create("Other");
  other->transform().setPosition({0, 0, 4});
  const Vector3 point{1, 2, 3};
  // Works out the depth from the transform alone, without the camera's projection: the point is
  // turned into the camera's axes and its z is taken. At the start this gives 3 - (-10) = 13.
  auto expected = [&] {
    const Transform& t = cam->transform();
    Vector3 local = t.rotation().inverse() * (point - t.position());
    return local.z;
  };
  // The moves add up, each starting from the pose the last one left. The empty first move checks
  // the starting pose; the second takes the camera to z -12, so the depth goes from 13 to 15. The
  // later ones move the camera only through its parents.
  const std::function<void()> moves[] = {
      [] {},
      [&] {
        cam->transform().setPosition({0, 1, -12});
      },
      [&] { cam->gameObject()->SetParent(rig); },
      [&] {
        rig->transform().setPosition({3, 0, 0});
      },
      [&] { rig->transform().setRotation(Quaternion::Euler(0, 40, 0)); },
      [&] { cam->gameObject()->SetParent(other, false); },
  };
  for (const auto& move : moves) {
    move();
    EXPECT_NEAR(cam->WorldToViewportPoint(point).z, expected(), 1e-4f);
    // Asked again with nothing moved, so a view kept from the first call must give the same answer
    // as a newly built one.
    EXPECT_NEAR(cam->WorldToViewportPoint(point).z, expected(), 1e-4f);
    const Vector3 p = cam->transform().position();
    const Vector3 f = cam->transform().forward();
    // Compared with == and not within a tolerance: the camera's world pose must be the transform's
    // own values, not a second calculation that rounds differently.
    const Vector3 kept = cam->worldPosition(), keptForward = cam->worldRotation() * Vector3::forward();
    EXPECT_TRUE(kept.x == p.x && kept.y == p.y && kept.z == p.z) << "exactly the transform's";
    EXPECT_TRUE(keptForward.x == f.x && keptForward.y == f.y && keptForward.z == f.z);
  }
}

TEST_F(CameraTest, PerspectiveProjectsKnownPoints) {
  Screen::SetResolution(1000, 1000);
  Camera* cam = Make({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90;  // at depth 10 the view spans -10..10 both ways
  struct Case {
    Vector3 world, screen;
  };
  // At 90 degrees the half extent equals the depth, so a coordinate lands at 500 + 500 × offset /
  // depth. Both 5 at depth 10 and 10 at depth 20 give 750, which shows the perspective divide.
  const Case cases[] = {
      {{0, 0, 10}, {500, 500, 10}},    // centre
      {{10, 0, 10}, {1000, 500, 10}},  // right edge
      {{-10, -10, 10}, {0, 0, 10}},    // bottom left is the origin
      {{0, 5, 10}, {500, 750, 10}},    // up is up
      {{0, 10, 20}, {500, 750, 20}},   // farther away, closer to the centre
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
  }
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind the camera
  // The depth is 0 here, so a plain divide has no finite result; the test asks only that x is
  // still a number.
  Vector3 onPlane = cam->WorldToScreenPoint({1, 0, 0});    // in the camera's plane: far out, no NaN
  EXPECT_FALSE(std::isnan(onPlane.x));
}

TEST_F(CameraTest, AspectFollowsThePortraitScreen) {
  Camera* cam = Make({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90;
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
  // Half width at depth 10 is 10 × 1080 / 1920 = 5.625.
  ExpectNear(cam->WorldToScreenPoint({5.625f, 0, 10}), {1080, 960, 10});
  // A set aspect replaces the screen's until ResetAspect. The half width at depth 10 becomes 10,
  // so x = 5 lies halfway to the right edge: 540 + 270 = 810.
  cam->setAspect(1.0f);
  ExpectNear(cam->WorldToScreenPoint({5.0f, 0, 10}), {810, 960, 10});
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, TopDownOrthographicCamera) {
  // Looking straight down from 20 units up: world +x is screen right, world +z is screen up.
  Camera* cam = Make({0, 20, 0}, {90, 0, 0});
  cam->orthographic = true;
  // The size is half the visible height, so z = 5 is halfway up: 960 + 480 = 1440. Half the width
  // is 10 × 1080 / 1920 = 5.625, so x = 2.8125 lands at 540 + 270 = 810.
  cam->orthographicSize = 10;
  ExpectNear(cam->transform().forward(), {0, -1, 0});
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 20});
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {540, 1440, 20});
  ExpectNear(cam->WorldToScreenPoint({2.8125f, 0, 0}), {810, 960, 20});
  ExpectNear(cam->WorldToScreenPoint({0, 10, 5}), {540, 1440, 10});  // depth only changes z
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
  struct Case {
    bool ortho;
    Vector3 pos, euler, world;
  };
  // The points all lie in front of their cameras. Both modes get a turn about the vertical axis as
  // well as a tilt, so a swapped axis or a wrong order of rotations would show.
  const Case cases[] = {
      {false, {3, 24.5f, -8}, {60, 0, 0}, {1, 0, 2}},
      {false, {-2, 5, 1}, {10, 45, 0}, {4, 1, 9}},
      {true, {0, 20, 0}, {90, 30, 0}, {-3, 0, 4}},
      {true, {5, 5, 5}, {0, 180, 0}, {2, 3, -4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ortho ? "orthographic" : "perspective");
    Camera* cam = Make(c.pos, c.euler);
    cam->orthographic = c.ortho;
    Vector3 s = cam->WorldToScreenPoint(c.world);
    // The screen point goes back in unchanged because its z holds the depth; x and y alone would
    // fix only a line through the scene. In the first case that depth is about 26.2.
    ExpectNear(cam->ScreenToWorldPoint(s), c.world);
    Vector3 v = cam->WorldToViewportPoint(c.world);
    ExpectNear(cam->ViewportToScreenPoint(v), s);
    ExpectNear(cam->ScreenToViewportPoint(s), v);
  }
}

TEST_F(CameraTest, ViewportRectPlacesTheImage) {
  Camera* cam = Make({0, 0, 0}, {0, 0, 0});
  cam->rect = Rect{0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the screen
  EXPECT_EQ(cam->pixelWidth(), 540);
  EXPECT_EQ(cam->pixelHeight(), 1920);
  // The view's centre falls in the middle of the right half: 540 + 270 = 810. Viewport coordinates
  // are relative to the rectangle, so there the same point stays at 0.5.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {810, 960, 10});
  ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
  // The rectangle would reach from 0.8 to 1.8 across and from -1 to 2 upwards. Cut to 0..1, it
  // leaves 0.2 × 1080 = 216 pixels of width and the full height.
  cam->rect = Rect{0.8f, -1.0f, 1.0f, 3.0f};  // clamped to the screen
  EXPECT_EQ(cam->pixelWidth(), 216);
  EXPECT_EQ(cam->pixelHeight(), 1920);
}

// The view is kept between view tests, yet every setting changed between two of them (even within
// one frame) reaches the next: each answer equals a fresh camera's with the same settings.
TEST_F(CameraTest, AKeptViewFollowsEverySettingChangedBetweenTwoTests) {
  Camera* cam = Make({1, 8, -6}, {40, 10, 0});
  struct Case {
    const char* name;
    std::function<void(Camera&)> set;
  };
  // The settings pile up on one camera, so the order matters: the field of view comes before the
  // switch to orthographic, and the orthographic size after it, where each has an effect on the
  // image.
  const Case cases[] = {
      {"field of view", [](Camera& c) { c.fieldOfView = 35.0f; }},
      {"orthographic", [](Camera& c) { c.orthographic = true; }},
      {"orthographic size", [](Camera& c) { c.orthographicSize = 9.0f; }},
      {"rectangle",
       [](Camera& c) {
         c.rect = Rect{0.25f, 0.0f, 0.5f, 1.0f};
       }},
      {"aspect", [](Camera& c) { c.setAspect(2.0f); }},
      {"screen", [](Camera&) { Screen::SetResolution(800, 600); }},
      {"target texture", [](Camera& c) { c.setTargetTexture(RenderTexture::Create(64, 32)); }},
      {"aspect reset", [](Camera& c) { c.ResetAspect(); }},
      {"moved",
       [](Camera& c) {
         c.transform().setPosition({-3, 5, 2});
       }},
  };
  const Vector3 probe{2, 0, 7};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    (void)cam->WorldToScreenPoint(probe);  // the view as it was is kept
    k.set(*cam);
    Camera* fresh = Make(cam->transform().position(), {});
    // The rotation is copied as a quaternion, since a detour through Euler angles could round it
    // and the answers below are compared exactly.
    fresh->transform().setRotation(cam->transform().rotation());
    fresh->fieldOfView = cam->fieldOfView;
    fresh->orthographic = cam->orthographic;
    fresh->orthographicSize = cam->orthographicSize;
    fresh->rect = cam->rect;
    fresh->targetTexture = cam->targetTexture;
    // Comes after the other settings, so the two aspects are compared on equal terms. Where they
    // already agree, the fresh camera keeps working out its own.
    if (cam->aspect() != fresh->aspect()) fresh->setAspect(cam->aspect());
    EXPECT_EQ(cam->WorldToScreenPoint(probe), fresh->WorldToScreenPoint(probe));
    EXPECT_EQ(cam->WorldToViewportPoint(probe), fresh->WorldToViewportPoint(probe));
    Object::DestroyImmediate(fresh->gameObject());
  }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
  Camera* cam = Make({0, 10, 0}, {90, 0, 0});
  Ray centre = cam->ScreenPointToRay({540, 960, 0});
  ExpectNear(centre.origin, {0, 10 - cam->nearClipPlane, 0});
  ExpectNear(centre.direction, {0, -1, 0});
  // A corner ray passes through the point the corner shows on the ground.
  Vector3 ground = cam->ScreenToWorldPoint({0, 0, 10});
  Ray corner = cam->ScreenPointToRay({0, 0, 0});
  // The ray's length to the ground: the height to drop divided by the drop per unit of length. A
  // slanted corner ray needs more than the straight-down distance.
  float along = (corner.origin.y - ground.y) / -corner.direction.y;
  ExpectNear(corner.GetPoint(along), ground);

  cam->orthographic = true;
  Ray ortho = cam->ScreenPointToRay({0, 0, 0});
  ExpectNear(ortho.direction, {0, -1, 0});
  // Orthographic rays run parallel, so the corner shifts the origin and not the direction. With a
  // half height of 5, the bottom left lies at -5 × aspect in x and -5 in z, as world +z is up on
  // the screen.
  ExpectNear(ortho.origin, {-5 * cam->aspect(), 10 - cam->nearClipPlane, -5});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = Make({}, {});
  Camera* a = Make({}, {}, "MainCamera");
  Camera* b = Make({}, {}, "MainCamera");
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, a, b}));
  EXPECT_EQ(Camera::main(), a);

  // A disabled camera leaves the list as well as losing its turn as main, so only ui and b are
  // counted.
  a->setEnabled(false);
  EXPECT_EQ(Camera::main(), b);
  EXPECT_EQ(Camera::allCamerasCount(), 2);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  a->setEnabled(true);  // back at the end of the list
  // Order follows switching on, not creation: b returns after a and so stands behind it. Swapping
  // these two lines would make b the main camera.
  b->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, a, b}));

  // Destroy takes effect once a frame has run, hence the Frame call before the check.
  // DestroyImmediate below needs none, and there it removes only the component, not its object.
  Object::Destroy(a->gameObject());
  Engine::Frame(1.0 / 60);
  EXPECT_EQ(Camera::main(), b);
  Object::DestroyImmediate(b);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui}));
}

TEST_F(CameraTest, FollowsItsParentRig) {
  auto* rig = GameObject::Create("Rig");
  auto* g = GameObject::Create("Camera", rig);
  g->transform().setLocalPosition({0, 0, -10});
  auto* cam = g->AddComponent<Camera>();
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
  // Only the rig moves, yet the point 100 units along lands on the same pixel at the same depth,
  // so the view must use the world position and not the local one.
  rig->transform().setPosition({100, 0, 0});
  ExpectNear(cam->WorldToScreenPoint({100, 0, 0}), {540, 960, 10});
}

}  // namespace
