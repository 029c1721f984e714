// Watches the coin miner on every screen, for the life of the game: a video reward kept in the save is
// applied once the trusted time is in (whatever became of the dialog that asked for the video), a
// saved hunt too far ahead is brought back, and the log says once per wait that a pending hunt waits
// for the server time. Allocates nothing per frame.
#pragma once
#include "foundation/core/singleton.h"

namespace shamble {

class MinerWatch : public Singleton<MinerWatch> {
 public:
  // While a dialog applies a kept video itself, the watch leaves it to it.
  static inline int dialogsApplying = 0;

  void Update() override;

 private:
  bool waitLogged_ = false;
  bool clampedThisAnswer_ = false;
};

}  // namespace shamble
