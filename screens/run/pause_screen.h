// The pause panel the HUD opens when the application loses focus in a run: it stops the game (a pause
// reason of its own, held until its hide animation has ended), shows the HUD's rolled score, the best
// score and the challenge banner, and offers resuming and the settings.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/ui/label.h"

namespace shamble {

class ValueRoller;

class PauseScreen : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::Animator> animator;
  // The HUD's score roller (its shown value is what the panel shows).
  engine::Ref<ValueRoller> scoreValue;
  engine::Ref<engine::TextLabel> scoreLabel, highScoreLabel;

  // Shows the panel with the best score and pauses the game.
  void Show(int highScore);
  // The resume button: the banner goes, the panel hides, and the game resumes once it has.
  void Close();
  // The settings button: the settings popup over the panel (the game stays paused).
  void Settings();

  bool holdsPause() const { return holdsPause_; }
  bool closing() const { return static_cast<bool>(closeSequence_); }

 protected:
  void Update() override;
  // Switched off before its hide ended (its panel hidden): the pause it holds goes with it.
  void OnDisable() override;

 private:
  engine::Sequence Closing();
  void ShowScore();
  void Resume();
  engine::SequenceHandle closeSequence_;
  bool holdsPause_ = false;
  long long shownScore_ = -1;
};

}  // namespace shamble
