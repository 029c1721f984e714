/*
 * Plays the game's music, ambience and effects through groups of sources set up in Init. Music has
 * one source, which a timed sequence may switch from an intro to a loop; effects go to a shared
 * one-shot source, a fixed limited group, or positional sources that are reused once silent. The
 * saved sound switch mutes the music source, while the effects switch sets the listener's volume,
 * which music ignores. Pausing is split the same way, between the listener and the sources that
 * ignore its pause.
 */
#include "foundation/audio/audio_manager.h"

#include "engine/core/engine.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/save/save_manager.h"

namespace shamble {

using engine::AudioListener;
using engine::AudioSource;

namespace {
constexpr float kOneShotVolume = 0.5f;
// Sources made in advance, not a cap: a 21st overlapping positional play gets a newly made one.
constexpr size_t kPositionalReserve = 20;

// A fresh engine (tests) starts with the firework flag of a fresh game.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] { AudioManager::fireworksPlayed = false; });
  return true;
}();
}  // namespace

std::vector<AudioSource*> AudioManager::Live(const Sources& sources) {
  std::vector<AudioSource*> out;
  out.reserve(sources.size());
  for (auto& s : sources)
    if (s) out.push_back(s.get());
  return out;
}

// The two flags decide which global switch reaches a source. Music ignores both listener volume
// and pause; ocean, ambience and one-shots follow the volume but play on through a listener pause;
// the limited sources follow both.
AudioSource* AudioManager::AddSource(bool ignoreListenerVolume, bool ignoreListenerPause) {
  auto* s = root_->AddComponent<AudioSource>();
  s->setIgnoreListenerVolume(ignoreListenerVolume);
  s->setIgnoreListenerPause(ignoreListenerPause);
  return s;
}

// Each one needs an object of its own, because a play moves its source's transform; the sources
// added on the root share one.
AudioSource* AudioManager::MakePositionalSource() {
  auto* holder = engine::GameObject::Create("Audio Source", root_.get());
  return holder->AddComponent<AudioSource>();
}

void AudioManager::Init() {
  Singleton<AudioManager>::Init();
  root_ = engine::GameObject::Create("Audio Sources", gameObject());
  music_ = AddSource(true, true);
  ocean_ = AddSource(false, true);
  for (int i = 0; i < numSecondaryAudios; ++i) ambience_.emplace_back(AddSource(false, true));
  sfx_ = AddSource(false, true);
  for (int i = 0; i < numLimitedSources; ++i) limited_.emplace_back(AddSource(false, false));
  positional_.reserve(kPositionalReserve);
  // The positional sources are made now and handed out as plays overlap, so a play in the run
  // builds no object.
  spare_.reserve(kPositionalReserve);
  for (size_t i = 0; i < kPositionalReserve; ++i) spare_.emplace_back(MakePositionalSource());

  // Subscribed after the sources exist, since the handlers and the saved switches below act on
  // them. Both handlers capture this manager, so OnDestroy removes them.
  GameBroadcasts::onAudioChanged.Add([this](bool on) { ToggleAudioEnable(on); }, this);
  GameBroadcasts::onSFXChanged.Add([this](bool on) { ToggleSFXEnable(on); }, this);

  // The hub broadcasts the saved switches once, at its start: a manager made later would miss them.
  if (SaveManager::Initialized())
    if (auto* save = SaveManager::Instance()) {
      ToggleAudioEnable(save->IsSoundOn());
      ToggleSFXEnable(save->IsSFXOn());
    }
}

void AudioManager::OnDestroy() {
  Singleton<AudioManager>::OnDestroy();
  GameBroadcasts::onAudioChanged.RemoveAll(this);
  GameBroadcasts::onSFXChanged.RemoveAll(this);
}

void AudioManager::PlayAudio(const Clip& clip) {
  if (clip && sfx_) sfx_->PlayOneShot(clip, kOneShotVolume);
}

// The position is read once: the sound stays where it began and does not follow the emitter.
AudioSource* AudioManager::Play(const Clip& clip, const engine::Transform& emitter, float volume,
                                float pitch) {
  return Play(clip, emitter.position(), volume, pitch);
}

// Takes an idle source first, then a spare, and builds one as a last resort. The returned source
// goes back into use after it falls silent, so a pointer kept by the caller may later carry
// another sound.
AudioSource* AudioManager::Play(const Clip& clip, const engine::Vector3& point, float volume, float pitch) {
  if (!clip || !root_) return nullptr;
  AudioSource* source = nullptr;
  for (auto& s : positional_)
    if (s && !s->isPlaying()) {
      source = s.get();
      break;
    }
  if (!source) {
    // Loops because a spare's object may have been destroyed, in which case its reference is empty
    // and the next one is tried.
    while (!source && !spare_.empty()) {
      source = spare_.back().get();
      spare_.pop_back();
    }
    if (!source) source = MakePositionalSource();
    positional_.emplace_back(source);
  }
  source->transform().setPosition(point);
  source->setClip(clip);
  source->setVolume(volume);
  source->setPitch(pitch);
  source->Play();
  return source;
}

// With every limited source busy the sound is dropped, which caps how many can overlap.
void AudioManager::PlayLimited(const Clip& clip, float volume) {
  for (auto& s : limited_)
    if (s && !s->isPlaying()) {
      s->setClip(clip);
      s->setVolume(volume);
      s->Play();
      return;
    }
}

void AudioManager::PlayMenuBackground() {
  // Stopped first, or a sequence still waiting on its intro would later put its loop over the menu
  // music.
  musicSequence_.Stop();
  // Menu music that is already set is left alone, so arriving from the death sequence's loop does
  // not restart it.
  if (music_ && music_->clip() != menuMusic) {
    music_->setClip(menuMusic);
    music_->setLoop(true);
    music_->setTime(0.0f);
    music_->Play();
  }
  PlayOceanBackground();
}

void AudioManager::PlayOceanBackground() {
  if (!ocean_ || ocean_->clip() == oceanClip) return;
  ocean_->setClip(oceanClip);
  ocean_->setLoop(true);
  ocean_->Play();
}

void AudioManager::PlayLevelBackground() {
  PlayMusicSequence(gameMusicIntro, gameMusic);
}

void AudioManager::PlayDeathBackground() {
  PlayMusicSequence(gameMusicOutro, menuMusic);
  PlayAudio(playerDeathClip);
}

void AudioManager::PlayMusicSequence(Clip intro, Clip loop) {
  // Two running sequences would both write to the music source, the older one cutting into the
  // newer.
  musicSequence_.Stop();
  musicSequence_ = StartSequence(MusicSequence(std::move(intro), std::move(loop)));
}

// The clips are taken by value because the coroutine outlives its caller's arguments across the
// wait.
engine::Sequence AudioManager::MusicSequence(Clip intro, Clip loop) {
  if (!music_) co_return;
  music_->setClip(intro);
  music_->setLoop(false);
  music_->setTime(0.0f);
  music_->Play();
  // A missing intro counts as one of no length: the loop still follows.
  co_await engine::WaitRealSeconds(intro ? intro->length() : 0.0f);
  // Checked again, as the source may have been destroyed during the wait.
  if (!music_) co_return;
  music_->setClip(loop);
  music_->setLoop(true);
  music_->setTime(0.0f);
  music_->Play();
}

// Returns the position to hand to ResumeMusic. The music sequence is not stopped here, so an
// interrupted intro still gives way to its loop when its wait ends.
float AudioManager::InteruptMusic() {
  if (!music_) return 0.0f;
  const float position = music_->time();
  music_->Stop();
  return position;
}

void AudioManager::ResumeMusic(float seconds) {
  // Acts on stopped game music alone, so a track started in the meantime is not moved to the old
  // position.
  if (!music_ || music_->isPlaying() || music_->clip() != gameMusic) return;
  music_->setTime(seconds);
  music_->Play();
}

// Each call takes another idle source, so different loops can sound together, and the same clip
// asked for twice plays twice. With none idle the call does nothing.
void AudioManager::PlayActAmbience(const Clip& clip) {
  for (auto& s : ambience_)
    if (s && !s->isPlaying()) {
      s->setClip(clip);
      s->setLoop(true);
      s->Play();
      return;
    }
}

void AudioManager::StopActAmbience() {
  for (auto& s : ambience_)
    if (s && s->isPlaying()) s->Stop();
}

void AudioManager::PlayZombieBite(const engine::Vector3& position) {
  Play(zombieBiteClip, position, 1.0f, 1.0f);
}

void AudioManager::PlayZombieDeath(const engine::Vector3& position) {
  Play(zombieDeathClip, position, 1.0f, 1.0f);
}

void AudioManager::PlayMeleeHit() {
  PlayLimited(meleeHitClip, 1.0f);
}

void AudioManager::PlayZombieFirework(bool forcePlay) {
  // Unforced calls alternate: the first plays and sets the flag, the second stays silent and
  // clears it, the third plays. A forced call skips this test and sets the flag, so the next
  // unforced one is silent.
  if (fireworksPlayed && !forcePlay) {
    fireworksPlayed = false;
    return;
  }
  PlayLimited(zombieFireworkClip, 1.0f);
  fireworksPlayed = true;
}

void AudioManager::ToggleAudioEnable(bool enabled) {
  if (music_) music_->setMute(!enabled);
}

void AudioManager::ToggleSFXEnable(bool enabled) {
  AudioListener::setVolume(enabled ? 1.0f : 0.0f);
}

void AudioManager::PauseGameAudio(bool pause) {
  AudioListener::setPause(pause);
}

// Handles the sources set to ignore the listener's pause. The limited ones are left out because
// that pause already holds them.
void AudioManager::PauseNonGameAudio(bool pause) {
  std::vector<AudioSource*> sources{music_.get(), ocean_.get()};
  for (auto* s : Live(ambience_)) sources.push_back(s);
  sources.push_back(sfx_.get());
  for (auto* s : sources) {
    if (!s) continue;
    if (pause)
      s->Pause();
    else
      s->UnPause();
  }
}

// Resuming goes back to the saved switches, not simply to on: with effects switched off, the
// listener's volume stays 0 after the pause. Without a save manager both count as on.
void AudioManager::PauseAllAudio(bool pause) {
  SaveManager* save = SaveManager::Instance();
  const bool soundOn = save ? save->IsSoundOn() : true;
  const bool sfxOn = save ? save->IsSFXOn() : true;
  ToggleAudioEnable(pause ? false : soundOn);
  AudioListener::setVolume(!pause && sfxOn ? 1.0f : 0.0f);
  AudioListener::setPause(pause);
  PauseNonGameAudio(pause);
}

// Positional sources are left out, since each play sets its own pitch.
void AudioManager::SetAudioSpeed(float speed) {
  if (music_) music_->setPitch(speed);
  if (ocean_) ocean_->setPitch(speed);
  if (sfx_) sfx_->setPitch(speed);
  for (auto* s : Live(ambience_)) s->setPitch(speed);
}

}  // namespace shamble
