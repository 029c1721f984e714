// Draws the particle system on the same UI object inside its canvas, in the canvas's order (coin trails,
// confetti, a store's particle layer): each live particle as a square of the system's start size and
// colour, placed by its offset from the system's position in the rectangle's own units.
#pragma once
#include "engine/core/object.h"

namespace engine {

class ParticleSystem;

class CanvasParticles : public Component {
 public:
  // The particle system drawn: the one on this object.
  ParticleSystem* system() const;
  Component* CloneTo(GameObject& copy) const override;
};

}  // namespace engine
