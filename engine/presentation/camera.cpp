/*
 * Holds the screen's size, converts points between world, viewport and screen pixels, and runs two
 * per-frame camera passes: image effects and render textures. World points go through a kept pose
 * and a kept view, both recomputed only when what they depend on has changed. Enabled cameras
 * stand in one shared list, which OnEnable joins and OnDisable or the destructor leaves. Both
 * passes walk a depth-sorted copy of that list and look each camera up in the original before
 * using it, because effects and drawers may remove cameras midway.
 */
#include "engine/presentation/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/presentation/image_effect.h"
#include "engine/presentation/texture.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

// The screen's size: read by every view test, so a plain global rather than behind a first-use check.
struct ScreenSize {
  int width = kDefaultWidth;
  int height = kDefaultHeight;
};
constinit ScreenSize gScreen;

// `drawing` and `filling` also serve as busy flags: a pass that finds its own list non-empty
// returns 0, so each must be cleared when its pass ends.
struct CameraState {
  bool resetHooked = false;
  std::vector<Camera*> cameras;  // enabled on an active object, in the order they were enabled
  std::vector<Camera*> drawing;  // the cameras of the image passes being run, in depth order
  std::vector<Camera*> filling;  // the cameras filling their render textures, in depth order
  Camera::TextureDrawer drawer;
};

CameraState& S() {
  static CameraState s;
  return s;
}

// Called on the first SetResolution; until then the size is still the default, so a reset has
// nothing to restore.
void EnsureResetHooked() {
  auto& s = S();
  if (s.resetHooked) return;
  s.resetHooked = true;
  Engine::resetting().Add([] { gScreen = ScreenSize{}; });
}

// A depth that is never exactly 0, so that points on the camera's plane project far out, not to NaN.
float SafeDepth(float z) {
  // The sign is kept so a point just behind the camera stays behind it: -1e-7 becomes -1e-6, and 0
  // becomes 1e-6.
  return std::fabs(z) < 1e-6f ? std::copysign(1e-6f, z) : z;
}

void Unregister(Camera* c) {
  auto& list = S().cameras;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

int Screen::width() {
  return gScreen.width;
}
int Screen::height() {
  return gScreen.height;
}
void Screen::SetResolution(int width, int height) {
  EnsureResetHooked();
  gScreen.width = std::max(1, width);
  gScreen.height = std::max(1, height);
}

// Clamps the edges, not the size, so a rectangle hanging off the screen loses the part outside.
// With x = -0.5 and width = 1 the edges are 0 and 0.5, which on a 1080-pixel screen gives 540
// pixels.
Rect Camera::pixelRect() const {
  const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
  return Rect{x0 * sw, y0 * sh, std::max(0.0f, x1 - x0) * sw, std::max(0.0f, y1 - y0) * sh};
}
int Camera::pixelWidth() const {
  return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(pixelRect().height));
}

// A set aspect wins, then the texture's, then the pixel rectangle's (1080 / 1920 = 0.5625 by
// default). An empty rectangle gives 1, as ViewScale divides by the result.
float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  if (targetTexture)
    return static_cast<float>(targetTexture->width()) / static_cast<float>(targetTexture->height());
  Rect r = pixelRect();
  return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

// Orthographic with size 5: the y scale is 0.5 / 5 = 0.1, so a point 5 units above the centre adds
// 0.5 and lands on the top edge, 1.
Vector2 Camera::ViewScale() const {
  float halfHeight;
  if (orthographic) {
    halfHeight = std::max(orthographicSize, 1e-6f);
  } else {
    const float half = Mathf::Clamp(fieldOfView, 1e-5f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    // `tanOf_` starts at -1, which the clamped half angle can never equal, so the first call
    // computes the tangent.
    if (half != tanOf_) tanOf_ = half, tanFov_ = std::tan(half);
    halfHeight = tanFov_;
  }
  return {0.5f / (halfHeight * aspect()), 0.5f / halfHeight};
}

const Camera::Pose& Camera::WorldPose() const {
  const Transform& t = transform();
  // The cheap test comes first: if the latest stamp is still the one kept, the transform need not
  // be asked.
  if (poseKept_ && (poseStamp_ == Transform::LatestStamp() || !t.ChangedSince(poseStamp_))) return pose_;
  const Quaternion rotation = t.rotation();
  pose_ = {t.position(), rotation, rotation.inverse()};
  poseStamp_ = Transform::LatestStamp();
  poseKept_ = true;
  return pose_;
}

// Must list everything ViewScale and pixelRect read; an input left out would let CurrentView
// return an outdated view.
Camera::ViewInputs Camera::CurrentViewInputs() const {
  const RenderTexture* tex = targetTexture.get();
  return {fieldOfView,
          orthographicSize,
          aspect_,
          rect,
          gScreen.width,
          gScreen.height,
          tex ? tex->width() : 0,
          tex ? tex->height() : 0,
          tex,
          orthographic};
}

// The reference points at a member that the next recomputation overwrites, so use it before
// changing the camera.
const Camera::View& Camera::CurrentView() const {
  const ViewInputs in = CurrentViewInputs();
  if (viewKept_ && in == viewInputs_) return view_;
  view_ = {ViewScale(), pixelRect()};
  viewInputs_ = in;
  viewKept_ = true;
  return view_;
}

// In perspective the offset shrinks with depth: at 60 degrees the y scale is about 0.866, so a
// point 5.77 up and 10 ahead gives 0.5 + 0.5 = 1. The returned z is the true depth, not the
// adjusted divisor.
Vector3 Camera::ViewportOf(const Vector3& world, const View& view) const {
  const Pose& pose = WorldPose();
  Vector3 local = pose.inverse * (world - pose.position);
  Vector2 k = view.scale;
  float d = orthographic ? 1.0f : SafeDepth(local.z);
  return {0.5f + local.x * k.x / d, 0.5f + local.y * k.y / d, local.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  return ViewportOf(world, CurrentView());
}

// Undoes ViewportOf. In perspective a z of 0 gives the camera's own position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = transform();
  Vector2 k = ViewScale();
  float d = orthographic ? 1.0f : viewport.z;
  Vector3 local{(viewport.x - 0.5f) / k.x * d, (viewport.y - 0.5f) / k.y * d, viewport.z};
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const Rect& r = CurrentView().pixels;
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  // An empty rectangle yields 0 rather than a division by zero.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const View& view = CurrentView();  // one look for both steps
  const Vector3 v = ViewportOf(world, view);
  const Rect& r = view.pixels;
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays run parallel; perspective rays fan out from the camera, which needs a near
  // plane above 0 to give a direction.
  Vector3 dir = orthographic ? transform().forward() : onNear - transform().position();
  return Ray(onNear, dir);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : S().cameras)
    if (c->isPresent() && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

Camera* Camera::main() {
  // Asked every frame (view tests, the window): walks the list itself rather than copying it.
  for (Camera* c : S().cameras)
    if (c->isPresent() && c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

int Camera::RenderImageEffects(ImageBlitter& blit) {
  if (Engine::isHeadless()) return 0;
  auto& s = S();
  if (!s.drawing.empty()) return 0;  // a pass drew a frame again: it runs once per frame
  s.drawing.assign(s.cameras.begin(), s.cameras.end());
  std::stable_sort(s.drawing.begin(), s.drawing.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  int ran = 0;
  for (std::size_t k = 0; k < s.drawing.size(); ++k) {
    Camera* cam = s.drawing[k];
    // An earlier pass may have disabled or destroyed it.
    if (std::find(s.cameras.begin(), s.cameras.end(), cam) == s.cameras.end()) continue;
    if (!cam->isPresent() || !cam->isActiveAndEnabled()) continue;
    GameObject* g = cam->gameObject();
    for (std::size_t i = 0; i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      if (!c->isPresent() || !c->isActiveAndEnabled()) continue;
      auto* effect = dynamic_cast<ImageEffect*>(c);
      if (!effect) continue;
      Engine::Guard("OnRenderImage", [effect, &blit] { effect->OnRenderImage(blit); });
      ++ran;
      // The effect may have destroyed the camera and its object, so the loop must stop before
      // touching `g` again.
      if (std::find(s.cameras.begin(), s.cameras.end(), cam) == s.cameras.end()) break;
    }
  }
  s.drawing.clear();
  return ran;
}

void Camera::setTargetTexture(std::shared_ptr<RenderTexture> t) {
  // Setting the same texture again must not make it forget this camera.
  if (targetTexture && targetTexture != t) targetTexture->ForgetCamera(this);
  targetTexture = std::move(t);
  if (targetTexture) Engine::SetRenderTargetStep([] { Camera::FillRenderTextures(); });
}

void Camera::SetTextureDrawer(TextureDrawer d) {
  S().drawer = std::move(d);
}

int Camera::FillRenderTextures() {
  auto& s = S();
  if (!s.filling.empty()) return 0;  // a drawer drew a frame again
  bool any = false;
  // Leaves before copying and sorting when no listed camera has a texture.
  for (const Camera* c : s.cameras) any = any || c->targetTexture;
  if (!any) return 0;
  s.filling.assign(s.cameras.begin(), s.cameras.end());
  // By depth, enable order among equals; an insertion sort, as std::stable_sort takes a buffer each
  // frame and the cameras are a handful.
  for (std::size_t i = 1; i < s.filling.size(); ++i)
    for (std::size_t k = i; k > 0 && s.filling[k]->depth < s.filling[k - 1]->depth; --k)
      std::swap(s.filling[k], s.filling[k - 1]);
  const std::int64_t frame = Time::frameCount();
  int filled = 0;
  for (std::size_t k = 0; k < s.filling.size(); ++k) {
    Camera* cam = s.filling[k];
    if (std::find(s.cameras.begin(), s.cameras.end(), cam) == s.cameras.end()) continue;
    if (!cam->isPresent() || !cam->isActiveAndEnabled() || cam->filledFrame_ == frame) continue;
    std::shared_ptr<RenderTexture> target = cam->targetTexture;  // kept while it is drawn
    if (!target) continue;
    // Marked before drawing, so a further call in the same frame skips this camera.
    cam->filledFrame_ = frame;
    if (s.drawer && !Engine::isHeadless()) Engine::Guard("render texture", [&] { s.drawer(*cam, *target); });
    // Runs headless or without a drawer too, so the returned count includes textures that were
    // only recorded.
    target->MarkFilled(cam, frame);
    ++filled;
  }
  s.filling.clear();
  return filled;
}

void Camera::OnEnable() {
  auto& list = S().cameras;
  // A re-enabled camera goes to the end: with A and B listed, disabling and enabling A gives B, A,
  // which can change what main() returns.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  if (targetTexture) Engine::SetRenderTargetStep([] { Camera::FillRenderTextures(); });
}

void Camera::OnDisable() {
  Unregister(this);
}

Camera::~Camera() {
  // The texture is shared and may outlive the camera, so it must drop its reference here.
  if (targetTexture) targetTexture->ForgetCamera(this);
  Unregister(this);
}

}  // namespace engine
