// A solid piece of a map section that a zombie head must not run into, with its footprint on the grid.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class Obstacle : public engine::Component {
 public:
  int Width = 1;   // cells along world x
  int Height = 1;  // cells along world z

  // The footprint's first cell along one axis: an odd size centres on the rounded coordinate, an even
  // one starts from the coordinate rounded down.
  static int FirstCell(float world, int size);

  // Marks the footprint Obstacle in the tile grid; cells outside the grid are skipped (logged once).
  void Restart();
  void Disable() {}
};

}  // namespace shamble
