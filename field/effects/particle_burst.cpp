/*
 * Starts the particles when the player port reports the touching object as a limboing head.
 */
#include "field/effects/particle_burst.h"

#include "field/ports.h"

namespace shamble {

void particleBurst::DoEmit() {
  if (_particleSystem) _particleSystem->Play(true);
}

void particleBurst::OnTriggerEnter(engine::Collider& other) {
  if (fieldPorts().player->IsLimboingHead(other.gameObject())) DoEmit();
}

}  // namespace shamble
