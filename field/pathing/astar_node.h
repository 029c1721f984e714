// One node of a path search on the beach grid, and a waypoint of an agent's path.
#pragma once
#include <cstdlib>

namespace shamble {

struct AStarNode {
  // Steps from the start; 0 for the start node.
  float Value = 0.0f;
  // The open list's ordering key: the parent's Value plus HeuristicValue; 0 for the start node.
  float FinalValue = 0.0f;
  // Manhattan distance to the goal cell.
  float HeuristicValue = 0.0f;
  // Set when the node is taken from the open list.
  bool bVisited = false;
  // Cell index (Y * MapWidth + X) of the parent on the best route found so far; -1 for none.
  int Prev = -1;
  int X = 0;
  int Y = 0;

  AStarNode() = default;
  AStarNode(int x, int y, int goalX, int goalY) : X(x), Y(y) { CalculateHeuristicValue(goalX, goalY); }

  void CalculateHeuristicValue(int goalX, int goalY) {
    HeuristicValue = static_cast<float>(std::abs(X - goalX) + std::abs(Y - goalY));
  }
};

}  // namespace shamble
