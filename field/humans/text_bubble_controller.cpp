#include "field/humans/text_bubble_controller.h"

#include "engine/services/random.h"
#include "line/camera/camera_view.h"

namespace shamble {

void TextBubbleController::SetState(TextBubbleStates state) {
  if (state == TextBubbleStates::None) {
    current = state;
    if (engine::GameObject* b = textBubble.get(); b && b->activeSelf()) b->SetActive(false);
    return;
  }
  if (!emojidata) return;
  for (const EmojiState& entry : emojidata->EmojiStates()) {
    if (entry.state != state) continue;
    if (entry.sprites.empty()) return;  // nothing to show: the bubble stays as it was
    current = state;
    if (engine::GameObject* b = textBubble.get(); b && !b->activeSelf()) b->SetActive(true);
    emojiSprite = &entry.sprites[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(entry.sprites.size())))];
    return;
  }
}

void TextBubbleController::Start() {
  myCam = engine::Camera::main();
}

const engine::Quaternion& TextBubbleController::FacingRotation(const engine::Camera& cam) {
  // One rotation for every bubble while the camera keeps its rotation (once a frame at most): the
  // bubble's face turned to the screen, upright.
  static engine::Quaternion camRotation{}, facing{};
  static bool kept = false;
  const engine::Quaternion r = cam.worldRotation();
  if (!kept || !(r == camRotation)) {
    facing = engine::Quaternion::LookRotation(-(r * engine::Vector3::forward()));
    camRotation = r;
    kept = true;
  }
  return facing;
}

bool TextBubbleController::OnScreen(const engine::Camera& cam, const engine::Vector3& position) {
  const engine::Vector3 v = CameraView::Of(cam).Viewport(position);
  return v.z > 0.0f && v.x > -kScreenMargin && v.x < 1.0f + kScreenMargin && v.y > -kScreenMargin &&
         v.y < 1.0f + kScreenMargin;
}

void TextBubbleController::LateUpdate() {
  engine::Camera* cam = myCam.get();
  if (!cam) {
    myCam = engine::Camera::main();
    return;
  }
  engine::GameObject* b = textBubble.get();
  // Most bubbles are hidden: their own switch says so before the walk up the hierarchy.
  if (!b || !b->activeSelf() || !b->activeInHierarchy()) return;
  const engine::Transform& c = cam->transform();
  if (b == turnedBubble_ && cam == turnedTo_ && !b->transform().ChangedSince(turnedAt_) &&
      !c.ChangedSince(turnedAt_))
    return;
  // Off the screen nobody sees which way it faces: it turns once it comes into view.
  if (!OnScreen(*cam, b->transform().position())) return;
  b->transform().setRotation(FacingRotation(*cam));
  turnedBubble_ = b;
  turnedTo_ = cam;
  turnedAt_ = engine::Transform::LatestStamp();
}

}  // namespace shamble
