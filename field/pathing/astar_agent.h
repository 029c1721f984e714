// The path agent on every character body: the waypoints still to walk toward the cell of a target
// object, planned by a small bounded A* search that may end short of the goal. The agent never moves
// the body; its owner walks to GetNextPos and asks again.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "field/pathing/astar_node.h"
#include "field/pathing/astar_search.h"
#include "line/body/humanoid.h"

namespace shamble {

class AStarAgent : public HumanoidAgent {
 public:
  static constexpr int kDefaultChecks = 25;
  static constexpr int kMostChecks = 30;

  AStarAgent();
  ~AStarAgent() override;

  // Waypoints still to walk, the next one first; never the cell the agent stood on when it was built.
  std::vector<AStarNode> Path;
  int goalX = 0;
  int goalY = 0;
  // The object whose cell is the goal; set by the owner.
  engine::Ref<engine::GameObject> target;
  bool bSoldier = false;  // authored; not read
  bool bStopped = false;  // the manager does not re-plan this agent
  bool bStarted = false;  // the manager has made the first plan
  bool bAvoidZombies = false;
  bool bAvoidHumans = false;
  // Expansion budget of the next search.
  int MaxChecks = kDefaultChecks;
  // Set by a body built as a model for the menus (before its first frame): the agent then never joins
  // the path manager.
  bool bUIMode = false;

  bool AvoidZombies() const { return bAvoidZombies; }
  void AvoidZombies(bool on) { bAvoidZombies = on; }
  bool AvoidHumans() const { return bAvoidHumans; }
  void AvoidHumans(bool on) { bAvoidHumans = on; }

  // The first plan: once, when there is a target inside the grid.
  void StartAgent();
  // The re-plan rule: an unchanged goal widens the budget (up to 30), a new one resets it; the reached
  // waypoint is dropped; a search runs when the path ran out or when forced.
  void Recalc(bool force);
  // With pop, drops the first waypoint; then the first waypoint at the agent's height, or the agent's
  // own position when the path is empty.
  engine::Vector3 GetNextPos(bool pop);
  // The manager's per-frame step: re-plans once the agent stands on its next waypoint or has none.
  void UpdateAgent();
  // Searches from the agent's cell to the goal and puts the route in front of Path (callers clear it);
  // returns why the search stopped.
  AStarStatus GeneratePath();
  void ClearPath() { Path.clear(); }
  bool IsPathEmpty() const { return Path.empty(); }
  bool ReachedGoal() const { return Path.empty(); }
  // Clears the path and keeps the manager from re-planning (the body stops it when it converts).
  void Stop() override;
  void Resume() { bStopped = false; }
  void Kill();
  // Drops the first waypoint, if any.
  void ChangedDir();
  bool IsStarted() const { return bStarted; }

  // The cell of the agent's body.
  int CellX() const;
  int CellY() const;

 protected:
  // First frame (scaled time, active objects only): joins the path manager unless in UI mode.
  void Start() override;
  // On destruction: leaves the path manager.
  void OnDestroy() override;

 private:
  void DropFirst();
  bool TargetCell(int& x, int& y) const;
  bool registered_ = false;
};

}  // namespace shamble
