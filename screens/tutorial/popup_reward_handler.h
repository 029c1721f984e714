// What a tutorial popup asks an element for when it shows a reward on one of its pages: the brain
// button, the collection screen and the game-over screen answer.
#pragma once

namespace engine {
class Image;
}

namespace shamble {

// The reward a tutorial popup shows on one of its pages.
struct PopupReward {
  engine::Image* icon = nullptr;
  int amount = 0;
};

class IPopupRewardHandler {
 public:
  virtual ~IPopupRewardHandler() = default;
  virtual PopupReward GetPopupReward() const = 0;
};

}  // namespace shamble
