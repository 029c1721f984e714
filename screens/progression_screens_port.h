// The screens' answers to progression's popup calls: the till's not-enough-coins box and the store at
// its coin packs. And the game-over panel's figures.
#pragma once
#include "progression/default_ports.h"

namespace shamble {

class ProgressionScreens : public DefaultProgressionScreensPort {
 public:
  void ShowOKOnlyDialog(const std::string& title, const std::string& text, const std::string& buttonKey,
                        bool aboveHeader, std::function<void()> onButton) override;
  void ShowStoreDialogCoins() override;
  void UpdateGameInfo(int curScore, int highScore) override;
};

}  // namespace shamble
