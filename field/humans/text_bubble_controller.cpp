#include "field/humans/text_bubble_controller.h"

#include <bit>
#include <cstdint>

#include "engine/services/random.h"
#include "line/camera/camera_view.h"

namespace shamble {

namespace {

bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool SameBits(const engine::Quaternion& a, const engine::Quaternion& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

}  // namespace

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
  engine::Transform& t = b->transform();
  if (b == turnedBubble_ && cam == turnedTo_ && !t.ChangedSince(turnedAt_) && !c.ChangedSince(turnedAt_))
    return;
  const engine::Quaternion& facing = FacingRotation(*cam);
  const engine::GameObject* parent = b->parent();
  const engine::GameObject* grand = parent ? parent->parent() : nullptr;
  // Its carrier walked on without turning and the camera kept its rotation: turning would write the
  // very rotation the bubble already has. The carrier's world rotation is made of its own rotation and
  // its parent's world rotation alone: with both as at the last look, it is the one seen then.
  if (b == turnedBubble_ && cam == turnedTo_ && SameBits(facing, turnedFacing_) &&
      SameBits(t.localRotation(), turnedLocal_)) {
    const bool carrierKept = parent == turnedParent_ && grand == turnedGrand_ &&
                             (!parent || SameBits(parent->transform().localRotation(), turnedParentLocal_)) &&
                             (!grand || !grand->transform().ChangedSince(turnedAt_));
    if (carrierKept) {
      turnedAt_ = engine::Transform::LatestStamp();
      return;
    }
    if (SameBits(parent ? parent->transform().rotation() : engine::Quaternion{}, turnedParentRotation_)) {
      Remember(parent, grand);
      return;
    }
  }
  // Off the screen nobody sees which way it faces: it turns once it comes into view.
  if (!OnScreen(*cam, t.position())) return;
  const engine::Quaternion parentRotation = parent ? parent->transform().rotation() : engine::Quaternion{};
  t.setRotation(facing);
  turnedBubble_ = b;
  turnedTo_ = cam;
  turnedFacing_ = facing;
  turnedParentRotation_ = parentRotation;
  turnedLocal_ = t.localRotation();
  Remember(parent, grand);
}

void TextBubbleController::Remember(const engine::GameObject* parent, const engine::GameObject* grand) {
  turnedAt_ = engine::Transform::LatestStamp();
  turnedParent_ = parent;
  turnedGrand_ = grand;
  turnedParentLocal_ = parent ? parent->transform().localRotation() : engine::Quaternion{};
}

}  // namespace shamble
