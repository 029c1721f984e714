// Plays every piece of music and every sound of the game through sources built once: music, ocean,
// act ambiences, one-shots, a limited pool that caps character sounds, and a positional pool that
// grows when all its sources are busy. Drives the music flow (menu loop; level intro then loop;
// death outro then menu loop) and applies the music and sound-effect switches.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/audio.h"
#include "foundation/core/singleton.h"

namespace shamble {

class AudioManager : public Singleton<AudioManager> {
 public:
  using Clip = engine::AudioClipPtr;

  // Authored clips (a missing one is ignored where it would play).
  Clip menuMusic;
  Clip gameMusicIntro;
  Clip gameMusic;
  Clip gameMusicOutro;
  Clip oceanClip;
  Clip meleeHitClip;
  Clip zombieBiteClip;
  Clip zombieDeathClip;
  Clip zombieFireworkClip;
  Clip playerDeathClip;
  // Authored pool sizes.
  int numSecondaryAudios = 0;
  int numLimitedSources = 5;

  // Makes every other unforced firework request silent.
  static inline bool fireworksPlayed = false;

  // A one-shot on the effects source at volume 0.5.
  void PlayAudio(const Clip& clip);
  // Positional play at the emitter's position now (the sound does not follow it).
  engine::AudioSource* Play(const Clip& clip, const engine::Transform& emitter, float volume, float pitch);
  // Positional play at a point on the first free source of the pool, which grows when none is free.
  // nullptr for a missing clip.
  engine::AudioSource* Play(const Clip& clip, const engine::Vector3& point, float volume, float pitch);
  // The first limited source that is not playing takes the clip; when all play, the sound is dropped.
  void PlayLimited(const Clip& clip, float volume);

  void PlayMenuBackground();
  void PlayOceanBackground();
  void PlayLevelBackground();
  void PlayDeathBackground();
  // The music's playback position, then the music stops.
  float InteruptMusic();
  // Only while the music does not play and holds the level loop: seek to the position and play.
  void ResumeMusic(float seconds);

  void PlayActAmbience(const Clip& clip);
  void StopActAmbience();

  void PlayZombieBite(const engine::Vector3& position);
  void PlayZombieDeath(const engine::Vector3& position);
  void PlayMeleeHit();
  void PlayZombieFirework(bool forcePlay);

  // The music switch: the music source is muted when not enabled.
  void ToggleAudioEnable(bool enabled);
  // The sound-effect switch: the listener's volume, which every source but the music follows.
  void ToggleSFXEnable(bool enabled);
  // The pause screen: the listener's pause, which holds the two pools only.
  void PauseGameAudio(bool pause);
  // Pauses or resumes the music, ocean, ambience and effects sources.
  void PauseNonGameAudio(bool pause);
  // The advertisement pause: everything silent and held; unpausing restores the saved switches.
  void PauseAllAudio(bool pause);
  void UnPauseAllAudio() { PauseAllAudio(false); }
  // The pitch of the music, ocean, effects and ambience sources (the pools keep theirs).
  void SetAudioSpeed(float speed);

  // The sources, for the game's own checks and for tests.
  engine::AudioSource* musicSource() const { return music_.get(); }
  engine::AudioSource* oceanSource() const { return ocean_.get(); }
  engine::AudioSource* sfxSource() const { return sfx_.get(); }
  std::vector<engine::AudioSource*> ambienceSources() const { return Live(ambience_); }
  std::vector<engine::AudioSource*> limitedSources() const { return Live(limited_); }
  std::vector<engine::AudioSource*> positionalSources() const { return Live(positional_); }
  engine::GameObject* sourcesRoot() const { return root_.get(); }
  bool musicSequenceRunning() const { return musicSequence_.running(); }

 protected:
  // Builds the sources, follows the hub's switch broadcasts and applies the saved switches when the
  // save is already loaded (the hub may have broadcast them before this manager existed).
  void Init() override;
  void OnDestroy() override;

 private:
  using Sources = std::vector<engine::Ref<engine::AudioSource>>;
  static std::vector<engine::AudioSource*> Live(const Sources& sources);
  engine::AudioSource* AddSource(bool ignoreListenerVolume, bool ignoreListenerPause);
  void PlayMusicSequence(Clip intro, Clip loop);
  // Intro once, then the loop; the wait is real time.
  engine::Sequence MusicSequence(Clip intro, Clip loop);

  // A new positional source under the root (not yet in the list).
  engine::AudioSource* MakePositionalSource();

  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::AudioSource> music_;
  engine::Ref<engine::AudioSource> ocean_;
  engine::Ref<engine::AudioSource> sfx_;
  Sources ambience_;
  Sources limited_;
  Sources positional_;
  Sources spare_;  // positional sources made up front, not yet handed out
  engine::SequenceHandle musicSequence_;
};

}  // namespace shamble
