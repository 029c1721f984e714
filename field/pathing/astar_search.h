// The bounded A* search on the tile grid, with node storage kept between searches: one node slot per
// cell, stamped with the search that last used it, so a search allocates nothing once warmed up.
#pragma once
#include <cstdint>
#include <vector>

#include "field/pathing/astar_node.h"
#include "foundation/field/map_manager.h"

namespace shamble {

// What AStarSearch::stats counts.
struct AStarSearchStats {
  std::uint64_t searches = 0;
  std::uint64_t nanoseconds = 0;
};

// Why a search stopped: it reached the goal (the route ends there; empty when the start is the
// goal), the open list ran dry or the start lay outside the grid (no route), or it spent its budget (a
// partial route toward the best open node).
enum class AStarStatus { Found, NoPath, BudgetReached };

class AStarSearch {
 public:
  struct Query {
    int startX = 0, startY = 0;
    int goalX = 0, goalY = 0;
    int maxChecks = 25;
    bool avoidZombies = false;
    bool avoidHumans = false;
  };

  // How a search ended, beside the route it put into the path.
  struct Result {
    AStarStatus status = AStarStatus::NoPath;
    int expanded = 0;  // nodes expanded
  };

  AStarSearch();

  // Searches from the start cell toward the goal and inserts the route (first step first, the start
  // cell left out) at the front of `path`. The search stops at the goal, when the open list runs dry
  // (nothing is added), or once it has expanded maxChecks + 1 nodes (the best open node ends a
  // partial route, unless it is the goal). A start cell outside the grid gives no route.
  Result Run(const Query& q, std::vector<AStarNode>& path);

  // The storage every agent's search shares (main thread only).
  static AStarSearch& Shared();

  // Searches run since start (any instance) and, while `timeSearches` is on, the nanoseconds they
  // took; benchmarks read them.
  using Stats = AStarSearchStats;
  static inline Stats stats;
  static inline bool timeSearches = false;

 private:
  static constexpr int kCells = MapManager::MapWidth * MapManager::MapHeight;
  bool InSearch(int cell) const { return stamp_[cell] == generation_; }

  std::vector<AStarNode> nodes_;      // one per cell
  std::vector<std::uint32_t> stamp_;  // the search that made the cell's node
  std::vector<std::uint8_t> closed_;  // valid while stamped
  std::vector<int> open_;             // cells of the open list
  std::vector<float> openKey_;        // their keys (FinalValue), in the same order
  std::vector<int> openPlace_;        // an open cell's place in open_ (valid while it is open)
  std::vector<int> route_;            // scratch for building the path
  std::uint32_t generation_ = 0;
};

}  // namespace shamble
