// The power-ups of one zombie line in one place: for the boombox, the magnet and the shield the
// seconds left, the saved tier and the countdown routine; and whether the shield's statistic has been
// counted for the shield running now.
#pragma once
#include "engine/core/sequence.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

struct LinePowerup {
  float timer = 0;
  int tier = 0;
  engine::SequenceHandle routine;
};

struct LinePowerups {
  // The kinds with a timer, in the order they are stopped.
  static constexpr PickupType kKinds[3] = {PickupType::Boombox, PickupType::Magnet, PickupType::Shield};

  LinePowerup boombox, magnet, shield;
  bool hasEnabledShield = false;

  // The power-up of a kind; nullptr for a kind without a timer (coins).
  LinePowerup* Of(PickupType type) {
    switch (type) {
      case PickupType::Boombox:
        return &boombox;
      case PickupType::Magnet:
        return &magnet;
      case PickupType::Shield:
        return &shield;
      default:
        return nullptr;
    }
  }
  const LinePowerup* Of(PickupType type) const { return const_cast<LinePowerups*>(this)->Of(type); }
  float Timer(PickupType type) const {
    const LinePowerup* p = Of(type);
    return p ? p->timer : 0.0f;
  }
  void ClearTimers() {
    for (PickupType t : kKinds) Of(t)->timer = 0;
  }
};

}  // namespace shamble
