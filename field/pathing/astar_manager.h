// Keeps every path agent of the game and, each frame, gives new agents their first plan and re-plans
// the agents that are not stopped. Agents join on their first frame and leave when destroyed.
#pragma once
#include <vector>

#include "foundation/core/singleton.h"

namespace shamble {

class AStarAgent;

class AStarManager : public Singleton<AStarManager> {
 public:
  // Registered agents, in registration order.
  const std::vector<AStarAgent*>& agents() const { return agents_; }

  void AddAgent(AStarAgent* agent);
  void RemoveAgent(AStarAgent* agent);
  // Empties the registry.
  void Clear();
  // First plan for every agent on an active object.
  void StartAgents();
  // Every agent: path cleared and stopped (each time the beach is laid out).
  void Restart();

  // Removes the agent from the manager that exists, if any (never creates one).
  static void RemoveFromCurrent(AStarAgent* agent);

 protected:
  // First creation (from the creation step): an empty registry; agents report here from now on.
  void Init() override;
  // Each frame (scaled time): StartAgent then UpdateAgent on every active, enabled agent in order.
  void Update() override;
  // On destruction: forgets its agents (they no longer point at it).
  void OnDestroy() override;

 private:
  std::vector<AStarAgent*> agents_;
  bool iterating_ = false;
  bool removedWhileIterating_ = false;
  // The manager agents report to; empty once it is destroyed.
  static inline engine::Ref<AStarManager> current_;
};

}  // namespace shamble
