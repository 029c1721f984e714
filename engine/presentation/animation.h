// Legacy animation: named clips with a length and a wrap mode, played one at a time on the scaled
// game clock, with a per-clip state whose normalised time can be set and sampled by hand.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// The playing state of one clip of a LegacyAnimation.
class AnimationState {
 public:
  AnimationState(std::string name, float length, WrapMode wrapMode)
      : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  WrapMode wrapMode() const { return wrapMode_; }
  void setWrapMode(WrapMode m) { wrapMode_ = m; }

  // Seconds into the clip; the normalised time is time / length.
  float time() const { return time_; }
  void setTime(float t) { time_ = t; }
  float normalizedTime() const { return length_ > 0.0f ? time_ / length_ : 0.0f; }
  void setNormalizedTime(float n) { time_ = n * length_; }
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }
  // Enabled while the clip plays.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }

 private:
  std::string name_;
  float length_;
  WrapMode wrapMode_;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  bool enabled_ = false;
};

class LegacyAnimation : public Component {
 public:
  // Adds (or replaces) a clip; the first one added becomes the default clip.
  AnimationState& AddClip(const std::string& name, float lengthSeconds, WrapMode wrapMode = WrapMode::Once);
  // The state of a clip, or nullptr.
  AnimationState* GetState(const std::string& name);
  const std::string& clip() const { return defaultClip_; }
  void setClip(const std::string& name) { defaultClip_ = name; }
  int clipCount() const { return static_cast<int>(states_.size()); }

  // Plays the clip from its start and stops the others. False (nothing changes) for an unknown clip.
  bool Play(const std::string& name);
  bool Play() { return Play(defaultClip_); }
  void Stop();
  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

  // Applies the pose of every enabled state at its current time now (what tests read back).
  void Sample();
  int sampleCount() const { return sampleCount_; }
  // The clip and normalised time of the last sampled pose ("" before any).
  const std::string& sampledClip() const { return sampledClip_; }
  float sampledNormalizedTime() const { return sampledNormalizedTime_; }

  // Each frame: advances the playing clip by scaled game time; a clip played once stops at its end.
  void Update() override;

 private:
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::string defaultClip_;
  int sampleCount_ = 0;
  std::string sampledClip_;
  float sampledNormalizedTime_ = 0.0f;
};

}  // namespace engine
