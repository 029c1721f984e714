// The line's calls to the game-flow hub, answered by the running game: the game over and the reported
// events reach the game manager, the saved values the save manager, each while it is up.
// app/wiring.cpp installs it; a test that wants the game's hub installs it with ScopedLinePorts.
#pragma once
#include "line/ports.h"

namespace shamble {

class GameHubPort : public HubPort {
 public:
  void GameOver() override;
  void ReportEvent(const std::string& event) override;
  int GetSavedInt(const char* key, int fallback) override;
  // An edited save at the top of the range stays there.
  void IncrementSavedInt(const char* key) override;
  void SetSavedFloat(const std::string& key, float value) override;
};

}  // namespace shamble
