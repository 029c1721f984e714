// The tutorial's text panel: a list of pages shown one after another with a tap-to-continue prompt,
// a reward icon and amount on one page, and on its last page, optionally, a highlighted element whose
// press closes it. Its overlay's animator has the bool "Panel", the trigger "Panel Next" and, on layer
// 1, the states "Panel Next 2" (the page may turn) and "Off" (the panel has gone).
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_events.h"

namespace shamble {

class TutorialScreen;

class TutorialPopup : public engine::Component {
 public:
  // What shows of the panel (hidden while no popup is up).
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::TextLabel> description;
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::TextLabel> rewardLabel;
  // The prompt's animator: trigger "Wait"; layer 0 reaches "Reveal" when the prompt is fully shown.
  engine::Ref<engine::Animator> tapToContinue;
  // Catches taps on the popup while its hit-testing is on.
  engine::Ref<engine::Graphic> screen;
  bool dismissImmediate = false;
  bool waitForInput = false;
  bool buttonDismiss = false;
  std::vector<std::string> descriptions;
  int descriptionIndex = 0;
  int rewardIndex = 0;
  std::string rewardPath, rewardMessagePath, rewardMessage;
  std::string buttonPath;
  bool flipArrow = false;

  void SetText(std::vector<std::string> pages);
  void SetButton(const std::string& path, bool flip);
  void SetReward(int page, const std::string& path, const std::string& messagePath,
                 const std::string& message);
  void MovePanelDown(bool down);
  void Go();
  bool Ready() const;
  bool Finished() const;
  void Dismiss();
  // The popup is showing (from Go until its close has reported).
  bool showing() const { return showing_; }
  bool turning() const { return pageTurn_.running(); }

  void OnDestroy() override;

 private:
  // Shows or hides the reward's icon and amount.
  void ShowReward(bool show);
  TutorialScreen* Overlay() const;
  engine::Animator* OverlayAnimator() const;
  bool OverlayLayerIn(const char* state) const;
  void ShowPage();
  void SetScreenHits(bool on);
  void ShowPrompt(bool on);
  engine::Sequence Wait();
  engine::Sequence PageTurn();
  engine::Sequence Close();
  void ReportClosed();
  engine::SequenceHandle wait_, pageTurn_, close_;
  bool showing_ = false;
  bool rewardShown_ = false;
};

// The popup's full-screen touch area: a tap on it is the popup's "next".
class TutorialPopupTapArea : public engine::Component, public engine::PointerClickHandler {
 public:
  engine::Ref<TutorialPopup> popup;
  void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace shamble
