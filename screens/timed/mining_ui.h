// The coin miner's player side: the "Miner" dialog (three hunt lengths by video, shortening by video,
// the hunt's progress, collecting), the miner button's timer label, the component that hides the
// button until a second character is unlocked, and the detail panel's small board. Without the
// trusted time the dialog shows a waiting state instead of its buttons.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_message.h"
#include "foundation/roster/shared_types.h"
#include "screens/widgets/progress_bar.h"

namespace shamble {

class MiningUI : public engine::Component, public engine::MessageReceiver {
 public:
  engine::Ref<engine::GameObject> collectButton;
  engine::Ref<engine::TextLabel> collectAmount;
  engine::Ref<engine::GameObject> watchAdButtons;  // children 0, 1, 2
  engine::Ref<engine::GameObject> decreaseTimerGroup;
  engine::Ref<engine::GameObject> timerProgressBarsParent;  // children 0, 1, 2
  engine::Ref<engine::GameObject> endTimerCollectAmountParent;
  engine::Ref<engine::GameObject> tutorialButton;
  engine::Ref<engine::GameObject> watchAdsUnavailableGroup;
  engine::Ref<engine::GameObject> waitingGroup;  // shown while the trusted time is not in
  // The hunters' posed models: a row of slots for the idle and hunting states, one for the finished.
  engine::Ref<engine::GameObject> idleZombieView, finishedZombieView;
  engine::Ref<engine::TextLabel> descriptionLabel, reduceDescriptionLabel;
  std::string detailsKey = "TREASURE_HUNT_DETAILS", decreaseTimerKey = "TREASURE_HUNT_DECREASE",
              endTimerKey = "TREASURE_HUNT_END", resultsKey = "TREASURE_HUNT_RESULTS";
  std::string startTreasureHuntTutorial = "TreasureHuntStart",
              collectTreasureTutorial = "TreasureHuntCollect";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void SetLabels();
  void MinerTimesUp() { SetLabels(); }
  void FirstTierClicked() { Watch(AdZones::COIN_MINER_1); }
  void SecondTierClicked() { Watch(AdZones::COIN_MINER_2); }
  void ThirdTierClicked() { Watch(AdZones::COIN_MINER_3); }
  void DecreaseTimerClicked() { Watch(AdZones::COIN_MINER_TIMER_DECREASE); }
  void TutorialClicked();
  void Close();
  // The video of `zone` paid `minutes`: kept in the save, then applied once the time is in.
  static void PostAd(AdZones zone, int minutes, engine::Ref<MiningUI> dialog);
  bool waitingForTime() const { return waiting_; }

 private:
  void Watch(AdZones zone);
  void ShowHunters(const engine::Ref<engine::GameObject>& view);
  void CloseDialog();
  engine::Sequence ApplyAfterVideo();
  engine::Sequence ProgressBarUpdate();
  engine::Ref<ProgressBar> currentProgressBar;
  bool waiting_ = false;
  bool applying_ = false;
  bool shownWaiting_ = false;
};

class MinerTimer : public engine::Component {
 public:
  enum class States { NONE = 0, READY = 1, MINING = 2, FINISHED = 3 };
  engine::Ref<engine::TextLabel> timerLabel;
  std::int64_t remaining = 0;
  bool initialized = false;
  States state = States::NONE;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool waitShown_ = false;
};

class MinerDisable : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objToDisable;
  void OnEnable() override;
};

class TreasureHuntBoard : public engine::Component {
 public:
  engine::Ref<engine::GameObject> increase, waiting;
  void OnEnable() override { SetLabels(); }
  void SetLabels();
  void WatchAd() {}
};

}  // namespace shamble
