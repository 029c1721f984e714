#include "field/map/obstacle.h"

#include <cmath>

#include "engine/core/log.h"
#include "foundation/field/map_manager.h"

namespace shamble {

int Obstacle::FirstCell(float world, int size) {
  // Far off the grid (an authored place gone wrong) both give a cell far outside it, never an overflow.
  const bool near = world > -MapManager::kFarOff && world < MapManager::kFarOff;
  int centre = size % 2 != 0 || !near ? MapManager::CellCoord(world) : engine::Mathf::FloorToInt(world);
  return centre - (size - 1) / 2;
}

void Obstacle::Restart() {
  engine::Vector3 p = transform().position();
  const int x0 = FirstCell(p.x, Width);
  const int y0 = FirstCell(p.z, Height);
  bool outside = false;
  for (int i = x0; i < x0 + Width; ++i)
    for (int j = y0; j < y0 + Height; ++j) {
      if (MapManager::IsOutOfBounds(i, j)) {
        outside = true;
        continue;
      }
      MapManager::ChangeTile(TileTypes::Obstacle, i, j);
    }
  if (outside)
    engine::Log::Warning("Obstacle " + gameObject()->name() +
                         ": part of its footprint lies outside the grid");
}

}  // namespace shamble
