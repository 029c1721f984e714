/*
 * Chooses a layout mode and turns it into places for the tile areas, whose Restart then puts
 * sections there. SetUpMap drives everything: outside the tutorial it restarts the fixed areas,
 * lets PlaceBlocks claim rectangles in block mode, and gives what is left to PlaceSingles. The two
 * steps share occupancy_, which is rebuilt for each layout, so blocks must be placed before
 * singles. The random draws happen in a fixed order, and moving one changes the layout a seed
 * produces.
 */
#include "field/map/obstacles_manager.h"

#include <numeric>

#include "engine/core/log.h"
#include "engine/services/random.h"
#include "field/pathing/astar_manager.h"
#include "field/ports.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/field/map_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/math_helpers.h"

namespace shamble {

void ObstaclesManager::Start() {
  restartId_ = GameBroadcasts::onRestartGame.Add([this] { Restart(); }, this);
  SetUpMap();
}

void ObstaclesManager::OnDisable() {
  // Id 0 stands for "not subscribed"; resetting it makes a second OnDisable do nothing.
  if (restartId_) GameBroadcasts::onRestartGame.Remove(restartId_);
  restartId_ = 0;
}

engine::Vector3 ObstaclesManager::SectionPlace(int x, int y) const {
  engine::Vector3 topLeft =
      topLeftRandomizableSection ? topLeftRandomizableSection->transform().position() : engine::Vector3{};
  // Rows run toward smaller z. With the top left at x -20, z 40, cell (2, 3) lies at x -20 + 16 =
  // -4, z 40 - 24 = 16. The height is 0.5 whatever the reference object's own height.
  return {topLeft.x + MapTile::kSectionSize * static_cast<float>(x), 0.5f,
          topLeft.z - MapTile::kSectionSize * static_cast<float>(y)};
}

ObstaclesManager::LayoutMode ObstaclesManager::ChosenLayout() const {
  // A forced mode returns before the ports or the save are consulted.
  if (forcedLayout) return *forcedLayout;
  const ScoreLayoutInfo* score = fieldPorts().progression->ScoreInfo();
  if (!score) score = &scoreInfo;
  if (!fieldPorts().screens->PassedTutorial(score->randomizeAfterThis)) return LayoutMode::Tutorial;
  SaveManager* save = SaveManager::Instance();
  const int matches = save ? save->GetIntSaveData("MatchesPlayed", 0) : 0;
  const int highScore = save ? save->GetIntSaveData("HighScore", 0) : 0;
  // The minimum match count is required; beyond it, either the maximum count or a good high score
  // is enough. With minimum 3, maximum 10 and threshold 500, 5 matches give Block at a high score
  // of 600 but Easy at 400, and 10 matches give Block at any score.
  const bool blocks =
      matches >= score->MinAmountEasyMatches &&
      (matches >= score->MaxAmountEasyMatches || highScore >= score->EasyModeHighScoreThreshold);
  return blocks ? LayoutMode::Block : LayoutMode::Easy;
}

void ObstaclesManager::SetUpMap() {
  // The grid, the agents and the spawner are reset before any area restarts, because a section's
  // Restart writes its obstacles into the tile grid and restarts its spawn points. The agents are
  // left with empty paths and stopped.
  MapManager::Restart();
  if (AStarManager* paths = AStarManager::Instance()) paths->Restart();
  if (SpawnerManager* spawner = SpawnerManager::Instance()) spawner->Clear();
  // A negative size cast to size_t would become a huge allocation; clamped to 0, it gives an empty
  // grid.
  const int W = std::max(randomizableWidth, 0);
  const int H = std::max(randomizableHeight, 0);
  occupancy_.assign(static_cast<std::size_t>(W), std::vector<int>(static_cast<std::size_t>(H), 0));

  lastLayout_ = ChosenLayout();
  if (lastLayout_ == LayoutMode::Tutorial) {
    if (tutorialTileArea) {
      // In fixed order place 0 takes section 0, place 1 section 1 and so on, with no random draw.
      tutorialTileArea->RandomizeSections(false);
      tutorialTileArea->Restart();
    } else {
      engine::Log::Error("ObstaclesManager: no tutorial area to lay out");
    }
  } else {
    if (tutorialTileArea) tutorialTileArea->Disable();
    for (auto& area : normalTileAreas)
      if (area) area->Restart();
    if (lastLayout_ == LayoutMode::Block) PlaceBlocks();
    PlaceSingles();
    if (singleTileArea) singleTileArea->Restart();
  }
  fieldPorts().acts->CreateLivingBackground();
  if (engine::GameObject* decor = gameObject()->FindChild("Decor")) decor->SetActive(true);
}

// Range excludes its upper bound, hence the + 1: a block 3 wide in a rectangle 10 wide starts at 0
// to 7. Scanned and skipped attempts both take these two draws, x before y, so skipping a scan
// does not shift later draws.
void ObstaclesManager::DrawBlockStart(const TilesDataObject::BlockTile& block, int& startX,
                                      int& startY) const {
  startX = engine::Random::Range(0, randomizableWidth - block.width + 1);
  startY = engine::Random::Range(0, randomizableHeight - block.height + 1);
}

// Tries each start cell at most once, going down the column and then to the next, wrapping at the
// last cell where the block still fits. With lastY 3 and startY 2 the rows are 2, 3, 0, 1. The
// block must fit the rectangle, which PlaceBlocks checks first; the outputs are written only on
// success.
bool ObstaclesManager::FindBlockPlace(const TilesDataObject::BlockTile& block, int& outX, int& outY) const {
  const int W = randomizableWidth, H = randomizableHeight;
  const int lastX = W - block.width, lastY = H - block.height;
  int startX = 0, startY = 0;
  DrawBlockStart(block, startX, startY);
  int x = startX;
  do {
    // Only the starting column of a wide block is compared with the banned column.
    if (!(x == bannedColumn && block.width > 1)) {
      int y = startY;
      do {
        bool free = true;
        for (int i = x; i < x + block.width && free; ++i)
          for (int j = y; j < y + block.height && free; ++j) free = occupancy_[i][j] == 0;
        if (free) {
          outX = x;
          outY = y;
          return true;
        }
        y = y == lastY ? 0 : y + 1;
      } while (y != startY);
    }
    x = x == lastX ? 0 : x + 1;
  } while (x != startX);
  return false;
}

// Marks the block 2 and a one-cell ring around it, corners included, 1. A 2 by 1 block at (3, 3)
// takes (3, 3) and (4, 3), and its ring spans x 2 to 5, y 2 to 4. FindBlockPlace accepts only 0,
// so blocks cannot touch even diagonally.
void ObstaclesManager::MarkBlock(int x, int y, int width, int height) {
  const int W = randomizableWidth, H = randomizableHeight;
  for (int i = x - 1; i <= x + width; ++i)
    for (int j = y - 1; j <= y + height; ++j) {
      if (i < 0 || j < 0 || i >= W || j >= H) continue;
      const bool inside = i >= x && i < x + width && j >= y && j < y + height;
      if (inside)
        occupancy_[i][j] = 2;
      else if (occupancy_[i][j] < 2)
        occupancy_[i][j] = 1;
    }
}

void ObstaclesManager::PlaceBlocks() {
  int budget = tileData.MaxAmountBlockTilesInMap();
  std::vector<int> order(tileData.blockTiles.size());
  std::iota(order.begin(), order.end(), 0);
  // The budget is shared by all kinds, so the shuffled order decides which kinds get to use it
  // first. Each k remains the original index and still pairs a block with its area.
  MathHelpers::Shuffle(order);
  for (int k : order) {
    const TilesDataObject::BlockTile& block = tileData.blockTiles[static_cast<std::size_t>(k)];
    TileArea* area = static_cast<std::size_t>(k) < blockTileAreas.size() ? blockTileAreas[k].get() : nullptr;
    if (!area) {
      engine::Log::Error("ObstaclesManager: no area for block kind " + std::to_string(k) + " (" + block.name +
                         ")");
      continue;
    }
    area->positions.clear();
    const int count = engine::Random::Range(0, block.maxAmountInMap);
    const bool fits = block.width >= 1 && block.height >= 1 && block.width <= randomizableWidth &&
                      block.height <= randomizableHeight;
    if (!fits && count >= 1) {
      engine::Log::Error("ObstaclesManager: block kind " + block.name + " does not fit the rectangle");
    } else {
      bool full = false;
      for (int j = 0; j < count && budget >= 1; ++j) {
        int x = 0, y = 0;
        // The rectangle only fills up: once an attempt finds no place, every later attempt of this
        // kind is spent without a block too. Each still draws its start cell, without the scan.
        if (full) {
          DrawBlockStart(block, x, y);
          continue;
        }
        if (!FindBlockPlace(block, x, y)) {
          full = true;
          continue;
        }
        MarkBlock(x, y, block.width, block.height);
        area->positions.push_back(SectionPlace(x, y));
        // Only a placed block uses budget; a failed attempt costs just one of the kind's count.
        --budget;
      }
    }
    // Runs even with no positions, which takes away this kind's sections from the previous layout.
    area->Restart();
  }
}

void ObstaclesManager::PlaceSingles() {
  if (!singleTileArea) {
    engine::Log::Error("ObstaclesManager: no single-section area");
    return;
  }
  singleTileArea->positions.clear();
  for (int x = 0; x < randomizableWidth; ++x)
    for (int y = 0; y < randomizableHeight; ++y)
      if (occupancy_[x][y] < 2) {
        singleTileArea->positions.push_back(SectionPlace(x, y));
        occupancy_[x][y] = 2;
      }
}

}  // namespace shamble
