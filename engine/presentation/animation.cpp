/*
 * Keeps a list of clip states and moves the enabled ones along with the game clock. Play enables
 * one state and disables the rest, Update advances it and applies the wrap mode, and Sample
 * records the clip and normalised time it finds enabled.
 */
#include "engine/presentation/animation.h"

#include <cmath>

#include "engine/core/time.h"

namespace engine {

// Replacing a clip destroys its old state, so pointers to it from GetState become invalid; the new
// one starts disabled at time 0.
AnimationState& LegacyAnimation::AddClip(const std::string& name, float lengthSeconds, WrapMode wrapMode) {
  auto state = std::make_unique<AnimationState>(name, lengthSeconds > 0.0f ? lengthSeconds : 0.0f, wrapMode);
  AnimationState& ref = *state;
  for (auto& s : states_)
    if (s->name() == name) {
      s = std::move(state);
      return ref;
    }
  if (states_.empty()) defaultClip_ = name;
  states_.push_back(std::move(state));
  return ref;
}

AnimationState* LegacyAnimation::GetState(const std::string& name) {
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

bool LegacyAnimation::Play(const std::string& name) {
  AnimationState* target = GetState(name);
  if (!target) return false;
  for (auto& s : states_) s->setEnabled(false);
  target->setTime(0.0f);
  target->setEnabled(true);
  return true;
}

void LegacyAnimation::Stop() {
  for (auto& s : states_) {
    s->setEnabled(false);
    s->setTime(0.0f);
  }
}

bool LegacyAnimation::isPlaying() const {
  for (auto& s : states_)
    if (s->enabled()) return true;
  return false;
}

bool LegacyAnimation::IsPlaying(const std::string& name) const {
  for (auto& s : states_)
    if (s->name() == name) return s->enabled();
  return false;
}

void LegacyAnimation::Sample() {
  ++sampleCount_;
  for (auto& s : states_)
    if (s->enabled()) {
      // With several states enabled by hand, the last in the list wins.
      sampledClip_ = s->name();
      sampledNormalizedTime_ = s->normalizedTime();
    }
}

void LegacyAnimation::Update() {
  float dt = Time::deltaTime();
  for (auto& s : states_) {
    if (!s->enabled()) continue;
    s->setTime(s->time() + dt * s->speed());
    float length = s->length();
    if (s->time() < length) continue;
    switch (s->wrapMode()) {
      case WrapMode::Loop:
      case WrapMode::PingPong:
        // Carries the overshoot into the next round: length 2 and time 2.3 give 0.3. A zero length
        // is skipped, as fmod by zero is not a number.
        if (length > 0.0f) s->setTime(std::fmod(s->time(), length));
        break;
      case WrapMode::ClampForever:
        s->setTime(length);
        break;
      case WrapMode::Once:
        s->setTime(0.0f);
        s->setEnabled(false);
        break;
    }
  }
}

}  // namespace engine
