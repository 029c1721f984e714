// The screens' answers to progression's popup calls: the till's not-enough-coins box and the store at
// its coin packs. The game-over panel's figures wait for the game-over screen.
#pragma once
#include "progression/default_ports.h"

namespace shamble {

class ProgressionScreens : public DefaultProgressionScreensPort {
 public:
  void ShowOKOnlyDialog(const std::string& title, const std::string& text, const std::string& buttonKey,
                        bool aboveHeader, std::function<void()> onButton) override;
  void ShowStoreDialogCoins() override;
};

}  // namespace shamble
