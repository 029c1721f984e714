// The intro panel's countdown: a short real-time delay, then the countdown animation with its
// numbers (or, during the first tutorial, a hidden wait of the same length in game time), with the
// countdown sound timed so that its 6.25 s mark falls where the countdown ends; at the end
// "CountdownComplete", on which the line starts walking.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio.h"

namespace shamble {

class IntroScreen : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // The point of the countdown sound that falls on the end of the countdown, and its pitch.
  static constexpr float kSoundMark = 6.25f;
  static constexpr float kSoundPitch = 0.8f;

  // Real seconds before the countdown animation starts.
  float delayTime = 1.0f;
  // The delay still to go.
  float timer = 0.0f;
  // Plays the countdown sound (kept outside the panel, so it sounds past the panel's hiding).
  engine::Ref<engine::AudioSource> source;
  bool bShowNumbers = true;
  // Seconds of the countdown clip on the panel's animator, which ends with its "OnGo" event; authored
  // with the clip, so it is known while the animator is still switched off.
  float countdownLength = 3.0f;

  // Shown: the animator off and every child hidden; the countdown starts unless the tutorial holds it.
  void OnEnable() override;
  // The delay counts down on real time.
  void Update() override;
  // Starts the delay and the sound (the tutorial calls it when it releases an intro it held).
  void StartIntro();
  // The end of the countdown: "CountdownComplete".
  void OnGo();
  bool OnAnimationEvent(const engine::AnimationEvent& e) override;

  // Where the sound starts in its clip and after how many real seconds, for a delay and a clip length.
  struct SoundStart {
    float position;
    float delay;
  };
  static SoundStart SoundTiming(float delaySeconds, float countdownSeconds);

 private:
  void ShowChildren(bool on);
  void PlaySound();
  engine::Sequence HiddenWait();
  bool toldNoAnimator_ = false, toldNoSound_ = false;
};

}  // namespace shamble
