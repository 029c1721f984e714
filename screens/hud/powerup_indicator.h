// A power-up badge of the HUD: one per active power-up kind, under the HUD's badge holder. It holds
// its kind and the seconds its power-up lasts; the HUD finds the badge of a kind by it, renews it when
// the line picks the same kind up again and stops it when the power-up ends.
#pragma once
#include "engine/core/object.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class LinePickup;

class PowerupIndicator : public engine::Component {
 public:
  // Takes the pickup's kind (as the pickup names it, whatever the length) and the seconds it lasts.
  void Init(LinePickup* pickup, float seconds);
  // The badge goes (at the end of the frame).
  void Stop();
  // The kind it shows; None before its first Init and once stopped.
  shamble::PickupType PickupType() const { return type_; }
  float seconds() const { return seconds_; }
  int inits() const { return inits_; }

 private:
  shamble::PickupType type_ = shamble::PickupType::None;
  float seconds_ = 0.0f;
  int inits_ = 0;
};

}  // namespace shamble
