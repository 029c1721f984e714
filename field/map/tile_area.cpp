/*
 * Moves a pool of sections onto the places of a layout. A section's active flag doubles as its "in
 * use" mark: Restart first disables all sections, then switches on each one it places, and
 * PickRandom passes over the active ones.
 */
#include "field/map/tile_area.h"

#include "engine/core/log.h"
#include "engine/services/random.h"

namespace shamble {

void TileArea::Disable() {
  for (auto& t : tileSections)
    if (t) t->Disable();
}

void TileArea::InitializeMapTilesBtn() {
  tileSections.clear();
  for (MapTile* t : gameObject()->GetComponentsInChildren<MapTile>(true)) tileSections.emplace_back(t);
}

// Probes from a random index and wraps: with 4 sections and r = 2 it tries 2, 3, 0, 1. If all are
// in use it returns section r anyway, which Restart then moves. The list must not be empty;
// Restart returns early in that case.
MapTile* TileArea::PickRandom() {
  const int n = static_cast<int>(tileSections.size());
  const int r = engine::Random::Range(0, n);
  for (int k = 0; k < n; ++k) {
    MapTile* t = tileSections[static_cast<std::size_t>((r + k) % n)].get();
    if (t && !t->gameObject()->activeSelf()) return t;
  }
  engine::Log::Error("TileArea " + gameObject()->name() + ": not enough sections for this place");
  return tileSections[static_cast<std::size_t>(r)].get();
}

void TileArea::Restart() {
  Disable();
  if (!tilePositions.empty()) {
    positions.clear();
    for (auto& p : tilePositions)
      if (p) positions.push_back(p->transform().position());
  }
  if (tileSections.empty()) {
    if (!positions.empty())
      engine::Log::Error("TileArea " + gameObject()->name() + ": no sections for its " +
                         std::to_string(positions.size()) + " places");
    return;
  }
  for (std::size_t c = 0; c < positions.size(); ++c) {
    MapTile* tile = nullptr;
    if (bRandomizeSections) {
      tile = PickRandom();
    } else if (c < tileSections.size()) {
      tile = tileSections[c].get();
    } else {
      engine::Log::Error("TileArea " + gameObject()->name() + ": no section for place " + std::to_string(c));
    }
    if (!tile) continue;
    // A reused section leaves its earlier place first, so its points are registered once.
    if (tile->gameObject()->activeSelf()) tile->Disable();
    // The position must be set before the section restarts, since obstacles work out their grid
    // cells from their world position.
    tile->transform().setPosition(positions[c]);
    tile->gameObject()->SetActive(true);
    tile->Restart();
  }
}

}  // namespace shamble
