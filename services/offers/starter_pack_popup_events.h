// The starter-pack popup ("StarterPackPopUp"): fills in the pack's title, summed rewards, character
// model, abilities and multiplier and its badge, and buys the pack from its button. The popup stack
// opens it and then sends it "OnInitialize" (after "SetStarterPackIndex" when a store entry chose
// the pack).
#pragma once
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_message.h"
#include "screens/widgets/button_event.h"

namespace shamble {

class StarterPackPopupEvents : public engine::Component, public engine::MessageReceiver {
 public:
  // --- authored ---
  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::TextLabel> description, title, abilities, multiplier, brainText, coinsText;
  engine::Ref<ButtonEvent> buyButton;
  engine::Ref<engine::GameObject> sale, oneTime;
  // -1: the pack that "StarterPackIndex" names.
  int starterPackIndex = -1;

  void OnInitialize();
  // Creation: takes the messages "OnInitialize" and "SetStarterPackIndex".
  void Awake() override;
};

// A starter-pack entry of the store: its button opens the popup for `packNumber`.
class StarterPackStoreEvents : public engine::Component {
 public:
  int packNumber = -1;
  void ShowStarterPackOffer();
};

}  // namespace shamble
