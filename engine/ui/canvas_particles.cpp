/*
 * Looks the particle system up on each call instead of storing it, so a clone has nothing to copy.
 */
#include "engine/ui/canvas_particles.h"

#include "engine/presentation/particles.h"

namespace engine {

ParticleSystem* CanvasParticles::system() const {
  return gameObject() ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

Component* CanvasParticles::CloneTo(GameObject& copy) const {
  return copy.AddComponent<CanvasParticles>();
}

}  // namespace engine
