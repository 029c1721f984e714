// Builds the beach's map sections, areas and layout manager from the authored record "beach": the
// sections are drawn as rows of characters, one character per grid cell, with a legend that turns
// letters into obstacles, spawn points and limbo obstacles. Everything is built switched off; the
// layout manager switches on what it places.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/object.h"

namespace shamble {

class ObstaclesManager;
class MapTile;

class BeachBuilder {
 public:
  using Json = nlohmann::ordered_json;

  // Builds under `root` (an "ObstaclesManager" object with its areas, an "EnemyEntrances" object)
  // and sets up the spawner's masks. A missing or malformed record is logged and gives a manager
  // with nothing to place; never nullptr.
  static ObstaclesManager* Build(engine::GameObject* root, const Json* record);
  // The same from the resource "beach".
  static ObstaclesManager* Build(engine::GameObject* root);
  // The four "Wall" triggers around the grid: a line that walks off the beach dies on them.
  static void BuildWalls(engine::GameObject* root);

  // One section object of the named design, under `parent`, switched off; nullptr (logged) when the
  // design is unknown or malformed.
  static MapTile* BuildSection(const Json& record, const std::string& design, engine::GameObject* parent);
};

}  // namespace shamble
