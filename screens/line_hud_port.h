// The screens' answers to the line's HUD calls that are built: the coins a line earns fly from the
// point of the beach where they were earned into the HUD. The rest keep the thin defaults until the
// HUD exists.
#pragma once
#include "line/default_ports.h"

namespace shamble {

class LineHudPort : public DefaultHudPort {
 public:
  // The world point projected into the UI canvas with the main camera, then the HUD presentation.
  void CoinPresentation(int amount, const engine::Vector3& world) override;
};

}  // namespace shamble
