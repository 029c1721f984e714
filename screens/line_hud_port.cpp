/*
 * Passes earned coins on to the coin presentation, with their world point projected to the canvas.
 */
#include "screens/line_hud_port.h"

#include "screens/coins/coin_presentations.h"

namespace shamble {

void LineHudPort::CoinPresentation(int amount, const engine::Vector3& world) {
  CoinPresentations::Present(amount, CoinPresentations::ProjectToCanvas(world), true);
}

}  // namespace shamble
