// The screens' answers to progression's popup calls: the till's not-enough-coins box and the store at
// its coin packs. And the game-over panel's figures, the banner queue and the challenge reward's
// roll-out.
#pragma once
#include "progression/default_ports.h"

namespace shamble {

class ProgressionScreens : public DefaultProgressionScreensPort {
 public:
  void ShowOKOnlyDialog(const std::string& title, const std::string& text, const std::string& buttonKey,
                        bool aboveHeader, std::function<void()> onButton) override;
  void ShowStoreDialogCoins() override;
  void UpdateGameInfo(int curScore, int highScore) override;
  void AddMessage(Characters character, bool asHuman, const std::string& text,
                  GameNotificationType type) override;
  void ShowAchievementEarned(int amount, std::function<void(bool finished)> done) override;
  void RefreshChallengesInfo() override;
};

}  // namespace shamble
