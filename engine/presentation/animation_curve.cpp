/*
 * Evaluates a curve through timed keys, and its slope, by cubic Hermite interpolation. The
 * constructor filters and sorts the keys; Evaluate and Slope both ask Segment for the pair of keys
 * around t, and fall back to a held value or a zero slope when there is none.
 */
#include "engine/presentation/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys, std::string name) : name_(std::move(name)) {
  const auto bad = [](const CurveKey& k) {
    return !std::isfinite(k.time) || !std::isfinite(k.value) || std::isnan(k.inTangent) ||
           std::isnan(k.outTangent);
  };
  if (std::any_of(keys.begin(), keys.end(), bad)) {
    Log::Warning(name_ + ": keys that are not numbers are left out");
    keys.erase(std::remove_if(keys.begin(), keys.end(), bad), keys.end());
  }
  // Segment's binary search needs this order. A stable sort keeps keys at the same time as given,
  // so two of them between others make a jump: before it the first counts, from it on the second.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

void AnimationCurve::WarnTooFew() const {
  if (warned_) return;
  warned_ = true;
  Log::Warning(name_ + ": a curve needs at least two keys, it has " + std::to_string(keys_.size()));
}

// On false, clamped holds the answer and i is left alone; on true, i and i + 1 are both valid keys
// with t between them.
bool AnimationCurve::Segment(float t, int& i, float& clamped) const {
  if (keys_.size() < 2) {
    WarnTooFew();
    clamped = keys_.empty() ? 0.0f : keys_.front().value;
    return false;
  }
  if (!(t > keys_.front().time)) {  // before the first key, on it, or not a number
    clamped = keys_.front().value;
    return false;
  }
  if (t >= keys_.back().time) {
    clamped = keys_.back().value;
    return false;
  }
  // The last key at or before t; the next one is after it.
  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  i = static_cast<int>(it - keys_.begin()) - 1;
  return true;
}

float AnimationCurve::Evaluate(float t) const {
  int i = 0;
  float clamped = 0;
  if (!Segment(t, i, clamped)) return clamped;
  const CurveKey& a = keys_[static_cast<std::size_t>(i)];
  const CurveKey& b = keys_[static_cast<std::size_t>(i) + 1];
  const float dt = b.time - a.time;  // > 0: t lies strictly after a and before b
  const float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  const float m0 = std::isfinite(a.outTangent) ? a.outTangent : 0.0f;
  const float m1 = std::isfinite(b.inTangent) ? b.inTangent : 0.0f;
  // An infinite tangent is a step: the value holds until the next key.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // Tangents are per unit of time while s runs 0 to 1, hence the factor dt. Keys (0, 0) and (2, 4)
  // with tangents 2 give at t = 1: 0.5 + 2 - 0.5 = 2.
  return h00 * a.value + h10 * dt * m0 + h01 * b.value + h11 * dt * m1;
}

float AnimationCurve::Slope(float t) const {
  int i = 0;
  float clamped = 0;
  if (!Segment(t, i, clamped)) return 0.0f;
  const CurveKey& a = keys_[static_cast<std::size_t>(i)];
  const CurveKey& b = keys_[static_cast<std::size_t>(i) + 1];
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return 0.0f;
  const float dt = b.time - a.time;
  const float s = (t - a.time) / dt, s2 = s * s;
  const float d00 = 6 * s2 - 6 * s, d10 = 3 * s2 - 4 * s + 1, d01 = -6 * s2 + 6 * s, d11 = 3 * s2 - 2 * s;
  // The derivative by s is divided by dt; in the tangent terms that cancels their own dt.
  return (d00 * a.value + d01 * b.value) / dt + d10 * a.outTangent + d11 * b.inTangent;
}

}  // namespace engine
