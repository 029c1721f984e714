// The screens' answers with the two video buttons served: the game-over panel's revive by video
// ("SaveLife") and the coin video ("WatchVideoForCurrency"). Installed from app/wiring.cpp in place
// of the screens' own port.
#pragma once
#include "screens/screens_port.h"

namespace shamble {

class VideoScreensPort : public GameScreensPort {
 public:
  // The revive: its close callback attached once, then the SAVE_ME video; the run goes on when the
  // video has paid its revive and closed.
  void WatchVideoToSaveLife() override;
  // The coin video of the results screen (`results`) or of the other screens.
  void WatchVideoForCurrency(bool results) override;
};

}  // namespace shamble
