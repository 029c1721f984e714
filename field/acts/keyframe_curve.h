// A curve authored as (time, value) keys: the value between two keys is interpolated linearly, before
// the first key it is the first value and after the last key the last value. The wave transition's
// time-scale curve is one.
#pragma once
#include <vector>

namespace shamble {

struct Keyframe {
  float time = 0;
  float value = 0;
};

class KeyframeCurve {
 public:
  KeyframeCurve() = default;
  // Keys are sorted by time; two keys at the same time keep their authored order.
  explicit KeyframeCurve(std::vector<Keyframe> keys);

  // An empty curve gives `fallback`.
  float Evaluate(float t, float fallback = 1.0f) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace shamble
