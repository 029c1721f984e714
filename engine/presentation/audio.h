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
  // Stops the clip and every one-shot and rewinds to 0.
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
  bool playing_ = false;  // started and not yet stopped or ended
  bool paused_ = false;   // by Pause
  std::vector<Voice> oneShots_;
  AudioClipPtr lastOneShot_;
  float lastOneShotVolume_ = 0.0f;
  bool registered_ = false;
};

}  // namespace engine
