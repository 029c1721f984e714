/*
 * Runs the wait as a sequence; without an audio manager the clip is dropped and not retried.
 */
#include "foundation/audio/play_sound.h"

#include "foundation/audio/audio_manager.h"

namespace shamble {

void PlaySound::Start() {
  StartSequence(PlayNextFrame());
}

engine::Sequence PlaySound::PlayNextFrame() {
  co_await engine::NextFrame();
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(clip);
}

}  // namespace shamble
