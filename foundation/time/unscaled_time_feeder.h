// Feeds real time (unaffected by the time scale) to a material's shader: "_UnscaledTime" is real
// time × 0.1 and "_UnscaledCosTime" the cosine of real time × 0.5.
#pragma once
#include "engine/presentation/material.h"
#include "engine/core/object.h"

namespace shamble {

class UnscaledTimeFeeder : public engine::Component {
 public:
  engine::MaterialPtr material;

  // Each frame: writes both values from the real clock.
  void Update() override;
  // On enabling and on disabling: both values are set to 0.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Write(float unscaledTime, float unscaledCosTime);
};

}  // namespace shamble
