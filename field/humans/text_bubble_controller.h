// The emoji bubble over a character's head: shows one of the sprites of its mood (hidden for None)
// and turns to face the screen while it is on it.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/presentation/camera.h"
#include "field/humans/emoji_data_object.h"
#include "line/body/humanoid.h"

namespace shamble {

class TextBubbleController : public TextBubble {
 public:
  using States = TextBubbleStates;

  const EmojiDataObject* emojidata = nullptr;
  // The sprite the bubble shows (a name of the record; nullptr while none was chosen).
  const std::string* emojiSprite = nullptr;
  // The bubble object, shown or hidden.
  engine::Ref<engine::GameObject> textBubble;
  engine::Ref<engine::Camera> myCam;

  // None hides the bubble; another state shows a random sprite of its first record entry, or changes
  // nothing when the record has no entry for it.
  void SetState(TextBubbleStates state) override;

 protected:
  // First frame (scaled time, active objects only): takes the scene's main camera.
  void Start() override;
  // After all frame updates, every frame while active: faces the screen when shown and on it (or
  // finds the camera first).
  void LateUpdate() override;

 public:
  // How far past the screen's edges (in viewport units) a bubble still counts as on it.
  static constexpr float kScreenMargin = 0.25f;
  // The world rotation of every bubble for a camera turned as `cam` is now.
  static const engine::Quaternion& FacingRotation(const engine::Camera& cam);
  static bool OnScreen(const engine::Camera& cam, const engine::Vector3& position);

 private:
  // The last turn: while neither the bubble (nor its parents) nor that camera has moved since, the
  // bubble already faces the camera.
  const engine::GameObject* turnedBubble_ = nullptr;
  const engine::Camera* turnedTo_ = nullptr;
  std::uint64_t turnedAt_ = 0;
  // What the last turn was made of and what it wrote.
  engine::Quaternion turnedFacing_{}, turnedParentRotation_{}, turnedLocal_{};
  // The carrier and its parent at the last look (turn or check), and the carrier's own rotation then.
  const engine::GameObject* turnedParent_ = nullptr;
  const engine::GameObject* turnedGrand_ = nullptr;
  engine::Quaternion turnedParentLocal_{};
  void Remember(const engine::GameObject* parent, const engine::GameObject* grand);
};

}  // namespace shamble
