// Plays a legacy animation clip on real time, so that interface animations run while the game's
// time scale is 0. The caller runs the returned sequence on a component of its own.
#pragma once
#include <functional>
#include <string>

#include "engine/presentation/animation.h"
#include "engine/core/sequence.h"

namespace shamble {

class AnimationExtensions {
 public:
  // useTimeScale false: steps the clip by real time at once and then at the end of every frame; a
  // looping clip goes on for ever, any other runs `onComplete` (when given) one frame after its last
  // step. useTimeScale true: starts the clip on the scaled clock and ends at once, without
  // `onComplete`. An unknown clip is logged and ends the sequence without `onComplete`.
  static engine::Sequence Play(engine::LegacyAnimation* animation, std::string clipName, bool useTimeScale,
                               std::function<void()> onComplete);
};

}  // namespace shamble
