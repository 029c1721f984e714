// The daily login dialog ("DailyLoginDialog"): seven rows, one per day of the prize table, showing
// whether the day is claimed, ready or still to come, and a collect button for the ready row. The
// press pays and records the day at once (the coins then fly into the header); however the dialog
// closes, the daily login's close bookkeeping runs once.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_message.h"
#include "progression/daily/daily_login_manager.h"
#include "screens/widgets/button_event.h"

namespace shamble {

class DailyLoginLineEvent : public engine::Component {
 public:
  engine::Ref<engine::Image> bgImage;
  engine::Color claimedBG{0.95f, 0.75f, 0.2f, 1}, unclaimedBG{0.35f, 0.35f, 0.4f, 1};
  engine::Ref<engine::TextLabel> amountText;
  engine::Ref<engine::GameObject> active, inactive;
  engine::Ref<engine::TextLabel> dayText;
  engine::Ref<engine::GameObject> icon;
  int dayIndex = -1;
  DL_AvailabilityStatus status = DL_AvailabilityStatus::NOT_READY;
  DailyLoginPrize data;

  DL_AvailabilityStatus SetInformation(int index, const DailyLoginPrize& prize);
  void RefreshInformation();
  void onCollectPressed();
};

class DailyLoginEvents : public engine::Component, public engine::MessageReceiver {
 public:
  engine::Ref<engine::GameObject> animatorControl;
  engine::Ref<engine::GameObject> contentHolder;
  engine::Ref<ButtonEvent> collectButton;
  engine::Ref<engine::TextLabel> amountText;
  int collectDay = -1;
  bool collected = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void BuildInformation();
  void CollectReward();
  void onCollectReward();
  void Refresh() {}
  bool closed() const { return closed_; }

 private:
  engine::Sequence OpeningSequence();
  DailyLoginLineEvent* Row(int index) const;
  void OwnClose();
  bool closed_ = false;
  bool collectHooked_ = false;
};

}  // namespace shamble
