/*
 * Holds the one shared grid as three parallel arrays indexed [x][y]: tile type, occupant handle
 * and a 32-bit key of the occupant's address. Humanoids claim and release cells through
 * ChangeTileHumanoid, which updates all three together, while ChangeTile writes the type alone.
 * ClearTileFromHumanoid finds a body's cells by key and confirms them by handle. Reads and writes
 * of a single cell check the bounds before they index the arrays.
 */
#include "foundation/field/map_manager.h"

#include <array>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/services/paths.h"

namespace shamble {

namespace {

struct Grid {
  // Zero-initialised: the grid reads as all Empty even before the first Restart.
  std::array<std::array<TileTypes, MapManager::MapHeight>, MapManager::MapWidth> myMap{};
  std::array<std::array<engine::Ref<engine::GameObject>, MapManager::MapHeight>, MapManager::MapWidth>
      myObjectMap;
  // The low half of the address each cell's occupant handle was given (0 for none): a search for one
  // body's cells compares these, four at a time, and looks at a handle only where they match.
  std::array<std::array<std::uint32_t, MapManager::MapHeight>, MapManager::MapWidth> occupantKey{};
};

// On a 64-bit platform the cast drops the upper half of the address, so two bodies can share a
// key. Equal keys are only a hint; unequal keys rule a body out.
std::uint32_t KeyOf(const engine::GameObject* body) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(body));
}

// Built on the first call, so callers do not depend on the order in which static objects are set
// up.
Grid& TheGrid() {
  static Grid grid;
  return grid;
}

void LogOutside(const char* op, int x, int y) {
  engine::Log::Error(std::string("MapManager.") + op + ": cell (" + std::to_string(x) + ", " +
                     std::to_string(y) + ") is outside the grid");
}

}  // namespace

void MapManager::Restart() {
  TheGrid() = Grid{};
}

void MapManager::ChangeTile(TileTypes type, int x, int y) {
  if (IsOutOfBounds(x, y)) {
    LogOutside("ChangeTile", x, y);
    return;
  }
  TheGrid().myMap[x][y] = type;
}

void MapManager::ChangeTileHumanoid(TileTypes type, engine::GameObject* body, int x, int y) {
  if (IsOutOfBounds(x, y)) return;
  Grid& g = TheGrid();
  if (g.myMap[x][y] == TileTypes::Obstacle) return;
  // A destroyed occupant reads as none.
  engine::GameObject* occupant = g.myObjectMap[x][y].get();
  // The holder may claim its cell again, for instance to change the type, but a claim by any other
  // body stops here. That includes an Empty claim, so one body cannot release a cell that another
  // live body holds.
  if (occupant && occupant != body) return;
  g.myMap[x][y] = type;
  if (type == TileTypes::Empty) {
    g.myObjectMap[x][y].reset();
    g.occupantKey[x][y] = 0;
  } else {
    g.myObjectMap[x][y] = body;
    g.occupantKey[x][y] = KeyOf(body);
  }
}

void MapManager::ClearTileFromHumanoid(engine::GameObject* body) {
  if (!body) return;
  Grid& g = TheGrid();
  const std::uint32_t key = KeyOf(body);
  for (int x = 0; x < MapWidth; ++x) {
    const auto& keys = g.occupantKey[x];
    int hits = 0;
    // Counts matches over the whole column without branching, which suits vector instructions; a
    // column with no match is skipped before any handle is read.
    for (int y = 0; y < MapHeight; ++y) hits += keys[y] == key;
    if (hits == 0) continue;
    for (int y = 0; y < MapHeight; ++y)
      if (keys[y] == key && g.myObjectMap[x][y] == body) {
        g.myMap[x][y] = TileTypes::Empty;
        g.myObjectMap[x][y].reset();
        g.occupantKey[x][y] = 0;
      }
  }
}

bool MapManager::IsTileValid(int x, int y, bool avoidZombies, bool avoidHumans) {
  if (IsOutOfBounds(x, y)) {
    LogOutside("IsTileValid", x, y);
    return false;
  }
  switch (TheGrid().myMap[x][y]) {
    case TileTypes::Obstacle:
      return false;
    case TileTypes::Zombie:
      return !avoidZombies;
    case TileTypes::Human:
      return !avoidHumans;
    default:
      return true;
  }
}

TileTypes MapManager::GetTile(int x, int y) {
  return IsOutOfBounds(x, y) ? TileTypes::Empty : TheGrid().myMap[x][y];
}

engine::GameObject* MapManager::GetOccupant(int x, int y) {
  return IsOutOfBounds(x, y) ? nullptr : TheGrid().myObjectMap[x][y].get();
}

std::string MapManager::MapText() {
  std::string text;
  // Room for (50 + 1) * 36 = 1836 characters: one digit per cell and a line break per row.
  text.reserve((MapWidth + 1) * MapHeight);
  const Grid& g = TheGrid();
  for (int y = MapHeight - 1; y >= 0; --y) {
    for (int x = 0; x < MapWidth; ++x) text += std::to_string(static_cast<int>(g.myMap[x][y]));
    text += "\n";
  }
  return text;
}

bool MapManager::PrintMap() {
  const std::string folder = engine::Paths::DataDir();
  engine::Log::Info("PATH: " + folder);
  const std::string path = folder + "/" + kDumpFileName;
  if (engine::Paths::WriteFileAtomic(path, MapText())) return true;
  engine::Log::Error("MapManager: could not write " + path);
  return false;
}

}  // namespace shamble
