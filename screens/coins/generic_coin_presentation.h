// The popup form of a coin reward: a big coin (its picture chosen by the amount) pops in with the
// amount, hands the amount to the header's roll-out, and closes when that roll-out is done. Opened
// from the template "GenericCoinPresentation" under "PopUpContainer" (made afresh each time).
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace shamble {

class Dialog;

class GenericCoinPresentation : public engine::Component {
 public:
  // A coin picture for amounts above `minimumCoinValue`.
  struct CoinDisplayFactor {
    std::string texture;
    int minimumCoinValue = 0;
  };

  // Authored: the amount's label, the big coin, the pictures in ascending order of their minimum.
  engine::Ref<engine::TextLabel> amountText;
  engine::Ref<engine::Image> coinImage;
  std::vector<CoinDisplayFactor> list;

  // PopupManager.ShowGenericCoinPresentation: the popup shown with `amount`; nullptr (logged) without
  // the canvas or the template.
  static Dialog* Show(int amount);
  // Right after the popup is shown: the coin pops in (0.1 s), 0.2 s later the header roll-out of the
  // amount starts; when it is done "UpdateCurrency", the coin shrinks away (0.1 s) and the popup
  // closes. All on real time. A roll-out cut short closes the popup the same way.
  void ShowGenericCoinPresentation(int amount);

 private:
  engine::Sequence HandOver(int amount);
  void RolloutDone();
};

}  // namespace shamble
