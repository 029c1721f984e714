#include "screens/hud/powerup_indicator.h"

#include "line/ports.h"

namespace shamble {

void PowerupIndicator::Init(LinePickup* pickup, float seconds) {
  if (pickup) type_ = linePorts().pickups->PickupKind(pickup);
  seconds_ = seconds;
  ++inits_;
}

void PowerupIndicator::Stop() {
  type_ = shamble::PickupType::None;
  engine::Object::Destroy(gameObject());
}

}  // namespace shamble
