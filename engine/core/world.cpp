// Life and death of objects and components: creation batches, the disable / destroy steps, the sweep.
#include <algorithm>

#include "engine/core/live_counts.h"
#include "engine/core/log.h"
#include "engine/core/world_internal.h"

namespace engine::detail {

World& MakeWorld() {
  static World world;
  gWorld = &world;
  return world;
}

namespace {
// Hands a list taken out for processing back to its owner when nothing new was queued meanwhile, so
// the storage serves the next frame instead of being freed and grown again.
template <class V>
void KeepStorage(V& taken, V& owner) {
  if (!owner.empty() || taken.capacity() <= owner.capacity()) return;
  taken.clear();
  owner.swap(taken);
}
}  // namespace

void Core::BeginBatch() {
  ++W().batchDepth;
}

void Core::EndBatch() {
  auto& w = W();
  if (--w.batchDepth > 0) return;
  // Creation steps run in the order the components were added; a component added during one of them
  // (outside any batch now) comes to life at once.
  auto pending = std::move(w.pendingAwake);
  w.pendingAwake.clear();
  for (auto& r : pending)
    if (Component* c = r.get()) BringToLife(c);
}

void Core::BringToLife(Component* c) {
  // Every way a waiting component becomes ready to start comes through here (its creation steps, an
  // activation of its object) or through setEnabled.
  if (!c->started_) W().mayStart.push_back(c);
  GameObject* g = c->gameObject();
  if (!g || !c->life_->alive || !g->activeInHierarchy()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    Engine::Guard("Awake", [&] { c->Awake(); });
  }
  if (c->life_->alive && c->enabled_ && !c->enableCalled_ && g->activeInHierarchy()) {
    c->enableCalled_ = true;
    Engine::Guard("OnEnable", [&] { c->OnEnable(); });
  }
}

void Core::StopSequencesOf(Component* c) {
  if (!c->hasSequences_) return;
  c->hasSequences_ = false;
  bool left = false;  // one inside its own step ends after it
  // By index: ending a sequence destroys its frame, whose locals may start another one.
  auto& tasks = W().tasks;
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i]->owner != c || tasks[i]->finished) continue;
    std::shared_ptr<SequenceTask> t = tasks[i];
    t->Stop();
    left = left || !t->finished;
  }
  if (left) c->hasSequences_ = true;
}

void Core::KillComponent(Component* c) {
  if (!c->life_->alive) return;
  auto& w = W();
  c->destroyPending_ = true;
  Object::StateChanged();
  StopSequencesOf(c);
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    Engine::Guard("OnDisable", [&] { c->OnDisable(); });
  }
  if (c->awoken_) Engine::Guard("OnDestroy", [&] { c->OnDestroy(); });
  c->life_->alive = false;
  Object::StateChanged();
  if (c->isCollider_ && c->gameObject_) c->gameObject_->CountOwnCollider(-1);
  if (c->gameObject_ && c->gameObject_->life_->alive) w.pruneObjects.emplace_back(c->gameObject_);
  if (c->registryIndex_ >= 0 && c->registryIndex_ < static_cast<int>(w.registry.size()) &&
      w.registry[c->registryIndex_] == c) {
    w.registry[c->registryIndex_] = nullptr;
    w.registryHoles = true;
  }
  if (!c->started_) {
    ForgetUnstarted(c);
    std::replace(w.mayStart.begin(), w.mayStart.end(), c, static_cast<Component*>(nullptr));
    for (auto& e : w.startOrder)
      if (e.component == c) e.component = nullptr;
  } else {
    LeaveStepLists(c);
  }
}

void Core::KillObject(GameObject* g) {
  if (!g->life_->alive) return;
  g->destroyPending_ = true;
  Object::StateChanged();
  bool wasActive = g->activeInHierarchy();
  // Disable steps first (the whole subtree, as a deactivation), then the destroy steps.
  if (wasActive) g->PropagateActivation(false, true);
  std::function<void(GameObject*)> kill = [&](GameObject* n) {
    n->destroyPending_ = true;
    Object::StateChanged();
    for (size_t i = 0; i < n->components_.size(); ++i) KillComponent(n->components_[i].get());
    // Over the children as they stand now: one that moved out in a destroy step lives on, and its
    // leaving shifts no sibling past the walk.
    auto& stack = W().childWalk;
    const size_t begin = stack.size();
    for (auto& ch : n->children_) stack.push_back(ch.get());
    const size_t end = stack.size();
    for (size_t i = begin; i < end; ++i)
      if (GameObject* ch = stack[i]; ch->parent_ == n && ch->life_->alive) kill(ch);
    stack.resize(begin);
    n->life_->alive = false;
    Object::StateChanged();
  };
  kill(g);
  // The memory goes at the next sweep, so a caller still inside one of its callbacks stays safe.
  W().destroyQueue.push_back(g);
}

void Core::RemoveFromContainer(GameObject* g, std::unique_ptr<GameObject>& out) {
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->get() == g) {
        out = std::move(*it);
        v.erase(it);
        return true;
      }
    return false;
  };
  if (g->parent_) {
    take(g->parent_->children_);
    return;
  }
  auto& w = W();
  if (g->scene_ && take(g->scene_->roots_)) return;
  for (auto& s : w.scenes)
    if (take(s->roots_)) return;
  if (w.survivors) take(w.survivors->roots_);
}

void Core::Sweep() {
  auto& w = W();
  // Components destroyed on their own.
  auto comps = std::move(w.destroyComponents);
  w.destroyComponents.clear();
  for (auto& r : comps)
    if (Component* c = r.get()) KillComponent(c);
  KeepStorage(comps, w.destroyComponents);
  // Whatever a destroy step attached to an object after that object's own steps ran (a component
  // added to a dying parent, a child made under a dead one) dies with it before the memory goes,
  // so nothing freed stays in the registry. Returns whether it found anything.
  std::function<bool(GameObject*)> finish = [&](GameObject* g) {
    bool found = false;
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (Component* c = g->components_[i].get(); c->life_->alive) {
        KillComponent(c);
        found = true;
      }
    for (size_t i = 0; i < g->children_.size(); ++i) found = finish(g->children_[i].get()) || found;
    if (g->life_->alive) {
      g->destroyPending_ = true;
      g->life_->alive = false;
      Object::StateChanged();
      found = true;
    }
    return found;
  };
  // Objects marked for destruction (also those already killed by DestroyImmediate); destroy steps
  // may ask for more.
  bool again = true;
  while (again) {
    while (!w.destroyQueue.empty()) {
      auto queue = std::move(w.destroyQueue);
      w.destroyQueue.clear();
      for (GameObject* g : queue) {
        if (g->life_->alive) KillObject(g);
      }
      for (GameObject* g : queue) {
        std::unique_ptr<GameObject> owned;
        RemoveFromContainer(g, owned);
        if (owned) w.deadObjects.push_back(std::move(owned));
      }
      KeepStorage(queue, w.destroyQueue);
    }
    again = false;
    for (size_t i = 0; i < w.deadObjects.size(); ++i) again = finish(w.deadObjects[i].get()) || again;
    again = again || !w.destroyQueue.empty();
  }
  // Dead components still held by live objects.
  auto prune = std::move(w.pruneObjects);
  w.pruneObjects.clear();
  for (auto& r : prune) {
    GameObject* g = r.get();
    if (!g) continue;
    auto& cs = g->components_;
    for (auto it = cs.begin(); it != cs.end();) {
      if (!(*it)->life_->alive) {
        w.deadComponents.push_back(std::move(*it));
        it = cs.erase(it);
        Object::StateChanged();
      } else {
        ++it;
      }
    }
  }
  KeepStorage(prune, w.pruneObjects);
  w.deadObjects.clear();
  w.deadComponents.clear();
  CompactStepLists();
  if (w.registryHoles) {
    auto& reg = w.registry;
    reg.erase(std::remove(reg.begin(), reg.end(), nullptr), reg.end());
    for (size_t i = 0; i < reg.size(); ++i) reg[i]->registryIndex_ = static_cast<int>(i);
    w.registryHoles = false;
  }
  w.tasks.erase(std::remove_if(w.tasks.begin(), w.tasks.end(), [](auto& t) { return t->finished; }),
                w.tasks.end());
}

Scene* Core::SceneForNewObject() {
  auto& w = W();
  if (!w.building.empty()) return w.building.back();
  if (w.active) return w.active;
  // Objects made before any scene was loaded live in an untitled scene.
  auto s = std::make_unique<Scene>();
  s->name_ = "Untitled";
  s->loaded_ = true;
  w.active = s.get();
  w.scenes.push_back(std::move(s));
  return w.active;
}

void Core::DestroyEverything() {
  auto& w = W();
  std::vector<GameObject*> roots;
  for (auto& s : w.scenes)
    for (auto& r : s->roots_) roots.push_back(r.get());
  if (w.survivors)
    for (auto& r : w.survivors->roots_) roots.push_back(r.get());
  for (GameObject* g : roots) KillObject(g);
  // Inside a frame (a quit from a callback) the caller may still be running on one of these
  // objects: their memory goes at the frame's own sweep.
  if (!w.inFrame) Sweep();
}

void Core::ForgetUnstarted(Component* c) {
  auto& w = W();
  auto at = std::lower_bound(w.unstarted.begin(), w.unstarted.end(), c->serial_,
                             [](const World::UnstartedEntry& e, std::uint64_t s) { return e.serial < s; });
  if (at == w.unstarted.end() || at->serial != c->serial_ || !at->component) return;
  at->component = nullptr;
  ++w.unstartedHoles;
}

bool Core::TryStart(Component* c) {
  if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) return false;
  c->started_ = true;
  ForgetUnstarted(c);
  JoinStepLists(c);
  Engine::Guard("Start", [&] { c->Start(); });
  return true;
}

void Core::RunStarts() {
  auto& w = W();
  if (w.startWalks > 0) {
    // Inside another start step (a callback ran a frame): every unstarted component in creation
    // order, those ready started, as far as the list reached when this walk began.
    ++w.startWalks;
    const std::size_t n = w.unstarted.size();
    for (std::size_t i = 0; i < n && i < w.unstarted.size(); ++i) TryStart(w.unstarted[i].component);
    --w.startWalks;
    return;
  }
  // Nothing may have become ready since the last walk: every component still waiting is still not
  // ready.
  if (w.mayStart.empty()) return;
  ++w.startWalks;
  // The walk goes in creation order over the components that may be ready and were made before it
  // began. One that may have become ready during the walk joins it when it comes after the walk's
  // place, else it waits for the next walk (as a walk over every waiting component would have it).
  const std::uint64_t limit = w.nextComponentSerial;
  auto& order = w.startOrder;
  order.clear();
  auto take = [&](std::uint64_t after) {
    std::size_t kept = 0;
    for (Component* c : w.mayStart) {
      if (!c) continue;
      const std::uint64_t serial = c->serial_;
      if (serial <= after || serial >= limit) {
        w.mayStart[kept++] = c;
        continue;
      }
      auto at =
          std::lower_bound(order.begin(), order.end(), serial,
                           [](const World::UnstartedEntry& e, std::uint64_t s) { return e.serial < s; });
      if (at == order.end() || at->serial != serial) order.insert(at, {serial, c});
    }
    w.mayStart.resize(kept);
  };
  // The first take at once, sorted (a scene's build brings thousands).
  for (Component* c : w.mayStart)
    if (c && c->serial_ < limit) order.push_back({c->serial_, c});
  std::erase_if(w.mayStart, [&](const Component* c) { return !c || c->serial_ < limit; });
  std::sort(order.begin(), order.end(), [](const World::UnstartedEntry& a, const World::UnstartedEntry& b) {
    return a.serial < b.serial;
  });
  order.erase(std::unique(order.begin(), order.end(),
                          [](const World::UnstartedEntry& a, const World::UnstartedEntry& b) {
                            return a.serial == b.serial;
                          }),
              order.end());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const World::UnstartedEntry e = order[i];
    TryStart(e.component);
    // Those that may have become ready meanwhile (a Start enabling another) and come after this one.
    if (!w.mayStart.empty()) take(e.serial);
  }
  order.clear();
  if (--w.startWalks == 0 && w.unstartedHoles * 2 > w.unstarted.size()) {
    w.unstarted.erase(std::remove_if(w.unstarted.begin(), w.unstarted.end(),
                                     [](const World::UnstartedEntry& e) { return !e.component; }),
                      w.unstarted.end());
    w.unstartedHoles = 0;
  }
}

void Core::JoinStepLists(Component* c) {
  for (int k = 0; k < 3; ++k) JoinStepList(c, k);
}

void Core::JoinStepList(Component* c, int k) {
  auto& w = W();
  auto& list = w.stepLists[k];
  auto at = std::lower_bound(list.begin(), list.end(), c->serial_,
                             [](const World::StepEntry& e, std::uint64_t s) { return e.serial < s; });
  if (at != list.end() && at->serial == c->serial_) {
    at->component = c;  // still there, or its slot not yet closed up
    return;
  }
  const auto pos = static_cast<std::size_t>(at - list.begin());
  list.insert(at, {c->serial_, c});
  // A walk already past this place goes on from the same component as before.
  for (World::StepWalk* walk : w.stepWalks)
    if (walk->list == k && pos <= walk->at) ++walk->at;
}

}  // namespace engine::detail

namespace engine {
void Component::ResumeFixedUpdate() {
  if (!(idleSteps_ & kNoFixedUpdate)) return;
  idleSteps_ = static_cast<std::uint8_t>(idleSteps_ & ~kNoFixedUpdate);
  if (started_ && life_->alive)
    detail::Core::JoinStepList(this, static_cast<int>(detail::Core::Phase::FixedUpdate));
}
}  // namespace engine

namespace engine::detail {

void Core::LeaveStepLists(Component* c) {
  auto& w = W();
  for (auto& list : w.stepLists) {
    auto at = std::lower_bound(list.begin(), list.end(), c->serial_,
                               [](const World::StepEntry& e, std::uint64_t s) { return e.serial < s; });
    if (at != list.end() && at->serial == c->serial_ && at->component) {
      at->component = nullptr;
      w.stepListHoles = true;
    }
  }
}

void Core::CompactStepLists() {
  auto& w = W();
  if (!w.stepListHoles || !w.stepWalks.empty()) return;  // a walk under way keeps its places
  for (auto& list : w.stepLists)
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const World::StepEntry& e) { return !e.component; }),
        list.end());
  w.stepListHoles = false;
}

// One frame step over its list; the step is a template argument, so the loop holds one call.
template <Core::Phase P>
void Core::RunStep() {
  auto& w = W();
  constexpr int k = static_cast<int>(P);
  auto& list = w.stepLists[k];
  constexpr std::uint8_t idle = P == Core::Phase::Update        ? Component::kNoUpdate
                                : P == Core::Phase::FixedUpdate ? Component::kNoFixedUpdate
                                                                : Component::kNoLateUpdate;
  // Components made during the walk wait for the next one (the list is in creation order).
  const std::uint64_t limit = w.nextComponentSerial;
  World::StepWalk walk{k, 0};
  w.stepWalks.push_back(&walk);
  for (; walk.at < list.size(); ++walk.at) {
    // Mostly a wait on memory: components and their objects are fetched a few places ahead.
    if (walk.at + 8 < list.size()) __builtin_prefetch(list[walk.at + 8].component);
    if (walk.at + 4 < list.size())
      if (const Component* ahead = list[walk.at + 4].component) __builtin_prefetch(ahead->gameObject_);
    const World::StepEntry e = list[walk.at];
    if (e.serial >= limit) break;
    Component* c = e.component;
    if (!c) continue;
    if (c->idleSteps_ & idle) {  // leaves this step to the base: never called for it again
      list[walk.at].component = nullptr;
      w.stepListHoles = true;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    if constexpr (P == Core::Phase::Update)
      Engine::Guard("Update", [c] { c->Update(); });
    else if constexpr (P == Core::Phase::FixedUpdate)
      Engine::Guard("FixedUpdate", [c] { c->FixedUpdate(); });
    else
      Engine::Guard("LateUpdate", [c] { c->LateUpdate(); });
  }
  w.stepWalks.pop_back();
}

void Core::RunPhase(Phase p) {
  switch (p) {
    case Phase::Update:
      RunStep<Phase::Update>();
      break;
    case Phase::FixedUpdate:
      RunStep<Phase::FixedUpdate>();
      break;
    case Phase::LateUpdate:
      RunStep<Phase::LateUpdate>();
      break;
  }
}

void ForEachLiveComponent(const std::function<void(Component*)>& fn) {
  auto& reg = W().registry;
  size_t n = reg.size();
  for (size_t i = 0; i < n && i < reg.size(); ++i) {
    Component* c = reg[i];
    if (c && c->life()->alive && !c->destroyPending()) fn(c);
  }
}

namespace {
std::size_t CountTree(const GameObject& g) {
  std::size_t n = 1;
  for (const auto& child : Core::ChildrenOf(g)) n += CountTree(*child);
  return n;
}
}  // namespace

LiveCounts CountLive() {
  LiveCounts out;
  World& w = W();
  for (const auto& scene : w.scenes)
    if (scene)
      for (const auto& root : Core::RootsOf(*scene)) out.objects += CountTree(*root);
  for (Component* c : w.registry)
    if (c && c->life()->alive && !c->destroyPending()) ++out.components;
  for (const auto& t : w.tasks)
    if (t && !t->finished) ++out.sequences;
  return out;
}

}  // namespace engine::detail
