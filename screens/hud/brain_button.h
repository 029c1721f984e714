// The HUD's brain button: spends a stored brain (the shield sold as "Brains") to shield the player's
// line, then cools down. The count shows the saved brains plus those the tutorial granted for this
// run; the cooldown waits while any shield is up, and the icon's material shows the fill.
#pragma once
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_message.h"
#include "screens/run/game_over_information_updater.h"

namespace shamble {

class Countdown;
class LinePickup;
class ZombieLine;

class BrainButton : public engine::Component, public engine::MessageReceiver {
 public:
  // The saved count of bought brains.
  static constexpr const char* kBrainPowerupsKey = "BrainPowerups";

  // --- authored ---
  engine::Ref<engine::TextLabel> countLabel;  // its first child's label (the "x") takes its colour
  engine::Ref<Countdown> cooldownCountdown;
  engine::Ref<engine::Image> icon;  // its material takes "_time" and "_filling"
  float cooldownTime = 0.0f;
  engine::Ref<LinePickup> pickup;  // the shield a brain grants

  // Brains the tutorial granted in this run; not saved.
  int additionalBrains = 0;

  BrainButton();

  // The press: shields the line with a brain when one is there and the button may be used.
  void Activate();
  // The cooldown is over and running, and the player's line is not in its pause after a death.
  bool CanUseBrain() const;
  // The tutorial grants one brain for this run ("AddTutorialBrain").
  void AddTutorialBrain();
  // The brain's picture and one, for the tutorial's popup.
  PopupReward GetPopupReward() const { return {icon.get(), 1}; }
  // The brains the label counts: saved plus granted.
  int Available() const;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  static ZombieLine* PlayerLine();
  void RefreshLabel();

  engine::Ref<engine::TextLabel> xLabel_;
  float time_ = 0.0f;
  int shown_ = -1;
  int grey_ = -1;  // -1 before the first frame, else whether the labels are grey
};

}  // namespace shamble
