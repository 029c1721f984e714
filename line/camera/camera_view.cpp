/*
 * Keeps a single snapshot of a camera's lens and pose for all callers. A new frame or another
 * camera retakes both; within a frame, a moved transform retakes only the pose. The returned
 * reference is to that shared snapshot, so asking for another camera overwrites what earlier
 * callers hold.
 */
#include "line/camera/camera_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace shamble {

namespace {

CameraView& Kept() {
  static CameraView view;
  return view;
}

}  // namespace

const CameraView& CameraView::Of(const engine::Camera& cam) {
  CameraView& v = Kept();
  const std::int64_t frame = engine::Time::frameCount();
  if (v.lensFrame_ != frame || !(v.camera_ == &cam)) {
    v.camera_ = engine::Ref<engine::Camera>(const_cast<engine::Camera*>(&cam));
    v.TakeLens(cam);
    v.lensFrame_ = frame;
    v.TakePose(cam);
  } else if (cam.transform().ChangedSince(v.poseStamp_)) {
    v.TakePose(cam);
  }
  return v;
}

void CameraView::Forget() {
  // Without a camera the comparison in Of fails, so the next call retakes lens and pose even
  // within the same frame.
  Kept().camera_.reset();
}

void CameraView::TakeLens(const engine::Camera& cam) {
  // As the camera scales its view: half the view's height at depth 1 (perspective) or in world units.
  float halfHeight;
  orthographic_ = cam.orthographic;
  if (orthographic_) {
    halfHeight = std::max(cam.orthographicSize, 1e-6f);
  } else {
    const float half = engine::Mathf::Clamp(cam.fieldOfView, 1e-5f, 179.0f) * 0.5f * engine::Mathf::Deg2Rad;
    halfHeight = std::tan(half);
  }
  // A 90 degree field of view gives halfHeight 1; with aspect 2 the scale is (0.25, 0.5), so the
  // view's right edge, x = 2 at depth 1, lands on 0.5.
  scale_ = {0.5f / (halfHeight * cam.aspect()), 0.5f / halfHeight};
  pixels_ = cam.pixelRect();
  screenWidth_ = static_cast<float>(engine::Screen::width());
  screenHeight_ = static_cast<float>(engine::Screen::height());
}

void CameraView::TakePose(const engine::Camera& cam) {
  position_ = cam.worldPosition();
  inverse_ = cam.worldRotation().inverse();
  poseStamp_ = engine::Transform::LatestStamp();
}

}  // namespace shamble
