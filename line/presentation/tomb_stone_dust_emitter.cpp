/*
 * Plays dust on the tombstone's animation events, chosen by name: the intro adds a burst to the
 * particle system's own play, the outro does not, and other names are reported as unhandled.
 */
#include "line/presentation/tomb_stone_dust_emitter.h"

namespace shamble {

void TombStoneDustEmitter::introDust() {
  engine::ParticleSystem* dust = _dust.get();
  if (!dust) return;
  dust->Play();
  engine::EmitParams burst;
  burst.startSize = 1.5f;
  burst.startLifetime = 1.1f;
  burst.velocity = engine::Vector3(900.0f, 1200.0f, 0.0f);
  burst.angularVelocity = 14.25f;
  dust->Emit(burst, _burstNumber);
}

void TombStoneDustEmitter::outroDust() {
  if (engine::ParticleSystem* dust = _dust.get()) dust->Play();
}

bool TombStoneDustEmitter::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "introDust") {
    // Counts as handled even when no particle system is set.
    introDust();
    return true;
  }
  if (e.functionName == "outroDust") {
    outroDust();
    return true;
  }
  return false;
}

}  // namespace shamble
