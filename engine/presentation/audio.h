// Audio clips, audio sources and the global listener. Headless they keep state and timing: a playing
// source's position advances at the start of every frame by the frame's real time × pitch, so a clip
// ends once its length has passed on the real clock, whatever the time scale.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A sound asset: a name and a length in seconds. Compared by identity (the shared pointer).
class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds);
  static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);

  const std::string& name() const { return name_; }
  float length() const { return length_; }

 private:
  std::string name_;
  float length_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// The one listener of the scene: its volume scales and its pause holds every source that does not
// ignore them.
class AudioListener {
 public:
  static float volume();
  static void setVolume(float v);
  static bool pause();
  static void setPause(bool on);
};

// Which clock a delayed start counts on: real time (it runs while the game's time scale is 0) or game
// time (it holds while the game is paused).
enum class AudioClock { Real, Game };

// Plays one clip at a time (plus any number of one-shots) at its object's position.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the source and rewinds it.
  void setClip(AudioClipPtr c);
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  float volume() const { return volume_; }
  void setVolume(float v);
  float pitch() const { return pitch_; }
  void setPitch(float p) { pitch_ = p; }
  bool mute() const { return mute_; }
  void setMute(bool on) { mute_ = on; }
  bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
  void setIgnoreListenerVolume(bool on) { ignoreListenerVolume_ = on; }
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void setIgnoreListenerPause(bool on) { ignoreListenerPause_ = on; }

  // Playback position in the clip, in seconds; a new position is clamped to the clip.
  float time() const { return time_; }
  void setTime(float seconds);

  // Playing and not paused (by Pause or by the listener), with the clip or a one-shot still sounding.
  bool isPlaying() const;
  // Stopped by Pause (or by the listener's pause) in the middle of a clip.
  bool isPaused() const;
  // Playing, not muted, and at a volume above 0 after the listener's volume.
  bool isAudible() const;
  // The volume heard: the source's volume times the listener's unless it ignores it; 0 when muted.
  float effectiveVolume() const;
  // One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  // The clip of the last PlayOneShot and its volume (what tests read).
  const AudioClipPtr& lastOneShot() const { return lastOneShot_; }
  float lastOneShotVolume() const { return lastOneShotVolume_; }

  // Starts the clip at the current position; a source that is already playing starts over from 0.
  // Without a clip nothing happens.
  void Play();
  // Starts the clip (as Play, from the current position) once `seconds` have passed on `clock`, counted
  // from the next frame; a delay of 0 starts it in the next frame. A negative or non-number delay, or
  // no clip: one warning and nothing plays. Another Play, Stop, a new clip or disabling cancels it.
  void PlayDelayed(float seconds, AudioClock clock = AudioClock::Real);
  // A delayed start is waiting, and how long it still waits.
  bool isScheduled() const { return scheduled_; }
  float delayLeft() const { return scheduled_ ? delayLeft_ : 0.0f; }
  // Stops the clip and every one-shot, cancels a delayed start and rewinds to 0.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever the source plays, at volume × the source's volume.
  void PlayOneShot(AudioClipPtr c, float volumeScale = 1.0f);

  // Creation: joins the sources the frame advances.
  void Awake() override;
  // Disabling the source or its object stops it.
  void OnDisable() override;

  // Moves every playing source forward by `realSeconds` × its pitch (the frame does this).
  static void AdvanceAll(float realSeconds);

 private:
  struct Voice {
    AudioClipPtr clip;
    float volume;
    float elapsed;
  };
  bool HeldByListener() const;
  void Advance(float realSeconds);

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool ignoreListenerVolume_ = false;
  bool ignoreListenerPause_ = false;
  float time_ = 0.0f;
  bool playing_ = false;    // started and not yet stopped or ended
  bool paused_ = false;     // by Pause
  bool scheduled_ = false;  // PlayDelayed waits
  float delayLeft_ = 0.0f;
  AudioClock delayClock_ = AudioClock::Real;
  std::vector<Voice> oneShots_;
  AudioClipPtr lastOneShot_;
  float lastOneShotVolume_ = 0.0f;
  bool registered_ = false;
};

}  // namespace engine
