// What the effect pools need of the components on a pooled effect: the particle controller that
// starts the effect and reports when it has finished, and the label of effects that show a number.
// The play field's effect components implement these.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace shamble {

class TrackedEffect : public engine::Component {
 public:
  // Moves the object to the position, activates it and starts its particles.
  virtual void ActivateParticle(const engine::Vector3& position) = 0;
  // True while the particles are alive; otherwise switches its own object off (which returns it to
  // its pool) and returns false.
  virtual bool UpdateParticle() = 0;
};

class EffectLabel : public engine::Component {
 public:
  virtual void SetLabelText(const std::string& text) = 0;
};

}  // namespace shamble
