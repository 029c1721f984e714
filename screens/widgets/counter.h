// A signed change shown once ("+5", "-3", or "(+5)"), coloured by its sign, with an animation that
// plays it in.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/presentation/animator.h"
#include "engine/ui/label.h"

namespace shamble {

class Counter : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::TextLabel> label;
  engine::Color positiveColour{0, 1, 0, 1};
  engine::Color negativeColour{1, 0, 0, 1};
  // Kept as authored; the text is the number itself.
  std::string countTextKey;
  // Shows the change in brackets, without animation.
  bool brakets = false;
  // The animator's trigger is "Count Up" / "Count Down" when set, "Go" otherwise.
  bool replace = false;
  engine::Ref<engine::Animator> animator;

  // Shows `delta`: "+" before it from 0 up, its minus sign below 0.
  void Init(int delta);
};

}  // namespace shamble
