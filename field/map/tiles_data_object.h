// The authored record of the randomizable sections: the kinds of block section (several section cells
// in size) and how many of them one layout may place.
#pragma once
#include <string>
#include <vector>

namespace shamble {

struct TilesDataObject {
  struct BlockTile {
    std::string name;  // authoring label
    int width = 1;     // in section cells
    int height = 1;
    // A layout places 0 to maxAmountInMap - 1 of this kind.
    int maxAmountInMap = 1;
  };

  int maxAmountBlockTilesInMap = 0;
  std::vector<BlockTile> blockTiles;

  int MaxAmountBlockTilesInMap() const { return maxAmountBlockTilesInMap; }
};

}  // namespace shamble
