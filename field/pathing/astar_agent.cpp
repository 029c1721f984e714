/*
 * Plans and consumes the waypoints between the agent's cell and its target's cell. The manager
 * calls StartAgent and UpdateAgent, while owners advance the path through Recalc, GetNextPos or
 * ChangedDir. Each search reads goalX, goalY and MaxChecks, so these are set before GeneratePath.
 */
#include "field/pathing/astar_agent.h"

#include <algorithm>

#include "field/pathing/astar_manager.h"
#include "field/pathing/astar_search.h"
#include "foundation/field/map_manager.h"

namespace shamble {

namespace {
constexpr float kReached = 0.01f;  // squared distance at which a waypoint counts as reached
}

AStarAgent::AStarAgent() {
  Path.reserve(64);
}

AStarAgent::~AStarAgent() {
  // OnDestroy clears the flag, so the agent is not removed twice; this covers an agent destroyed
  // without that call.
  if (registered_) AStarManager::RemoveFromCurrent(this);
}

void AStarAgent::Start() {
  if (bUIMode || registered_) return;
  if (AStarManager* manager = AStarManager::Instance()) {
    manager->AddAgent(this);
    registered_ = true;
  }
}

void AStarAgent::OnDestroy() {
  if (registered_) AStarManager::RemoveFromCurrent(this);
  registered_ = false;
}

int AStarAgent::CellX() const {
  return MapManager::CellCoord(gameObject()->transform().position().x);
}
int AStarAgent::CellY() const {
  return MapManager::CellCoord(gameObject()->transform().position().z);
}

bool AStarAgent::TargetCell(int& x, int& y) const {
  engine::GameObject* t = target.get();
  if (!t) return false;
  engine::Vector3 p = t->transform().position();
  x = MapManager::CellCoord(p.x);
  y = MapManager::CellCoord(p.z);
  return true;
}

void AStarAgent::DropFirst() {
  if (!Path.empty()) Path.erase(Path.begin());
}

AStarStatus AStarAgent::GeneratePath() {
  AStarSearch::Query q;
  q.startX = CellX();
  q.startY = CellY();
  q.goalX = goalX;
  q.goalY = goalY;
  q.maxChecks = MaxChecks;
  q.avoidZombies = bAvoidZombies;
  q.avoidHumans = bAvoidHumans;
  return AStarSearch::Shared().Run(q, Path).status;
}

void AStarAgent::StartAgent() {
  if (bStarted) return;
  int x = 0, y = 0;
  // Leaving before bStarted is set lets the manager try again next frame, until the target is
  // inside the grid.
  if (!TargetCell(x, y) || MapManager::IsOutOfBounds(x, y)) return;
  bStarted = true;
  ClearPath();
  goalX = x;
  goalY = y;
  MaxChecks = kDefaultChecks;
  GeneratePath();
}

void AStarAgent::Recalc(bool force) {
  int x = 0, y = 0;
  // Every caller sets a target first; without one the goal stays as it was.
  if (TargetCell(x, y)) {
    if (x == goalX && y == goalY) {
      // With the goal unchanged, the budget goes 25, 26 and so on to 30, and rises even on calls
      // that run no search.
      MaxChecks = std::min(MaxChecks + 1, kMostChecks);
    } else {
      MaxChecks = kDefaultChecks;
      goalX = x;
      goalY = y;
    }
  }
  // Dropping comes before the test, so a path with one waypoint left is re-planned in this same
  // call.
  DropFirst();
  if (Path.empty() || force) {
    ClearPath();
    GeneratePath();
  }
}

engine::Vector3 AStarAgent::GetNextPos(bool pop) {
  if (pop) DropFirst();
  engine::Vector3 own = gameObject()->transform().position();
  if (Path.empty()) return own;
  // Cell numbers serve directly as world x and z. Using the agent's own height keeps y out of
  // distance checks.
  return {static_cast<float>(Path.front().X), own.y, static_cast<float>(Path.front().Y)};
}

void AStarAgent::UpdateAgent() {
  int x = 0, y = 0;
  if (bStopped || !TargetCell(x, y) || MapManager::IsOutOfBounds(x, y)) return;
  engine::Vector3 own = gameObject()->transform().position();
  engine::Vector3 next = GetNextPos(false);
  // An empty path makes next equal own, so the distance is 0 and a search runs. Otherwise the
  // limit of 0.01 squared means within 0.1 units of the waypoint.
  if ((next - own).sqrMagnitude() < kReached) {
    goalX = x;
    goalY = y;
    MaxChecks = kDefaultChecks;
    ClearPath();
    GeneratePath();
  }
  if (!Path.empty()) {
    engine::Vector3 first{static_cast<float>(Path.front().X), own.y, static_cast<float>(Path.front().Y)};
    if ((first - own).sqrMagnitude() < kReached) DropFirst();
  }
}

void AStarAgent::Stop() {
  ClearPath();
  bStopped = true;
}

void AStarAgent::Kill() {
  // The manager's next update can then make a first plan again; bStopped is left as it is.
  bStarted = false;
  ClearPath();
}

void AStarAgent::ChangedDir() {
  DropFirst();
}

}  // namespace shamble
