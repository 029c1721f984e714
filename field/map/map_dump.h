// `shamble --dump-map`: lays the beach out from the authored record with a fixed seed and prints the
// tile grid in the debug dump's format, then the registered spawn points with their flags.
#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "field/map/obstacles_manager.h"

namespace shamble {

class MapDump {
 public:
  // "tutorial", "easy", "block"; nothing for any other name.
  static std::optional<ObstaclesManager::LayoutMode> ParseLayout(const std::string& name);
  static const char* LayoutName(ObstaclesManager::LayoutMode mode);

  // Builds the beach on a fresh engine, lays it out (in the given mode, or the one the game would
  // choose), writes the grid to `out` and to the debug dump file, and lists the spawn points.
  // Returns 0, or 1 when the beach record gave nothing to lay out.
  static int Run(std::ostream& out, std::optional<unsigned long long> seed,
                 std::optional<ObstaclesManager::LayoutMode> layout);
};

}  // namespace shamble
