// The challenge banner ("Toasts/ChallengeToast"): slides in with the active challenge's text,
// progress and coin reward (the done look once complete), stays at least 3 s of real time, longer
// while a pause or game-over panel holds it, and tells the banner queue when it has slid out. On the
// results and collection screens it shows only a complete challenge and then asks for its reward.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio.h"
#include "engine/ui/label.h"

namespace shamble {

class ProgressBar;

class ChallengeDataSetter : public engine::Component {
 public:
  // How long the banner stays in at least (real seconds).
  static constexpr float kHoldSeconds = 3.0f;

  // Authored.
  engine::Ref<engine::TextLabel> descriptionText;
  engine::Ref<ProgressBar> progressBar;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> doneHolder, particlesHolder, completeContainer;
  engine::Ref<engine::TextLabel> rewardAmount;
  engine::AudioClipPtr completeClip;
  // The tutorial the banner waits for.
  std::string challengeTutorial = "tutorialChallenge";

  // Held open (pause, game over, or a complete challenge on the results or collection screen).
  bool isOnPause = false;
  // May close.
  bool closeFlag = true;

  // The queue's request: shows the banner once its tutorial has been passed, else nothing.
  void RefreshInformation();
  void ShowChallengeOnPause();
  void HideChallengeOnPause();
  void OnForceHide();
  bool IsPanelAnimating() const { return isOnPause || !closeFlag; }
  // Neither the results nor the collection screen shows.
  static bool CanShow();
  // The show sequence is running.
  bool showing() const { return static_cast<bool>(showSequence_); }

 protected:
  // Switched off from outside before it closed: the queue is told all the same.
  void OnDisable() override;

 private:
  engine::Sequence Refresh();
  engine::Sequence Show();
  float ClipLength() const;
  void Closed();

  engine::SequenceHandle showSequence_;
  float timer_ = 0.0f;
  // Between its activation by a request and telling the queue it has closed.
  bool open_ = false;
};

}  // namespace shamble
