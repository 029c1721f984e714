// The tutorial's answers to the floors below and beside it: the line's reports and its questions to
// the popup, the field's tutorial gate and the store client's purchases. (The foundation's tutorial
// questions are GameScreensPort's.) Installed from app/wiring.cpp.
#pragma once
#include <string>

#include "field/default_ports.h"
#include "line/default_ports.h"
#include "services/ports.h"

namespace shamble {

class TutorialLinePort : public DefaultTutorialPort {
 public:
  bool TutorialEvent(const char* event) override;
  void TutorialZombieCollected() override;
  bool TutorialPopupReady() override;
  bool TutorialPopupFinished() override;
  void TutorialPopupDismiss() override;
  void TutorialPlayerDeath() override;
};

class TutorialFieldScreensPort : public DefaultFieldScreensPort {
 public:
  bool PassedTutorial(const std::string& step) override;
};

class TutorialPurchasePort : public PurchaseTutorialPort {
 public:
  void MadePurchase() override;
};

}  // namespace shamble
