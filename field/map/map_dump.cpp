/*
 * Builds a field on a freshly reset engine, runs one layout on it and writes the tile grid and the
 * spawn points as text. Both random generators are seeded before the field is built, so the same
 * seed repeats the layout's draws. The forced mode has to be set before SetUpMap, which reads it,
 * and the points are printed before the second reset because the list holds raw pointers to them.
 */
#include "field/map/map_dump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/random.h"
#include "field/map/beach_builder.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/util/math_helpers.h"

namespace shamble {

std::optional<ObstaclesManager::LayoutMode> MapDump::ParseLayout(const std::string& name) {
  if (name == "tutorial") return ObstaclesManager::LayoutMode::Tutorial;
  if (name == "easy") return ObstaclesManager::LayoutMode::Easy;
  if (name == "block") return ObstaclesManager::LayoutMode::Block;
  return std::nullopt;
}

const char* MapDump::LayoutName(ObstaclesManager::LayoutMode mode) {
  switch (mode) {
    case ObstaclesManager::LayoutMode::Tutorial:
      return "tutorial";
    case ObstaclesManager::LayoutMode::Easy:
      return "easy";
    default:
      return "block";
  }
}

int MapDump::Run(std::ostream& out, std::optional<unsigned long long> seed,
                 std::optional<ObstaclesManager::LayoutMode> layout) {
  engine::Engine::Reset();
  const unsigned long long s = seed.value_or(1);
  // The mask keeps the value within a non-negative int. Seed 2147483648 therefore becomes 0 here,
  // while the 32-bit cast for MathHelpers keeps it whole.
  engine::Random::InitState(static_cast<int>(s & 0x7fffffff));
  MathHelpers::Seed(static_cast<std::uint32_t>(s));

  auto* root = engine::GameObject::Create("Field");
  ObstaclesManager* manager = BeachBuilder::Build(root);
  manager->forcedLayout = layout;
  manager->SetUpMap();

  out << "layout " << LayoutName(manager->lastLayout()) << ", seed " << s << "\n";
  out << MapManager::MapText();
  const bool written = MapManager::PrintMap();

  // The points sorted by cell (top row first) so that two dumps compare line by line.
  std::vector<SpawnPoint*> points;
  if (SpawnerManager* spawner = SpawnerManager::Instance())
    for (auto& p : spawner->spawnPoints)
      if (p) points.push_back(p.get());
  auto cell = [](SpawnPoint* p, bool x) {
    engine::Vector3 v = p->transform().position();
    return MapManager::CellCoord(x ? v.x : v.z);
  };
  std::sort(points.begin(), points.end(), [&](SpawnPoint* a, SpawnPoint* b) {
    // Higher z cells come first, then lower x: (3, 5), (1, 4), (2, 4) is sorted order.
    if (cell(a, false) != cell(b, false)) return cell(a, false) > cell(b, false);
    return cell(a, true) < cell(b, true);
  });
  out << "spawn points " << points.size() << "\n";
  for (SpawnPoint* p : points)
    out << cell(p, true) << " " << cell(p, false) << " " << p->m_Flags << " "
        << SpawnPoint::FlagsText(p->m_Flags) << "\n";
  const bool empty = points.empty();
  engine::Engine::Reset();
  // The condition groups as (empty || !written), so a false from PrintMap gives 1 even when points
  // were listed.
  return empty || !written ? 1 : 0;
}

}  // namespace shamble
