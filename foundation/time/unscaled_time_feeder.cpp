/*
 * Writes two shader values through one helper, from the real clock each frame and as zeros when
 * switched on or off.
 */
#include "foundation/time/unscaled_time_feeder.h"

#include <cmath>

#include "engine/core/time.h"

namespace shamble {

void UnscaledTimeFeeder::Write(float unscaledTime, float unscaledCosTime) {
  if (!material) return;
  material->SetFloat("_UnscaledTime", unscaledTime);
  material->SetFloat("_UnscaledCosTime", unscaledCosTime);
}

void UnscaledTimeFeeder::Update() {
  const double t = engine::Time::realtimeSinceStartup();
  // After 20 real seconds this writes 2.0 and cos(10), about -0.84.
  Write(static_cast<float>(t * 0.1), static_cast<float>(std::cos(t * 0.5)));
}

void UnscaledTimeFeeder::OnEnable() {
  Write(0.0f, 0.0f);
}

void UnscaledTimeFeeder::OnDisable() {
  Write(0.0f, 0.0f);
}

}  // namespace shamble
