// Where a coin reward is shown: in the HUD the coins fly from where they were earned to the HUD's
// coin icon ("CoinSpawner", drawn above every panel); elsewhere the header's roll-out presents them.
// Also the projection of a point of the beach into the interface canvas.
#pragma once
#include "engine/core/math.h"
#include "screens/coins/presentation_waiters.h"

namespace shamble {

class CoinPresentation;
class HeaderCoinRollout;

class CoinPresentations {
 public:
  // In the HUD: the flight of `amount` coins from `startPosition` (a point of the UI canvas's
  // rectangle), its spawner moved to the top of "NotchPosition". Elsewhere: the header roll-out
  // (`startPosition` is not read). `done` is told when that presentation ends; at once (false)
  // when the interface has no such presentation.
  static void Present(int amount, const engine::Vector3& startPosition, bool inHUD,
                      PresentationDone done = {});
  // A world point through the main camera to a point of the UI canvas's rectangle (depth 0); the
  // canvas's centre without a camera or a canvas.
  static engine::Vector3 ProjectToCanvas(const engine::Vector3& world);

  // The interface's presentations (the canvas tagged "UICanvas"), or nullptr.
  static CoinPresentation* Spawner();
  static HeaderCoinRollout* Rollout();
};

}  // namespace shamble
