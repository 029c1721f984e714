// The beach's occupancy grid: one TileTypes value per one-unit cell and the body that holds it. One
// grid for the whole game, reset when the map is laid out for a run.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class MapManager {
 public:
  static constexpr int MapWidth = 50;   // cells along world x
  static constexpr int MapHeight = 36;  // cells along world z
  static constexpr int CellCount = MapWidth * MapHeight;
  // Beyond this distance a coordinate is simply far off the grid.
  static constexpr float kFarOff = 1.0e6f;
  static constexpr int kFarOffCell = 1000000;

  // The cell of a world coordinate: rounded to the nearest integer, an exact half to the even one.
  // A coordinate far off the grid (or not a number) gives a cell far outside it, never an overflow.
  static int CellCoord(float world) {
    if (!(world > -kFarOff && world < kFarOff)) return world > 0 ? kFarOffCell : -kFarOffCell;
    return engine::Mathf::RoundToInt(world);
  }

  // Every cell Empty with no occupant.
  static void Restart();
  // Writes the type alone (obstacles, the player's start cell); the occupant is not touched.
  static void ChangeTile(TileTypes type, int x, int y);
  // The claim rule: a body takes a free or its own cell, never an obstacle or another live body's
  // cell; an Empty claim releases the cell. Silent when refused.
  static void ChangeTileHumanoid(TileTypes type, engine::GameObject* body, int x, int y);
  // Frees every cell the body holds.
  static void ClearTileFromHumanoid(engine::GameObject* body);
  static bool IsOutOfBounds(int x, int y) { return x < 0 || y < 0 || x >= MapWidth || y >= MapHeight; }
  // Walkability: obstacles never, zombie or human cells only when not avoided.
  static bool IsTileValid(int x, int y, bool avoidZombies, bool avoidHumans);

  // Reads of one cell (Empty / nullptr outside the grid).
  static TileTypes GetTile(int x, int y);
  static engine::GameObject* GetOccupant(int x, int y);

  // The grid as text: MapHeight lines of MapWidth digits, the row of the largest y first.
  static std::string MapText();
  // The debug dump's file in the data folder.
  static constexpr const char* kDumpFileName = "mapthingy.json";
  // Debug dump of MapText to "<data folder>/mapthingy.json".
  // False (with an error logged) when the file could not be written.
  static bool PrintMap();
};

}  // namespace shamble
