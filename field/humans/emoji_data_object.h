// The emoji bubble's record: for each bubble state the sprites it may show (one picked at random).
// Sprites are named images of the presentation layer.
#pragma once
#include <string>
#include <vector>

#include "line/body/humanoid.h"

namespace shamble {

struct EmojiState {
  TextBubbleStates state = TextBubbleStates::None;
  std::vector<std::string> sprites;
};

class EmojiDataObject {
 public:
  std::vector<EmojiState> emojiStates;
  const std::vector<EmojiState>& EmojiStates() const { return emojiStates; }
};

}  // namespace shamble
