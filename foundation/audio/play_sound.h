// Plays one authored clip through the audio manager's one-shot source, a frame after it starts.
#pragma once
#include "engine/presentation/audio.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace shamble {

class PlaySound : public engine::Component {
 public:
  engine::AudioClipPtr clip;

  // Once before the first update: waits one frame, then plays the clip.
  void Start() override;

 private:
  engine::Sequence PlayNextFrame();
};

}  // namespace shamble
