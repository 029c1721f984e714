// The screen's size in pixels, and cameras that project between the world and the screen. A camera
// looks along its object's forward (+z) with its up as the screen's up; screen points are pixels
// with the origin at the bottom left, and their z is the depth along the camera's forward.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/ray.h"

namespace engine {

class ImageBlitter;
class RenderTexture;

// Size of the screen (or the window) in pixels; portrait 1080 × 1920 until set otherwise, and
// again after Engine::Reset.
class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 pixel count as 1.
  static void SetResolution(int width, int height);
};

// A rectangle: position of its bottom-left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const Rect&) const = default;
};

class Camera : public Component {
 public:
  // Perspective: vertical field of view in degrees. Orthographic: half the view's height in world
  // units.
  float fieldOfView = 60.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // The part of the screen drawn into, in viewport units (0..1 from the bottom left).
  Rect rect;
  // Cameras draw in increasing depth order.
  float depth = 0.0f;
  // The layers it draws: bit i for layer i (LayerMask::GetMask); every layer by default.
  int cullingMask = -1;
  bool Sees(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer) & 1u;
  }
  // What shows where it draws nothing (a render texture's background).
  Color backgroundColor{0, 0, 0, 0};
  // Where it draws: the screen (nullptr) or this texture, once per frame while enabled on an active
  // object. Headless nothing is drawn: the texture records the camera and the frame
  // (RenderTexture::filledFrame).
  std::shared_ptr<RenderTexture> targetTexture;
  void setTargetTexture(std::shared_ptr<RenderTexture> t);

  // Width over height: the pixel rectangle's (the target texture's when it has one) unless set;
  // ResetAspect goes back to that.
  float aspect() const;
  void setAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0.0f; }

  // The viewport in pixels, clamped to the screen.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // World point → pixels (origin bottom left) with z = depth in front of the camera (negative
  // behind it, where x and y mean nothing).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // World point → viewport (0..1 across the camera's rectangle), z = depth.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // Pixels (with z = depth in front of the camera) → world point.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // The ray from the near plane through a pixel (z ignored), into the scene.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // The camera's world position and rotation (as its transform gives them), kept between changes.
  Vector3 worldPosition() const { return WorldPose().position; }
  Quaternion worldRotation() const { return WorldPose().rotation; }

  // The enabled cameras on active objects, in the order they were enabled.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
  // The first of allCameras tagged "MainCamera", or nullptr.
  static Camera* main();
  // The image passes of a drawn frame (the window calls this once the world is drawn): for each
  // enabled camera in depth order (enable order among equals), OnRenderImage of every enabled
  // ImageEffect component on its object, in component order. Nothing runs headless. Returns how many
  // ran.
  static int RenderImageEffects(ImageBlitter& blit);
  // Fills the target texture of every enabled camera that has one and has not filled it this frame,
  // in depth order: through the drawer the window installs, or (headless) by recording it only.
  // Returns how many were filled. The engine runs it after each frame's render.
  static int FillRenderTextures();
  using TextureDrawer = std::function<void(Camera&, RenderTexture&)>;
  static void SetTextureDrawer(TextureDrawer d);

  // Joins allCameras whenever the camera becomes enabled on an active object.
  void OnEnable() override;
  // Leaves allCameras when disabled, deactivated or destroyed.
  void OnDisable() override;
  ~Camera() override;

 private:
  // Viewport x and y per unit of sideways offset at depth 1 (perspective) or at any depth (ortho).
  Vector2 ViewScale() const;
  // The world position and inverse rotation, kept while neither the camera's transform nor an
  // ancestor's changes (every bubble and spawn check asks each frame).
  struct Pose {
    Vector3 position;
    Quaternion rotation, inverse;
  };
  const Pose& WorldPose() const;
  float aspect_ = 0.0f;
  std::int64_t filledFrame_ = -1;
  mutable Pose pose_{};
  mutable std::uint64_t poseStamp_ = 0;
  mutable bool poseKept_ = false;
  // The tangent of half the last field of view asked for (every view test needs it).
  mutable float tanFov_ = -1.0f, tanOf_ = -1.0f;
  // The view's scale and pixel rectangle, computed once and kept while what they are made of (the
  // lens, the rectangle, the aspect, the screen's or the texture's size) stays the same: every bubble
  // and spawn check of a frame asks the same camera.
  struct ViewInputs {
    float fieldOfView, orthographicSize, aspect;
    Rect rect;
    int screenWidth, screenHeight, textureWidth, textureHeight;
    const RenderTexture* texture;
    bool orthographic;
    bool operator==(const ViewInputs&) const = default;
  };
  struct View {
    Vector2 scale;
    Rect pixels;
  };
  ViewInputs CurrentViewInputs() const;
  const View& CurrentView() const;
  // World point → viewport through a view looked up already.
  Vector3 ViewportOf(const Vector3& world, const View& view) const;
  mutable ViewInputs viewInputs_{};
  mutable View view_{};
  mutable bool viewKept_ = false;
};

}  // namespace engine
