// A curve through keys of (time, value, in-tangent, out-tangent), cubic Hermite between neighbours: the
// animated texts' growth and the like. Before the first key it holds the first value, after the last key
// the last one (slope 0 there).
#pragma once
#include <string>
#include <vector>

namespace engine {

struct CurveKey {
  float time = 0;
  float value = 0;
  // Slopes (value per second) arriving at the key and leaving it.
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time (equal times keep their order); keys with a time or value that is not a
  // number are dropped with a warning. `name` only labels the warnings.
  explicit AnimationCurve(std::vector<CurveKey> keys, std::string name = "AnimationCurve");

  // The value at time t. A curve needs two keys: with fewer it logs one warning (once per curve) and
  // gives the one key's value, or 0 without any.
  float Evaluate(float t) const;
  // The slope at time t (value per second; 0 outside the keys and for a curve of fewer than two).
  float Slope(float t) const;

  const std::vector<CurveKey>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool usable() const { return keys_.size() >= 2; }
  // The time of the first and the last key (0 without keys).
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  // The segment holding t: false (t outside or on the ends, or too few keys) with `clamped` the end
  // value to give.
  bool Segment(float t, int& i, float& clamped) const;
  void WarnTooFew() const;
  std::vector<CurveKey> keys_;
  std::string name_ = "AnimationCurve";
  mutable bool warned_ = false;
};

}  // namespace engine
