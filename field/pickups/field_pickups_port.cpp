#include "field/pickups/field_pickups_port.h"

#include "field/pickups/pickup.h"

namespace shamble {

PickupType FieldPickupsPort::PickupKind(LinePickup* pickup) {
  return pickup ? pickup->MyType : PickupType::None;
}

void FieldPickupsPort::PickupGrabbed(LinePickup* pickup) {
  if (pickup) pickup->Grabbed();
}

void FieldPickupsPort::PickupStop(LinePickup* pickup) {
  if (pickup) pickup->Stop();
}

// The coins of the coins container are the field's pickups, which fly when attracted.
void FieldPickupsPort::AttractCoin(engine::GameObject& coin, engine::GameObject& attractor, float speed) {
  if (Pickup* p = coin.GetComponent<Pickup>()) p->Attract(&attractor, speed);
}

void FieldPickupsPort::StopAttractCoin(engine::GameObject& coin, engine::GameObject& source) {
  if (Pickup* p = coin.GetComponent<Pickup>()) p->StopAttract(&source);
}

}  // namespace shamble
