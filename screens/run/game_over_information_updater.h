// The game-over panel's component: fills the run's score, the best score, the coin balance and the
// price of the next continue (doubling with each continue of the run), shows the video button while
// the run's one video revive is unused, raises the new-best badge, and forwards the panel's three
// buttons. It also serves the revive tutorial, during which a continue is free and its coins are
// only shown.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_message.h"
#include "screens/tutorial/popup_reward_handler.h"

namespace shamble {

class ValueRoller;

// The revive tutorial's popup shows the continue's price as its reward and sends
// "GainCoinsForTutorial" here.
class GameOverInformationUpdater : public engine::Component,
                                   public engine::MessageReceiver,
                                   public IPopupRewardHandler {
 public:
  GameOverInformationUpdater();
  engine::Ref<engine::TextLabel> highScoreLabel, currentScoreLabel, coinsLabel;
  engine::Ref<ValueRoller> currentCoinsValue;
  engine::Ref<engine::GameObject> watchAdButton;
  // The base price of a continue.
  int coinsToContinue = 100;
  std::string watchAdCallback = "SaveLife";
  std::string continueCallback = "PostMatch";
  engine::Ref<engine::Image> coinsIcon;
  bool triggerHighScore = false;
  // The tutorial that teaches the revive (its record's name in the tutorial list).
  std::string reviveTutorial = "Revive";

  // The price of the next continue: coinsToContinue × 2^Continues, in 64 bits and held at the int
  // range's top, never below 0.
  int CostToContinue() const;
  static int CostToContinue(int basePrice, int continues);

  void SetData(int score, int highScore);
  // The three buttons.
  void WatchAd();
  void PayToContinue();
  void Continue();
  // The revive tutorial: the price flies into the header and the shown balance rises by it; the save
  // is untouched.
  void GainCoinsForTutorial();
  PopupReward GetPopupReward() const override { return {coinsIcon.get(), CostToContinue()}; }

  // Re-applies the badge, and tells "DialogOpen" 0.5 s of real time later.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool OnReviveTutorial() const;
  void OnTutorialCoinsShown();
  void StopListeningForCoins();
  engine::Sequence TellOpen();
  bool listeningForCoins_ = false;
};

}  // namespace shamble
