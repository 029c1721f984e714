// One camera's projection taken once and shared by every view test (the spawner's "is it on screen",
// the lines' off-screen checks, the bubbles' facing): the lens and the screen are read once a frame,
// the pose again only when the camera moved. The numbers are the camera's own
// (Camera::WorldToViewportPoint / WorldToScreenPoint), to the bit.
#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/presentation/camera.h"

namespace shamble {

class CameraView {
 public:
  // The view of `cam` now: the same one for every test of a frame while the camera stays where it is.
  static const CameraView& Of(const engine::Camera& cam);

  // World point -> viewport (0..1 across the camera's rectangle), z = depth in front of the camera.
  engine::Vector3 Viewport(const engine::Vector3& world) const {
    const engine::Vector3 local = inverse_ * (world - position_);
    const float d = orthographic_ ? 1.0f : SafeDepth(local.z);
    return {0.5f + local.x * scale_.x / d, 0.5f + local.y * scale_.y / d, local.z};
  }
  // World point -> screen pixels (origin bottom left), z = depth.
  engine::Vector3 Screen(const engine::Vector3& world) const {
    const engine::Vector3 v = Viewport(world);
    return {pixels_.x + v.x * pixels_.width, pixels_.y + v.y * pixels_.height, v.z};
  }
  // The screen's size when the view was taken.
  float screenWidth() const { return screenWidth_; }
  float screenHeight() const { return screenHeight_; }

  // Forgets the kept view (a test that changes a lens within one frame).
  static void Forget();

 private:
  static float SafeDepth(float z) { return std::fabs(z) < 1e-6f ? std::copysign(1e-6f, z) : z; }
  void TakeLens(const engine::Camera& cam);
  void TakePose(const engine::Camera& cam);

  engine::Ref<engine::Camera> camera_;
  std::int64_t lensFrame_ = -1;  // the frame the lens and the screen were read in
  std::uint64_t poseStamp_ = 0;  // the transform stamp the pose was read at
  engine::Vector3 position_{};
  engine::Quaternion inverse_{};
  engine::Vector2 scale_{};
  engine::Rect pixels_{};
  bool orthographic_ = false;
  float screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace shamble
