/*
 * Turns time-sorted keys into a value, clamping outside their range and interpolating between the
 * two neighbours found by binary search.
 */
#include "field/acts/keyframe_curve.h"

#include <algorithm>

namespace shamble {

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float KeyframeCurve::Evaluate(float t, float fallback) const {
  if (keys_.empty()) return fallback;
  if (!(t > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (t >= keys_.back().time) return keys_.back().value;
  // The two returns above leave t strictly between the first and last times, so both next and next
  // - 1 exist.
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Keys (0, 1) and (2, 0.5) at t = 0.5 give 1 + (-0.5) * 0.25 = 0.875.
  return a.value + (b.value - a.value) * ((t - a.time) / span);
}

}  // namespace shamble
