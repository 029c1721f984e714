/*
 * Sinks the object once its particles stop, or at once without a particle system, then switches it
 * off.
 */
#include "field/effects/entrance_fx.h"

#include "engine/core/time.h"

namespace shamble {

void EntranceFX::Update() {
  if (particleSystem && particleSystem->isPlaying()) return;
  transform().Translate({0.0f, -kSinkSpeed * engine::Time::deltaTime(), 0.0f});
  if (transform().position().y <= kGoneHeight) gameObject()->SetActive(false);
}

}  // namespace shamble
