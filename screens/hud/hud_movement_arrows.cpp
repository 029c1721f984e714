/*
 * Switches on all four arrow objects whenever the component is enabled and lets a caller switch
 * off single ones; a hidden arrow stays hidden until the next enable. Arrows that are not set are
 * skipped.
 */
#include "screens/hud/hud_movement_arrows.h"

namespace shamble {

void HUDMovementArrows::HideArrow(MoveDir dir) {
  engine::GameObject* arrow = nullptr;
  switch (dir) {
    case MoveDir::Up:
      arrow = Up.get();
      break;
    case MoveDir::Down:
      arrow = Down.get();
      break;
    case MoveDir::Left:
      arrow = Left.get();
      break;
    case MoveDir::Right:
      arrow = Right.get();
      break;
    default:
      break;
  }
  if (arrow && arrow->activeSelf()) arrow->SetActive(false);
}

void HUDMovementArrows::OnEnable() {
  for (engine::Ref<engine::GameObject>* arrow : {&Up, &Down, &Left, &Right})
    if (engine::GameObject* a = arrow->get()) a->SetActive(true);
}

}  // namespace shamble
