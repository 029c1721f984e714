#include "field/pathing/astar_search.h"

#include <algorithm>
#include <chrono>

namespace shamble {

AStarSearch::AStarSearch() : nodes_(kCells), stamp_(kCells, 0), closed_(kCells, 0), openPlace_(kCells, 0) {
  open_.reserve(kCells);
  openKey_.reserve(kCells);
  route_.reserve(kCells);
}

AStarSearch& AStarSearch::Shared() {
  static AStarSearch search;
  return search;
}

namespace {
// Counts a search and, when asked, times it from construction to the end of the search.
struct SearchTimer {
  std::chrono::steady_clock::time_point start;
  SearchTimer() {
    ++AStarSearch::stats.searches;
    if (AStarSearch::timeSearches) start = std::chrono::steady_clock::now();
  }
  ~SearchTimer() {
    if (AStarSearch::timeSearches)
      AStarSearch::stats.nanoseconds += static_cast<std::uint64_t>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
              .count());
  }
};
}  // namespace

AStarSearch::Result AStarSearch::Run(const Query& q, std::vector<AStarNode>& path) {
  const SearchTimer timer;
  constexpr int W = MapManager::MapWidth;
  constexpr int H = MapManager::MapHeight;
  // The neighbour bounds below assume the start lies inside the grid.
  Result result;
  if (MapManager::IsOutOfBounds(q.startX, q.startY)) return result;
  if (++generation_ == 0) {  // the stamp wrapped: forget every old stamp once
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    generation_ = 1;
  }
  open_.clear();
  openKey_.clear();
  // An open cell joins at the back of the open list; its key sits beside it in openKey_ and its place in
  // openPlace_, so that the search for the smallest key reads one array.
  auto open = [&](int cell, float key) {
    openPlace_[cell] = static_cast<int>(open_.size());
    open_.push_back(cell);
    openKey_.push_back(key);
  };

  const int startCell = q.startY * W + q.startX;
  AStarNode& start = nodes_[startCell];
  start = AStarNode(q.startX, q.startY, q.goalX, q.goalY);
  stamp_[startCell] = generation_;
  closed_[startCell] = 0;
  open(startCell, start.FinalValue);

  bool spent = false;
  int endCell = -1;
  for (int i = 1;; ++i) {
    if (open_.empty()) return result;
    // The front of the sorted open list: the smallest key (any of equal keys will do).
    std::size_t best = 0;
    for (std::size_t k = 1; k < openKey_.size(); ++k)
      if (openKey_[k] < openKey_[best]) best = k;
    const int curCell = open_[best];
    AStarNode& cur = nodes_[curCell];
    cur.bVisited = true;
    const bool atGoal = cur.X == q.goalX && cur.Y == q.goalY;
    if (atGoal || spent) {
      result.status = atGoal ? AStarStatus::Found : AStarStatus::BudgetReached;
      endCell = curCell;
      break;
    }
    ++result.expanded;
    const int nx[4] = {cur.X - 1, cur.X + 1, cur.X, cur.X};
    const int ny[4] = {cur.Y, cur.Y, cur.Y - 1, cur.Y + 1};
    // Left, right, down, up; the search never steps up into the grid's last row.
    const bool ok[4] = {cur.X > 0, cur.X<W - 1, cur.Y> 0, cur.Y < H - 2};
    for (int n = 0; n < 4; ++n) {
      if (!ok[n]) continue;
      const int cell = ny[n] * W + nx[n];
      if (InSearch(cell)) {
        if (closed_[cell]) continue;
        AStarNode& node = nodes_[cell];  // already open: a shorter way in replaces its parent
        if (node.FinalValue > cur.Value + node.HeuristicValue) {
          node.FinalValue = cur.Value + node.HeuristicValue;
          node.Value = cur.Value + 1.0f;
          node.Prev = curCell;
          openKey_[openPlace_[cell]] = node.FinalValue;
        }
        continue;
      }
      if (!MapManager::IsTileValid(nx[n], ny[n], q.avoidZombies, q.avoidHumans)) continue;
      AStarNode& node = nodes_[cell];
      node = AStarNode(nx[n], ny[n], q.goalX, q.goalY);
      node.Prev = curCell;
      node.Value = cur.Value + 1.0f;
      node.FinalValue = cur.Value + node.HeuristicValue;
      stamp_[cell] = generation_;
      closed_[cell] = 0;
      open(cell, node.FinalValue);
    }
    // The current node moves to the closed list.
    open_[best] = open_.back();
    openKey_[best] = openKey_.back();
    openPlace_[open_[best]] = static_cast<int>(best);
    open_.pop_back();
    openKey_.pop_back();
    closed_[curCell] = 1;
    if (i > q.maxChecks) spent = true;
  }

  route_.clear();
  for (int cell = endCell; cell >= 0; cell = nodes_[cell].Prev)
    if (cell != startCell) route_.push_back(cell);
  // route_ runs from the end node back to the first step.
  path.insert(path.begin(), route_.size(), AStarNode());
  for (std::size_t k = 0; k < route_.size(); ++k) path[k] = nodes_[route_[route_.size() - 1 - k]];
  return result;
}

}  // namespace shamble
