/*
 * Checks the saved hunt and the kept video against the trusted time on each update, once the save
 * is loaded. Two flags keep the repeated calls quiet: one limits the log line to once per wait,
 * the other the clamp to once per received time.
 */
#include "progression/miner/miner_watch.h"

#include "engine/core/log.h"
#include "foundation/save/save_manager.h"
#include "progression/miner/mining_data_object.h"
#include "progression/timed/trusted_clock.h"

namespace shamble {

void MinerWatch::Update() {
  SaveManager* save = SaveManager::Instance();
  if (!save || !save->dataLoadedFlag()) return;
  static const std::string finishKey = MiningDataObject::BiteMiningFinishTimeCode;
  // The finish key is read directly because the miner's own state tests report idle while the time
  // is missing.
  const bool huntSaved = save->GetLongSaveData(finishKey, 0) > 0;
  const bool videoKept = MiningDataObject::HasPendingVideo();
  if (!TrustedClock::Received()) {
    // Losing the time arms the clamp again for the next answer.
    clampedThisAnswer_ = false;
    if ((huntSaved || videoKept) && !waitLogged_) {
      waitLogged_ = true;
      engine::Log::Info(videoKept
                            ? "[MiningDataObject] The treasure hunt waits for the server time (a watched "
                              "video is kept until it arrives)"
                            : "[MiningDataObject] The treasure hunt waits for the server time");
    }
    return;
  }
  waitLogged_ = false;
  if (TrustedClock::Waiting()) return;
  MiningDataObject& miner = MiningDataObject::Get();
  if (!clampedThisAnswer_) {
    clampedThisAnswer_ = true;
    miner.ClampSavedFinish();
  }
  if (videoKept && dialogsApplying == 0) miner.ApplyPendingVideo();
}

}  // namespace shamble
