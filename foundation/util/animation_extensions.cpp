/*
 * Steps a clip by hand: it adds up real time between passes, sets the state's normalized time from
 * the sum and samples the pose.
 */
#include "foundation/util/animation_extensions.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace shamble {

engine::Sequence AnimationExtensions::Play(engine::LegacyAnimation* animation, std::string clipName,
                                           bool useTimeScale, std::function<void()> onComplete) {
  // The Ref lets the sequence notice, after a wait, that the animation has gone.
  engine::Ref<engine::LegacyAnimation> anim(animation);
  engine::AnimationState* state = anim ? anim->GetState(clipName) : nullptr;
  if (!state) {
    engine::Log::Warning("AnimationExtensions.Play: no animation clip named \"" + clipName + "\"");
    co_return;
  }
  anim->Play(clipName);
  if (useTimeScale) co_return;

  float progress = 0.0f;
  double last = engine::Time::realtimeSinceStartup();
  const float length = state->length();
  const bool looping = state->wrapMode() == engine::WrapMode::Loop;
  for (bool first = true;; first = false) {
    if (!first) co_await engine::EndOfFrame();
    if (!anim) co_return;  // the animation went with its object
    // Fetched anew in each pass, since a state can disappear while the sequence waits.
    state = anim->GetState(clipName);
    if (!state) co_return;
    const double now = engine::Time::realtimeSinceStartup();
    progress += static_cast<float>(now - last);
    last = now;
    state->setEnabled(true);
    // A clip of length 0 goes straight to its end, which avoids dividing by zero.
    state->setNormalizedTime(length > 0.0f ? progress / length : 1.0f);
    anim->Sample();
    if (progress >= length) {
      if (!looping) break;
      // Time beyond the end is dropped, so each loop starts from exactly 0.
      progress = 0.0f;
    }
  }
  co_await engine::NextFrame();
  if (onComplete) onComplete();
}

}  // namespace shamble
