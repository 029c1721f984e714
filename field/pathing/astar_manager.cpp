/*
 * Steps the registered agents in order each frame through raw pointers, so an agent has to leave
 * the list before it is gone. During Update a removal only blanks its entry, and the list is
 * compacted after the loop; erasing at once would shift the next agent into the current index and
 * skip it.
 */
#include "field/pathing/astar_manager.h"

#include <algorithm>

#include "field/pathing/astar_agent.h"

namespace shamble {

void AStarManager::Init() {
  Singleton<AStarManager>::Init();
  agents_.clear();
  agents_.reserve(256);
  current_ = this;
}

void AStarManager::OnDestroy() {
  Singleton<AStarManager>::OnDestroy();
  // Another manager may have become current since, and its reference must survive.
  if (current_.get() == this) current_.reset();
  agents_.clear();
}

void AStarManager::AddAgent(AStarAgent* agent) {
  if (!agent) return;
  current_ = this;
  agents_.push_back(agent);
}

void AStarManager::RemoveAgent(AStarAgent* agent) {
  auto it = std::find(agents_.begin(), agents_.end(), agent);
  if (it == agents_.end()) return;
  if (iterating_) {
    *it = nullptr;  // compacted once the frame's loop is done
    removedWhileIterating_ = true;
  } else {
    agents_.erase(it);
  }
}

void AStarManager::RemoveFromCurrent(AStarAgent* agent) {
  if (AStarManager* m = current_.get()) m->RemoveAgent(agent);
}

void AStarManager::Clear() {
  if (iterating_) {
    std::fill(agents_.begin(), agents_.end(), nullptr);
    removedWhileIterating_ = true;
  } else {
    agents_.clear();
  }
}

void AStarManager::StartAgents() {
  for (std::size_t i = 0; i < agents_.size(); ++i)
    if (AStarAgent* a = agents_[i]; a && a->gameObject()->activeInHierarchy()) a->StartAgent();
}

void AStarManager::Restart() {
  for (AStarAgent* a : agents_)
    if (a) {
      a->ClearPath();
      // bStarted is untouched: an agent not yet started still gets its first plan, but UpdateAgent
      // waits until bStopped is cleared.
      a->bStopped = true;
    }
}

void AStarManager::Update() {
  iterating_ = true;
  // Indexing with a fresh size check stays valid if AddAgent grows the vector mid-loop; the new
  // agent is then reached in the same frame.
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    AStarAgent* a = agents_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    // Most agents have their first plan and are stopped: both steps would return at once.
    if (!a->bStarted) a->StartAgent();
    if (!a->bStopped) a->UpdateAgent();
  }
  iterating_ = false;
  if (removedWhileIterating_) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), nullptr), agents_.end());
    removedWhileIterating_ = false;
  }
}

}  // namespace shamble
