// The four swipe-direction hints at the start of a run: all four show each time the set is shown,
// and the player's controller hides the arrow of each blocked direction.
#pragma once
#include "engine/core/object.h"
#include "line/line/move_dir.h"

namespace shamble {

class HUDMovementArrows : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::GameObject> Up, Down, Left, Right;

  // Up, Down, Left and Right hide their arrow; any other direction hides nothing.
  void HideArrow(MoveDir dir);
  // Every arrow shows again.
  void OnEnable() override;
};

}  // namespace shamble
