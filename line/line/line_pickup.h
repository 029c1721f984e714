// What a zombie line knows of a coin or power-up on the beach: its kind, its grab sound, the magnet's
// pull and the hooks of a power-up object. The field's pickup derives from it.
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/audio.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class LinePickup : public engine::Component {
 public:
  // Authored.
  PickupType MyType = PickupType::Coin;
  engine::AudioClipPtr GrabSound;

  // Starts flying to the attractor (a magnet); the field's pickup flies.
  virtual void Attract(engine::GameObject* attractor, float flySpeed) {}
  // Ends the flight toward `attractor`.
  virtual void StopAttract(engine::GameObject* attractor) {}
  // When a power-up of this object starts (the player's controller); nothing here.
  virtual void Grabbed() {}
  // When the power-up of this object ends; nothing here.
  virtual void Stop() {}
};

}  // namespace shamble
