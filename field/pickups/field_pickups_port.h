// The line's pickups port as the play field answers it: the kind of a grabbed pickup, its power-up's
// start and end, and the magnet's pull on the field's coins (Pickup flies to its attractor).
// RegistryPorts carries it to app/wiring.cpp and to the field's tests.
#pragma once
#include "line/ports.h"

namespace shamble {

class FieldPickupsPort : public PickupsPort {
 public:
  PickupType PickupKind(LinePickup* pickup) override;
  void PickupGrabbed(LinePickup* pickup) override;
  void PickupStop(LinePickup* pickup) override;
  void AttractCoin(engine::GameObject& coin, engine::GameObject& attractor, float speed) override;
  void StopAttractCoin(engine::GameObject& coin, engine::GameObject& source) override;
};

}  // namespace shamble
