// Plays one authored clip through the audio manager's one-shot source, a frame after it starts.
#pragma once
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/sequence.h"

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
