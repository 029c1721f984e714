#include "field/effects/particle_system_ctrl.h"

namespace shamble {

void ParticleSystemCtrl::ActivateParticle(const engine::Vector3& position) {
  if (!ps) ps = GetComponent<engine::ParticleSystem>();
  transform().setPosition(position);
  gameObject()->SetActive(true);
  if (engine::ParticleSystem* p = ps.get()) {
    // A copy taken again while it still plays starts over.
    p->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    p->Play(true);
  }
}

bool ParticleSystemCtrl::UpdateParticle() {
  if (engine::ParticleSystem* p = ps.get(); p && p->IsAlive(true)) return true;
  gameObject()->SetActive(false);
  return false;
}

}  // namespace shamble
