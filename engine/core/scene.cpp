/*
 * Builds scenes and object copies from registered builders, and spreads loads and unloads over
 * frames. The state sits mostly in the shared world returned by W(): builders, open scenes, the
 * active scene and pending operations. LoadScene builds at once, while LoadSceneAsync queues an
 * operation that SceneManagerFrameStep advances until BuildScene runs. Unloading marks the scene
 * and destroys its roots; SceneManagerSweep drops it once no live root remains. Copies are made
 * between BeginBatch and EndBatch, so that they are filled in before their creation steps run.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <typeindex>

#include "engine/core/log.h"
#include "engine/core/world_internal.h"

namespace engine {

using detail::Core;
using detail::W;

// Destroyed roots can stay in roots_ until the sweep frees them, so they are filtered out. The
// result is a separate list, which a caller can walk while roots_ changes.
std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_)
    if (r->life()->alive) out.push_back(r.get());
  return out;
}

void SceneManager::Register(const std::string& name, Builder builder) {
  W().sceneBuilders[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) {
  return W().sceneBuilders.count(name) > 0;
}

namespace {
Scene* BuildScene(const std::string& name) {
  auto& w = W();
  auto it = w.sceneBuilders.find(name);
  if (it == w.sceneBuilders.end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return nullptr;
  }
  auto builder = it->second;  // a builder may register scenes
  auto owned = std::make_unique<Scene>();
  Scene* s = owned.get();
  Core::Init(*s, name);
  // The scene is in the list before its builder runs but is not yet loaded, so GetSceneByName and
  // LoadedScenes skip it until MarkLoaded.
  w.scenes.push_back(std::move(owned));
  Core::BeginBatch();
  w.building.push_back(s);
  Engine::Guard("scene builder", [&] { builder(*s); });
  w.building.pop_back();
  Core::EndBatch();
  Core::MarkLoaded(*s);
  // The new scene becomes active only when there is none or the current one is called "Untitled".
  // An "Untitled" scene with live roots stays open beside it.
  if (!w.active || w.active->name() == "Untitled") {
    if (w.active && w.active->name() == "Untitled" && w.active->roots().empty()) {
      // An empty placeholder scene gives way to the first real one. Objects destroyed at once this
      // frame may still sit in it (their memory goes at the sweep): then it leaves after the sweep.
      Scene* placeholder = w.active;
      if (Core::Empty(*placeholder)) {
        w.scenes.erase(
            std::remove_if(w.scenes.begin(), w.scenes.end(), [&](auto& p) { return p.get() == placeholder; }),
            w.scenes.end());
      } else {
        Core::BeginUnload(*placeholder);
      }
    }
    w.active = s;
  }
  Log::Info("Scene '" + name + "' loaded");
  w.sceneLoaded.Invoke(*s);
  return s;
}
}  // namespace

Scene* SceneManager::LoadScene(const std::string& name) {
  return BuildScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  Core::InitOp(*op, name, false, 3);
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    // The operation is finished before the caller receives it, so a failed load shows through
    // isDone() and not through a listener added to completed afterwards.
    Core::Finish(*op);
    return op;
  }
  auto& w = W();
  if (auto it = w.minimumLoadTimes.find(name); it != w.minimumLoadTimes.end())
    op->readyAt_ = w.realTime + it->second;
  w.asyncOps.push_back(op);
  return op;
}

void SceneManager::SetMinimumLoadTime(const std::string& name, double realSeconds) {
  W().minimumLoadTimes[name] = realSeconds;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  Core::InitOp(*op, name, true, 1);
  Scene* s = GetSceneByName(name);
  if (!s) {
    Log::Error("Scene '" + name + "' couldn't be unloaded because it is not loaded");
    Core::Finish(*op);
    return op;
  }
  Log::Info("Scene '" + name + "' unloading");
  // This clears the loaded flag at once, so the scene cannot be picked as the next active one
  // below, and a second unload no longer finds it by name.
  Core::BeginUnload(*s);
  auto& w = W();
  if (w.active == s) {
    w.active = nullptr;
    // The successor is the earliest opened scene that is still loaded; with none left, the active
    // scene stays null.
    for (auto& o : w.scenes)
      if (o.get() != s && o->isLoaded()) {
        w.active = o.get();
        break;
      }
  }
  W().asyncOps.push_back(op);
  return op;
}

Scene* SceneManager::GetActiveScene() {
  return W().active;
}
bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded()) return false;
  if (W().active != scene) Log::Info("Active scene: '" + scene->name() + "'");
  W().active = scene;
  return true;
}
// The same name can be open more than once, since loading does not check for it; the earliest
// opened one that is loaded is returned.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : W().scenes)
    if (s->name() == name && s->isLoaded()) return s.get();
  return nullptr;
}
std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : W().scenes)
    if (s->isLoaded()) out.push_back(s.get());
  return out;
}
int SceneManager::sceneCount() {
  return static_cast<int>(LoadedScenes().size());
}
Event<Scene&>& SceneManager::sceneLoaded() {
  return W().sceneLoaded;
}
Event<Scene&>& SceneManager::sceneUnloaded() {
  return W().sceneUnloaded;
}

void Core::Init(Scene& s, const std::string& name) {
  s.name_ = name;
}
void Core::MarkLoaded(Scene& s) {
  s.loaded_ = true;
}
bool Core::Unloading(const Scene& s) {
  return s.unloading_;
}
bool Core::Empty(const Scene& s) {
  return s.roots_.empty();
}
void Core::BeginUnload(Scene& s) {
  s.unloading_ = true;
  s.loaded_ = false;
  for (GameObject* r : s.roots()) Object::Destroy(r);
}
void Core::Adopt(Scene& s, std::unique_ptr<GameObject> root) {
  std::function<void(GameObject*)> setScene = [&](GameObject* g) {
    g->scene_ = &s;
    for (auto& c : g->children_) setScene(c.get());
  };
  setScene(root.get());
  root->parent_ = nullptr;
  Object::StateChanged();
  root->RefreshActiveInTree();
  root->transform_.stamp_ = ++Transform::stamps_;  // a new place in the world for caches of it
  s.roots_.push_back(std::move(root));
}
void Core::InitOp(AsyncOperation& op, const std::string& scene, bool unload, int frames) {
  op.sceneName_ = scene;
  op.unload_ = unload;
  op.framesLeft_ = frames;
}
// done_ is set before the event is raised, so listeners see isDone() true and a repeated call
// returns without raising it again.
void Core::Finish(AsyncOperation& op) {
  if (op.done_) return;
  op.progress_ = 1.0f;
  op.done_ = true;
  op.completed.Invoke();
}
void Core::Advance(AsyncOperation& op) {
  if (op.done_) return;
  if (op.unload_) {
    if (--op.framesLeft_ <= 0) Finish(op);
    return;
  }
  // The countdown stands left of the || so that it runs on each call. With 3 frames, progress goes
  // to 0.3, then 0.6, and the third call builds the scene. If the minimum time has not passed by
  // then, progress rises to 0.9 and holds there until it has.
  if (--op.framesLeft_ > 0 || W().realTime < op.readyAt_) {
    op.progress_ = std::min(0.9f, op.progress_ + 0.3f);
    return;
  }
  BuildScene(op.sceneName_);
  Finish(op);
}

// Called by the frame loop at the start of each frame.
void SceneManagerFrameStep() {
  auto& w = W();
  // Over the operations as they stood (a load finishing here may start another); no copy of the list.
  const size_t n = w.asyncOps.size();
  // Operations appended during this pass lie beyond n and wait for the next frame. The second test
  // covers a list that has become shorter meanwhile.
  for (size_t i = 0; i < n && i < w.asyncOps.size(); ++i) {
    // A reference of its own keeps the operation alive: a listener may append to the list and move
    // its storage during Advance.
    std::shared_ptr<AsyncOperation> op = w.asyncOps[i];
    Core::Advance(*op);
  }
  w.asyncOps.erase(std::remove_if(w.asyncOps.begin(), w.asyncOps.end(), [](auto& o) { return o->isDone(); }),
                   w.asyncOps.end());
}

// Called after the end-of-frame sweep: scenes being unloaded whose objects are gone are dropped.
void SceneManagerSweep() {
  auto& w = W();
  for (auto it = w.scenes.begin(); it != w.scenes.end();) {
    Scene* s = it->get();
    if (Core::Unloading(*s) && s->roots().empty()) {
      // The scene is held here until the listeners return, so the reference they get stays valid
      // although it has already left the list.
      auto owned = std::move(*it);
      it = w.scenes.erase(it);
      Log::Info("Scene '" + owned->name() + "' unloaded");
      w.sceneUnloaded.Invoke(*owned);
    } else {
      ++it;
    }
  }
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj || !obj->life()->alive) return;
  auto& w = W();
  if (obj->parent()) {
    Log::Warning("DontDestroyOnLoad: " + obj->ToString() +
                 " is not a root object; it stays where it is and lives and dies with its root");
    return;
  }
  // Survivors live in a scene kept outside w.scenes, so GetSceneByName and therefore
  // UnloadSceneAsync cannot reach it. It is made on first use.
  if (!w.survivors) {
    w.survivors = std::make_unique<Scene>();
    Core::Init(*w.survivors, "DontDestroyOnLoad");
    Core::MarkLoaded(*w.survivors);
  }
  if (obj->scene() == w.survivors.get()) return;
  std::unique_ptr<GameObject> owned;
  Core::RemoveFromContainer(obj, owned);
  if (owned) Core::Adopt(*w.survivors, std::move(owned));
}

// ---- Templates --------------------------------------------------------------------------------

void Templates::Register(const std::string& name, Builder builder) {
  W().templates[name] = std::move(builder);
}
bool Templates::Exists(const std::string& name) {
  return W().templates.count(name) > 0;
}

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
  auto& w = W();
  auto it = w.templates.find(name);
  if (it == w.templates.end()) {
    Log::Error("Instantiate: no template named '" + name + "'");
    return nullptr;
  }
  // The builder is copied because it may register templates itself and so replace the stored one
  // while it runs.
  auto builder = it->second;
  Core::BeginBatch();
  GameObject* root = GameObject::Create(name + "(Clone)", parent);
  Engine::Guard("template builder", [&] { builder(*root); });
  Core::EndBatch();
  return root;
}

GameObject* Templates::Instantiate(const std::string& name, const Vector3& position,
                                   const Quaternion& rotation, GameObject* parent) {
  auto& w = W();
  if (!w.templates.count(name)) return Instantiate(name, parent);
  // Place the copy before its creation steps run.
  auto builder = w.templates[name];
  Core::BeginBatch();
  GameObject* root = GameObject::Create(name + "(Clone)", parent);
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  Engine::Guard("template builder", [&] { builder(*root); });
  Core::EndBatch();
  return root;
}

namespace {
#ifdef NDEBUG
bool gStrictCopies = false;
#else
bool gStrictCopies = true;
#endif

void LogNotCopyable(const Component& c) {
  if (gStrictCopies) {
    Log::Error("Instantiate: " + c.TypeName() + " has no copy hook (CloneTo); the copy of '" + c.name() +
               "' cannot be made whole: stopping");
    std::abort();
  }
  static std::set<std::type_index> logged;
  // The insert succeeds only the first time a type is seen, so ten copies of an object with one
  // such component log a single line.
  if (logged.insert(std::type_index(typeid(c))).second)
    Log::Error("Instantiate: " + c.TypeName() + " cannot be copied; the copy of '" + c.name() +
               "' goes without it (told once per type)");
}
}  // namespace

void Templates::SetStrictCopies(bool on) {
  gStrictCopies = on;
}
bool Templates::strictCopies() {
  return gStrictCopies;
}

GameObject* Templates::Instantiate(const GameObject& original, GameObject* parent) {
  if (!original.life()->alive) {
    Log::Error("Instantiate: the object to copy is destroyed");
    return nullptr;
  }
  if (parent && !parent->life()->alive) {
    Log::Error("Instantiate: the parent for the copy of '" + original.name() + "' is destroyed");
    return nullptr;
  }
  // The original tree as it stands before anything is made (the copy may go inside it): objects
  // level by level, children in their order, each with the index of its parent in the list.
  std::vector<std::pair<const GameObject*, int>> nodes;
  nodes.emplace_back(&original, -1);
  // The list grows while it is walked, which gives the level order. For A with children B and C,
  // and D under B, it holds (A,-1), (B,0), (C,0), (D,1). A parent stands before its children, so
  // its copy already exists when theirs are created below.
  for (size_t i = 0; i < nodes.size(); ++i)
    for (auto& ch : nodes[i].first->children_)
      if (ch->life_->alive && !ch->destroyPending_) nodes.emplace_back(ch.get(), static_cast<int>(i));

  CloneMap map;
  std::vector<GameObject*> copies(nodes.size(), nullptr);
  std::vector<Component*> made;
  Core::BeginBatch();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const GameObject& from = *nodes[i].first;
    GameObject* under = nodes[i].second < 0 ? parent : copies[nodes[i].second];
    GameObject* to = GameObject::Create(i == 0 ? from.name_ + "(Clone)" : from.name_, under);
    to->tag_ = from.tag_;
    to->layer_ = from.layer_;
    to->activeSelf_ = from.activeSelf_;
    // The fields are written directly, so the change notices and the active refresh have to be
    // issued by hand, here and for the transform.
    Object::StateChanged();
    to->RefreshActiveInTree();
    // Local values are copied, so under a different parent the copy can end up at another place in
    // the world than the original.
    to->transform_.localPosition_ = from.transform_.localPosition_;
    to->transform_.localRotation_ = from.transform_.localRotation_;
    to->transform_.localScale_ = from.transform_.localScale_;
    to->transform_.identity_ = from.transform_.identity_;
    to->transform_.Changed();
    copies[i] = to;
    map.Add(&from, to);
  }
  // Components come in a second pass, once the copies of all the objects exist, so a CloneTo hook
  // can count on the whole tree being there.
  for (size_t i = 0; i < nodes.size(); ++i) {
    const GameObject& from = *nodes[i].first;
    // By index: a copy hook adds to the copy, never to the original, but stays safe if it does.
    for (size_t k = 0; k < from.components_.size(); ++k) {
      const Component* c = from.components_[k].get();
      if (!c->life_->alive || c->destroyPending_) continue;
      Component* copy = nullptr;
      Engine::Guard("CloneTo", [&] { copy = c->CloneTo(*copies[i]); });
      if (copy && typeid(*copy) != typeid(*c)) {
        // A type that inherits its base's hook would lose its own part: not a copy of it.
        Object::DestroyImmediate(copy);
        copy = nullptr;
      }
      if (!copy) {
        LogNotCopyable(*c);
        continue;
      }
      copy->enabled_ = c->enabled_;
      Object::StateChanged();
      map.Add(c, copy);
      made.push_back(copy);
    }
  }
  map.Seal();
  // References are remapped only after the components have been copied, because one may point to a
  // component copied later. A copy destroyed by another hook in the meantime is skipped.
  for (Component* c : made)
    if (c->life_->alive) Engine::Guard("RemapClonedReferences", [&] { c->RemapClonedReferences(map); });
  // Closing the batch last means the creation steps see references that already point into the
  // copy.
  Core::EndBatch();
  return copies[0];
}

}  // namespace engine
