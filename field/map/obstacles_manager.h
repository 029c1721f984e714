// Lays the beach out for a run: the fixed areas, block sections scattered at random over the middle
// rectangle of section cells (never touching), a single section in every cell left, or the fixed
// tutorial layout; then the grid's obstacles, the path agents, the spawn points and the living
// background follow.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "field/map/tile_area.h"
#include "field/map/tiles_data_object.h"
#include "field/ports.h"

namespace shamble {

class ObstaclesManager : public engine::Component {
 public:
  enum class LayoutMode { Tutorial, Easy, Block };

  TilesDataObject tileData;
  // Place of section cell (0, 0) of the randomizable rectangle.
  engine::Ref<engine::GameObject> topLeftRandomizableSection;
  int randomizableWidth = 0;   // W, cells along +x
  int randomizableHeight = 0;  // H, cells along -z
  // A section column in which no block wider than one cell may start.
  int bannedColumn = -1;
  engine::Ref<TileArea> tutorialTileArea;
  std::vector<engine::Ref<TileArea>> normalTileAreas;
  // One per block kind, in the order of tileData.blockTiles.
  std::vector<engine::Ref<TileArea>> blockTileAreas;
  engine::Ref<TileArea> singleTileArea;
  // The score record's layout values, used while the score manager has none to give.
  ScoreLayoutInfo scoreInfo;
  // Tools and tests: lay out this mode whatever the save and the tutorial say.
  std::optional<LayoutMode> forcedLayout;

  void Restart() { SetUpMap(); }
  void SetUpMap();

  // The mode the save and the tutorial call for now.
  LayoutMode ChosenLayout() const;
  LayoutMode lastLayout() const { return lastLayout_; }
  // The layout's occupancy of the randomizable rectangle: 0 free, 1 margin, 2 taken; [x][y].
  const std::vector<std::vector<int>>& occupancy() const { return occupancy_; }
  // World place of section cell (x, y).
  engine::Vector3 SectionPlace(int x, int y) const;

 protected:
  // First frame: follows restart-game, then lays the map out.
  void Start() override;
  // When disabled: stops following restart-game.
  void OnDisable() override;

 private:
  void PlaceBlocks();
  // One placing attempt: draws its start cell, then scans from there for a free rectangle.
  bool FindBlockPlace(const TilesDataObject::BlockTile& block, int& outX, int& outY) const;
  // The attempt's start cell, drawn from the game's generator.
  void DrawBlockStart(const TilesDataObject::BlockTile& block, int& startX, int& startY) const;
  void MarkBlock(int x, int y, int width, int height);
  void PlaceSingles();

  std::vector<std::vector<int>> occupancy_;
  LayoutMode lastLayout_ = LayoutMode::Tutorial;
  engine::Event<>::Id restartId_ = 0;
};

}  // namespace shamble
