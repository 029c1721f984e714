// Process-wide engine state shared by the core's source files (not for game code).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace engine::detail {

struct DelayedDestroy {
  Object* obj;
  std::shared_ptr<ObjectLife> life;
  double at;  // game time
};

struct World {
  // Room for the step lists of a full game, so that starting pooled objects costs no allocation.
  World() {
    for (auto& list : stepLists) list.reserve(2048);
    mayStart.reserve(1024);
    startOrder.reserve(1024);
    stepWalks.reserve(8);
  }
  // Scenes in load order; the survivors' scene is kept apart.
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> survivors;
  std::unique_ptr<Scene> graveyardScene;  // objects whose memory is freed at the next sweep
  Scene* active = nullptr;
  std::vector<Scene*> building;
  std::map<std::string, SceneManager::Builder> sceneBuilders;
  std::map<std::string, Templates::Builder> templates;
  std::vector<std::shared_ptr<AsyncOperation>> asyncOps;
  std::map<std::string, double> minimumLoadTimes;
  Event<Scene&> sceneLoaded, sceneUnloaded;

  // Every component in creation order; destroyed ones become null and are compacted at the sweep.
  std::vector<Component*> registry;
  bool registryHoles = false;
  // The registry's components whose Start has not run yet, in the same order (started and destroyed
  // ones become null, and are dropped when no start step is under way). A start step inside another
  // one walks these; the outermost walks only the components that may have become ready.
  struct UnstartedEntry {
    std::uint64_t serial;
    Component* component;
  };
  std::vector<UnstartedEntry> unstarted;
  std::size_t unstartedHoles = 0;
  int startWalks = 0;  // start steps under way (a callback may run a frame inside one)
  // The components that may have become ready to start since a start step last looked at them (added,
  // woken, enabled, their object activated or moved): becoming ready always passes through one of
  // these, so the start step looks at these alone. Unsorted, may repeat.
  std::vector<Component*> mayStart;
  // The outermost start step's own list, in creation order, and its place in it.
  std::vector<UnstartedEntry> startOrder;
  // Per frame step (Update, FixedUpdate, LateUpdate): the started components that may have that
  // step, in creation order (a subsequence of the registry). A component joins when it starts and
  // leaves (its slot cleared) when it turns out to leave the step to the base or is destroyed; the
  // cleared slots are dropped at the sweep when no step is under way.
  struct StepEntry {
    std::uint64_t serial;
    Component* component;  // null: left
  };
  std::vector<StepEntry> stepLists[3];
  bool stepListHoles = false;
  std::uint64_t nextComponentSerial = 1;
  // The walks over the step lists under way, innermost last: a component starting during one is
  // inserted before or after the walk's cursor as its creation order says.
  struct StepWalk {
    int list;
    std::size_t at;
  };
  std::vector<StepWalk*> stepWalks;
  int batchDepth = 0;
  std::vector<Ref<Component>> pendingAwake;

  std::vector<std::shared_ptr<SequenceTask>> tasks;
  std::vector<GameObject*> destroyQueue;  // objects marked for the end of the frame
  std::vector<Ref<Component>> destroyComponents;
  std::vector<DelayedDestroy> delayed;
  std::vector<std::unique_ptr<Component>> deadComponents;  // freed at the sweep
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<Ref<GameObject>> pruneObjects;  // live objects holding a dead component
  // Children lists of the hierarchy walks under way (activation, destruction), innermost last; kept
  // between frames so a walk allocates nothing.
  std::vector<GameObject*> childWalk;

  // Clocks.
  double realTime = 0, gameTime = 0, fixedAccumulator = 0, fixedTime = 0;
  float unscaledDelta = 0, timeScale = 1;  // the scaled delta is detail::frameDelta's
  long long frameCount = 0, fixedSteps = 0;
  // (Whether a fixed step runs: detail::frameDelta.inFixed, time.h.)
  bool inFrame = false;  // a frame is running: memory of destroyed objects waits for its sweep
  int targetFrameRate = -1, vSync = 1;
  bool neverSleep = false;

  bool focus = true, quitting = false, headless = true, exitRequested = false;
  int exitCode = 0;
  Event<> endOfFrame, physicsStep, frameBegin, resetting;
  std::shared_ptr<Renderer> renderer;
};

// The process's engine state, made at its first use (a static of another file may ask for it before
// this file's statics are made); read through a plain pointer after that, as every frame step asks.
World& MakeWorld();
inline World* gWorld = nullptr;
inline World& W() {
  return __builtin_expect(gWorld != nullptr, 1) ? *gWorld : MakeWorld();
}

// The game clock as read right now: the fixed-step clock inside a fixed step (fixed updates, the
// physics step and its trigger callbacks, fixed-step sequences), else the frame's clock.
inline double Now() {
  const World& w = W();
  return frameDelta.inFixed ? w.fixedTime : w.gameTime;
}

// The core's privileged operations (a friend of the object classes).
struct Core {
  static void BeginBatch();
  static void EndBatch();
  // Runs the creation and enable steps of a component attached outside a batch.
  static void BringToLife(Component* c);
  // Disable + destroy steps for one component or a whole object subtree; marks them dead.
  static void KillComponent(Component* c);
  static void KillObject(GameObject* g);
  static void StopSequencesOf(Component* c);
  static void Sweep();
  static Scene* SceneForNewObject();
  static void RemoveFromContainer(GameObject* g, std::unique_ptr<GameObject>& out);
  static const std::vector<std::unique_ptr<GameObject>>& ChildrenOf(const GameObject& g) {
    return g.children_;
  }
  static const std::vector<std::unique_ptr<GameObject>>& RootsOf(const Scene& s) { return s.roots_; }
  static std::vector<std::unique_ptr<GameObject>>& MutableRootsOf(Scene& s) { return s.roots_; }
  static void DestroyEverything();
  enum class Phase { Update, FixedUpdate, LateUpdate };
  static void RunStarts();
  // Starts a component that is ready to (woken, active and enabled, not started yet); false if not.
  static bool TryStart(Component* c);
  // Drops a component from the waiting list (started or destroyed).
  static void ForgetUnstarted(Component* c);
  static void RunPhase(Phase p);
  template <Phase P>
  static void RunStep();
  // The step lists: a started component joins them, a destroyed one leaves them.
  static void JoinStepLists(Component* c);
  // Into one list (0 Update, 1 FixedUpdate, 2 LateUpdate), unless it is there already.
  static void JoinStepList(Component* c, int list);
  static void LeaveStepLists(Component* c);
  static void CompactStepLists();
  // Scene and load bookkeeping (scene.cpp).
  static void Init(Scene& s, const std::string& name);
  static void MarkLoaded(Scene& s);
  static void BeginUnload(Scene& s);
  static bool Unloading(const Scene& s);
  // No root at all, not even a destroyed one whose memory waits for the sweep.
  static bool Empty(const Scene& s);
  static void Adopt(Scene& s, std::unique_ptr<GameObject> root);
  static void InitOp(AsyncOperation& op, const std::string& scene, bool unload, int frames);
  static void Finish(AsyncOperation& op);
  static void Advance(AsyncOperation& op);
};

}  // namespace engine::detail
