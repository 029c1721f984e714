// A group of interchangeable map sections and the places they go: at each set-up every place takes a
// section, a random one not yet placed or, in fixed order, the section of the same index.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "field/map/map_tile.h"

namespace shamble {

class TileArea : public engine::Component {
 public:
  engine::Ref<engine::GameObject> sectionsContainer;  // authoring only; not read
  std::vector<engine::Ref<MapTile>> tileSections;
  // Fixed places; when there are any they replace `positions` at every set-up.
  std::vector<engine::Ref<engine::GameObject>> tilePositions;
  // The places to fill at the next set-up.
  std::vector<engine::Vector3> positions;

  bool RandomizeSections() const { return bRandomizeSections; }
  void RandomizeSections(bool on) { bRandomizeSections = on; }

  // Takes every section away and places them anew.
  void Restart();
  // Takes every section away.
  void Disable();
  // Authoring: tileSections = every section below the area, inactive ones included.
  void InitializeMapTilesBtn();

 private:
  MapTile* PickRandom();
  bool bRandomizeSections = true;
};

}  // namespace shamble
