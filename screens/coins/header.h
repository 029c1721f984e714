// The header bar of the menu screens (on "Header"): when a dialog has shown the coin total over the
// main screen for its coin presentation, it hides the total again half a second after the total has
// rolled to the saved balance.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace shamble {

class Header : public engine::Component {
 public:
  // Called by the daily login and the starter pack popups right after they showed the total: hides it
  // once the header's total tells it reached the balance ("CoinValueRollerComplete").
  void HideCoinsAfterPresentation();
  // The total reached the balance: the delayed hide starts.
  void OnCoinPresentationDone();
  bool waitingForRoller() const { return listening_; }

 protected:
  // Gone or switched off: no listener is left behind and a pending hide is dropped.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // 0.5 s of real time, then the total is hidden and the header stops listening.
  engine::Sequence HideCoinsAfterDelay();
  void StopListening();
  bool listening_ = false;
};

}  // namespace shamble
