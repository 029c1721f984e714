#include "field/humans/text_bubble_controller.h"

#include "engine/services/random.h"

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

void TextBubbleController::LateUpdate() {
  engine::Camera* cam = myCam.get();
  if (!cam) {
    myCam = engine::Camera::main();
    return;
  }
  engine::GameObject* b = textBubble.get();
  if (!b || !b->activeInHierarchy()) return;
  const engine::Transform& c = cam->transform();
  if (b == turnedBubble_ && cam == turnedTo_ && !b->transform().ChangedSince(turnedAt_) &&
      !c.ChangedSince(turnedAt_))
    return;
  b->transform().LookAt(cam->worldPosition() - cam->worldRotation() * engine::Vector3::forward());
  turnedBubble_ = b;
  turnedTo_ = cam;
  turnedAt_ = engine::Transform::LatestStamp();
}

}  // namespace shamble
