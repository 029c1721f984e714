/*
 * Passes a section's set-up and removal on to the obstacles, spawn points and limbos that
 * InitializeObs gathered, skipping empty references. Restart does not switch the section on, so
 * its caller has to do that.
 */
#include "field/map/map_tile.h"

#include "engine/core/layer_mask.h"

namespace shamble {

void MapTile::Restart() {
  for (auto& o : obstacles)
    if (o) o->Restart();
  for (auto& s : spawnPoints)
    if (s) s->Restart();
  for (auto& l : limbos)
    if (l) l->Restart();
}

void MapTile::Disable() {
  for (auto& s : spawnPoints)
    if (s) s->Disable();
  for (auto& l : limbos)
    if (l) l->Disable();
  gameObject()->SetActive(false);
}

void MapTile::InitializeObs() {
  obstacles.clear();
  spawnPoints.clear();
  limbos.clear();
  const int deathZone = engine::LayerMask::NameToLayer("DeathZone");
  for (Obstacle* o : gameObject()->GetComponentsInChildren<Obstacle>(true)) {
    obstacles.emplace_back(o);
    // With a negative layer index the obstacles are still collected but keep their layer.
    if (deathZone >= 0) o->gameObject()->setLayer(deathZone);
  }
  for (SpawnPoint* s : gameObject()->GetComponentsInChildren<SpawnPoint>(true)) spawnPoints.emplace_back(s);
  for (Limbo* l : gameObject()->GetComponentsInChildren<Limbo>(true)) limbos.emplace_back(l);
}

}  // namespace shamble
