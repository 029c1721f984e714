#include "engine/presentation/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace engine {

namespace {

struct AudioState {
  std::vector<AudioSource*> sources;    // live sources in creation order
  std::vector<AudioSource*> advancing;  // the frame's copy of `sources`, kept between frames
  bool hooked = false;                  // the frame-begin listener is registered
  float listenerVolume = 1.0f;
  bool listenerPause = false;
  // Room for every source a scene makes as its pooled objects first wake in play.
  AudioState() {
    sources.reserve(kSourceRoom);
    advancing.reserve(kSourceRoom);
  }
  static constexpr std::size_t kSourceRoom = 512;
};

AudioState& State() {
  static AudioState s;
  return s;
}

// Engine::Reset clears the frame-begin listeners right after raising `resetting`, so the hook is
// registered again by the next source that comes to life.
[[maybe_unused]] const bool kResetHook = [] {
  Engine::resetting().Add([] {
    auto& s = State();
    s.hooked = false;
    s.listenerVolume = 1.0f;
    s.listenerPause = false;
  });
  return true;
}();

void EnsureHooked() {
  auto& s = State();
  if (s.hooked) return;
  s.hooked = true;
  Engine::frameBegin().Add([] { AudioSource::AdvanceAll(Time::unscaledDeltaTime()); });
}

}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::max(0.0f, lengthSeconds)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

float AudioListener::volume() {
  return State().listenerVolume;
}
void AudioListener::setVolume(float v) {
  State().listenerVolume = Mathf::Clamp01(v);
}
bool AudioListener::pause() {
  return State().listenerPause;
}
void AudioListener::setPause(bool on) {
  State().listenerPause = on;
}

AudioSource::AudioSource() {
  oneShots_.reserve(8);  // overlapping one-shots on one source; more grow the list once
}

AudioSource::~AudioSource() {
  if (!registered_) return;
  auto& v = State().sources;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void AudioSource::Awake() {
  if (!registered_) {
    State().sources.push_back(this);
    registered_ = true;
  }
  EnsureHooked();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::setClip(AudioClipPtr c) {
  if (c == clip_) return;
  clip_ = std::move(c);
  playing_ = false;
  scheduled_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::setVolume(float v) {
  volume_ = Mathf::Clamp01(v);
}

void AudioSource::setTime(float seconds) {
  float length = clip_ ? clip_->length() : 0.0f;
  time_ = Mathf::Clamp(seconds, 0.0f, length);
}

bool AudioSource::HeldByListener() const {
  return AudioListener::pause() && !ignoreListenerPause_;
}

bool AudioSource::isPlaying() const {
  return (playing_ || !oneShots_.empty()) && !paused_ && !HeldByListener();
}

bool AudioSource::isPaused() const {
  return (playing_ || !oneShots_.empty()) && (paused_ || HeldByListener());
}

float AudioSource::effectiveVolume() const {
  if (mute_) return 0.0f;
  return volume_ * (ignoreListenerVolume_ ? 1.0f : AudioListener::volume());
}

bool AudioSource::isAudible() const {
  return isPlaying() && effectiveVolume() > 0.0f;
}

void AudioSource::Play() {
  if (!clip_) return;
  scheduled_ = false;
  if (playing_ && !paused_) time_ = 0.0f;
  playing_ = true;
  paused_ = false;
}

void AudioSource::PlayDelayed(float seconds, AudioClock clock) {
  const std::string who = gameObject() ? gameObject()->name() : std::string("?");
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
    Log::Warning("AudioSource " + who + ": a delay of " + std::to_string(seconds) +
                 " s cannot be waited; nothing plays");
    return;
  }
  if (!clip_) {
    Log::Warning("AudioSource " + who + ": no clip to play after the delay");
    return;
  }
  scheduled_ = true;
  delayLeft_ = seconds;
  delayClock_ = clock;
}

void AudioSource::Stop() {
  scheduled_ = false;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr c, float volumeScale) {
  if (!c) return;
  lastOneShot_ = c;
  lastOneShotVolume_ = volumeScale;
  oneShots_.push_back(Voice{std::move(c), volumeScale, 0.0f});
}

void AudioSource::Advance(float realSeconds) {
  // Silent and waiting for nothing: no clock of this source moves (most of them, most frames).
  if (!scheduled_ && !playing_ && oneShots_.empty()) return;
  if (!isActiveAndEnabled() || paused_ || HeldByListener()) return;
  float step = realSeconds * std::max(0.0f, pitch_);
  bool startedNow = false;
  if (scheduled_) {
    delayLeft_ -= delayClock_ == AudioClock::Real ? realSeconds : Time::deltaTime();
    // A hair of rounding left over from summing frame times counts as reached.
    if (delayLeft_ <= 1e-5f) {
      scheduled_ = false;
      if (playing_ && !paused_) time_ = 0.0f;
      playing_ = true;
      startedNow = true;  // it starts in this frame, from where it stands
    }
  }
  if (playing_) {
    float length = clip_ ? clip_->length() : 0.0f;
    if (!startedNow) time_ += step;
    if (time_ >= length) {
      if (loop_ && length > 0.0f) {
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  for (auto& v : oneShots_) v.elapsed += step;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [](const Voice& v) { return v.elapsed >= v.clip->length(); }),
                  oneShots_.end());
}

void AudioSource::AdvanceAll(float realSeconds) {
  // The sources as they were at the start of the step, in storage that outlives the frame (no
  // allocation per frame once it has grown).
  AudioState& state = State();
  state.advancing.assign(state.sources.begin(), state.sources.end());
  for (std::size_t i = 0; i < state.advancing.size(); ++i) state.advancing[i]->Advance(realSeconds);
}

}  // namespace engine
