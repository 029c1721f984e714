#include "engine/core/engine.h"

#include <algorithm>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world_internal.h"

namespace engine {

using detail::Core;
using detail::W;

namespace {
constexpr double kFixedStep = 0.02;
// A frame's scaled time is clamped to this; the fixed steps then cover all of it (at most 16 steps).
constexpr double kMaxDelta = 1.0 / 3.0;

void (*gUiStep)() = nullptr;
void (*gRenderTargetStep)() = nullptr;
void (*gAnimationStep)() = nullptr;
// Work posted from other threads, and the batch being run (the two swap, so neither allocates once
// both have grown to the busiest frame's size). Both start with room for 64, so an answer posted now
// and then grows nothing.
std::mutex gQueueMutex;
std::vector<std::function<void()>> KeptQueue() {
  std::vector<std::function<void()>> q;
  q.reserve(64);
  return q;
}
std::vector<std::function<void()>> gQueue = KeptQueue();
std::vector<std::function<void()>> gRunning = KeptQueue();
bool gDraining = false;

// Whether a clock summed from frame steps has reached `at` (see kClockTolerance).
bool Reached(double clock, double at) {
  return clock >= at - kClockTolerance;
}

// Resumes, at once, the sequences waiting on `done` (which just ended), and theirs in turn: a wait on
// another sequence ends in the very pass that sequence ends in.
void ResumeWaitersOf(const SequenceTask* done) {
  auto& w = W();
  for (size_t i = 0; i < w.tasks.size(); ++i) {
    const SequenceTask* waiting = w.tasks[i].get();
    if (waiting->finished || waiting->running || waiting->wait != WaitKind::Sequence ||
        waiting->awaited.get() != done)
      continue;
    std::shared_ptr<SequenceTask> t = w.tasks[i];
    if (!t->ownerLife || !t->ownerLife->alive) {
      t->Stop();
      continue;
    }
    t->Step();
    if (t->finished) ResumeWaitersOf(t.get());
  }
}

// Resumes every sequence whose wait of the given kinds is over, each at most once. Sequences started
// meanwhile are past the end of the list as it stood and wait for a later pass.
void ResumeSequences(bool endOfFrame, bool fixed) {
  auto& w = W();
  const size_t n = w.tasks.size();
  for (size_t i = 0; i < n && i < w.tasks.size(); ++i) {
    SequenceTask* t = w.tasks[i].get();
    if (t->finished || t->running) continue;
    if (!t->ownerLife || !t->ownerLife->alive) {
      std::shared_ptr<SequenceTask> kept = w.tasks[i];  // while its frames go
      t->Stop();
      continue;
    }
    bool ready = false;
    std::shared_ptr<SequenceTask> kept;  // taken before any call that may run game code
    const bool frameWait = !endOfFrame && !fixed && w.frameCount > t->frame;
    switch (t->wait) {
      case WaitKind::EndOfFrame:
        ready = endOfFrame;
        break;
      case WaitKind::FixedStep:
        ready = fixed && w.fixedSteps > t->fixedStep;
        break;
      case WaitKind::Seconds:
        ready = frameWait && Reached(w.gameTime, t->until);
        break;
      case WaitKind::RealSeconds:
        ready = frameWait && Reached(w.realTime, t->until);
        break;
      case WaitKind::NextFrame:
        ready = frameWait;
        break;
      case WaitKind::Until:
        if (frameWait) {
          kept = w.tasks[i];
          Engine::Guard("sequence condition", [&] { ready = !t->condition || t->condition(); });
        }
        break;
      case WaitKind::Sequence:
        ready = frameWait && (!t->awaited || t->awaited->finished);
        break;
      case WaitKind::None:
        ready = frameWait;
        break;
    }
    if (!ready) continue;
    if (!kept) kept = w.tasks[i];  // while it runs (no allocation)
    t->Step();
    if (t->finished) ResumeWaitersOf(t);
  }
}

void ProcessDelayedDestroys() {
  auto& w = W();
  // In place: Destroy without a delay only marks the object, it adds nothing to this list.
  size_t kept = 0;
  for (size_t i = 0; i < w.delayed.size(); ++i) {
    detail::DelayedDestroy& d = w.delayed[i];
    if (!d.life->alive) continue;
    if (Reached(w.gameTime, d.at)) {
      Object::Destroy(d.obj);
    } else {
      if (kept != i) w.delayed[kept] = std::move(d);
      ++kept;
    }
  }
  w.delayed.resize(kept);
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gQueue.push_back(std::move(fn));
}
void MainThread::Drain() {
  if (gDraining) {
    // A task drains the queue itself: run what is waiting now with a list of its own.
    std::vector<std::function<void()>> nested;
    {
      std::lock_guard<std::mutex> lock(gQueueMutex);
      nested.swap(gQueue);
    }
    for (auto& fn : nested) Engine::Guard("main-thread task", fn);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    if (gQueue.empty()) return;
    gRunning.swap(gQueue);
  }
  gDraining = true;
  for (size_t i = 0; i < gRunning.size(); ++i) Engine::Guard("main-thread task", gRunning[i]);
  gRunning.clear();
  gDraining = false;
}
std::size_t MainThread::Pending() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  return gQueue.size();
}

void Engine::LogEscaped(const char* what, const char* message) {
  Log::Error(std::string("Exception in ") + what + (message ? std::string(": ") + message : std::string()));
}

void SceneManagerFrameStep();  // scene.cpp: advances loads and unloads spread over frames
void SceneManagerSweep();      // scene.cpp: drops unloaded scenes after their objects went

void Engine::Frame(double realSeconds) {
  auto& w = W();
  if (realSeconds < 0) realSeconds = 0;
  w.inFrame = true;
  ++w.frameCount;
  w.realTime += realSeconds;
  w.unscaledDelta = static_cast<float>(realSeconds);
  double scaled = std::min(realSeconds, kMaxDelta) * w.timeScale;
  detail::frameDelta.delta = static_cast<float>(scaled);

  w.frameBegin.Invoke();
  MainThread::Drain();
  SceneManagerFrameStep();
  Core::RunStarts();

  w.gameTime += scaled;
  // As many fixed steps as the frame's scaled time holds; the remainder is carried to the next frame,
  // so the fixed-step clock never falls behind the frame clock. Inside a step the clock reads the
  // step's own time (0.02, 0.04, ...).
  w.fixedAccumulator += scaled;
  while (w.fixedAccumulator >= kFixedStep - 1e-9) {
    w.fixedAccumulator -= kFixedStep;
    w.fixedTime += kFixedStep;
    detail::frameDelta.inFixed = true;
    Core::RunPhase(Core::Phase::FixedUpdate);
    w.physicsStep.Invoke();
    ++w.fixedSteps;
    ResumeSequences(false, true);
    detail::frameDelta.inFixed = false;
  }

  Core::RunStarts();
  Core::RunPhase(Core::Phase::Update);
  ProcessDelayedDestroys();
  ResumeSequences(false, false);
  if (gAnimationStep) Guard("animation step", gAnimationStep);
  Core::RunPhase(Core::Phase::LateUpdate);
  if (gUiStep) Guard("ui step", gUiStep);
  if (w.renderer) Guard("render", [&] { w.renderer->Render(); });
  if (gRenderTargetStep) Guard("render targets", gRenderTargetStep);
  ResumeSequences(true, false);
  w.endOfFrame.Invoke();
  Core::Sweep();
  SceneManagerSweep();
  w.inFrame = false;
}

void Engine::RunFrames(int n, double realSeconds) {
  for (int i = 0; i < n && !W().exitRequested; ++i) Frame(realSeconds);
}

void Engine::RunSeconds(double seconds, double frameSeconds) {
  double end = W().realTime + seconds - 1e-9;
  while (W().realTime < end && !W().exitRequested) Frame(std::min(frameSeconds, end + 1e-9 - W().realTime));
}

void Engine::AdvanceRealTime(double seconds) {
  if (seconds > 0) W().realTime += seconds;
}

void Engine::SetFocus(bool hasFocus) {
  auto& w = W();
  if (w.focus == hasFocus) return;
  w.focus = hasFocus;
  detail::ForEachLiveComponent([&](Component* c) {
    if (c->isActiveAndEnabled()) Guard("OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
  });
}
bool Engine::hasFocus() {
  return W().focus;
}

void Engine::Quit() {
  auto& w = W();
  if (w.quitting) return;
  w.quitting = true;
  detail::ForEachLiveComponent([&](Component* c) {
    if (c->isActiveAndEnabled()) Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  });
  Core::DestroyEverything();
}
bool Engine::isQuitting() {
  return W().quitting;
}

void Engine::RequestExit(int code) {
  W().exitRequested = true;
  W().exitCode = code;
}
bool Engine::exitRequested() {
  return W().exitRequested;
}
int Engine::exitCode() {
  return W().exitCode;
}

void Engine::Reset() {
  auto& w = W();
  w.resetting.Invoke();
  Core::DestroyEverything();
  for (auto& t : w.tasks) t->Stop();
  w.tasks.clear();
  MainThread::Drain();
  w.scenes.clear();
  w.survivors.reset();
  w.active = nullptr;
  w.building.clear();
  w.sceneBuilders.clear();
  w.templates.clear();
  w.asyncOps.clear();
  w.minimumLoadTimes.clear();
  w.sceneLoaded.Clear();
  w.sceneUnloaded.Clear();
  w.registry.clear();
  w.registryHoles = false;
  w.unstarted.clear();
  w.unstartedHoles = 0;
  w.mayStart.clear();
  w.startOrder.clear();
  for (auto& list : w.stepLists) list.clear();
  w.stepListHoles = false;
  w.batchDepth = 0;
  w.pendingAwake.clear();
  w.destroyQueue.clear();
  w.destroyComponents.clear();
  w.pruneObjects.clear();
  w.delayed.clear();
  w.realTime = w.gameTime = w.fixedAccumulator = w.fixedTime = 0;
  detail::frameDelta.delta = w.unscaledDelta = 0;
  w.timeScale = 1;
  w.frameCount = w.fixedSteps = 0;
  detail::frameDelta.inFixed = false;
  w.inFrame = false;
  w.targetFrameRate = -1;
  w.vSync = 1;
  w.neverSleep = false;
  w.focus = true;
  w.quitting = false;
  w.exitRequested = false;
  w.exitCode = 0;
  w.endOfFrame.Clear();
  w.physicsStep.Clear();
  w.frameBegin.Clear();
  w.renderer.reset();
  Resources::ClearCache();
  // Listeners of `resetting` (engine modules) stay; they re-register their frame hooks themselves.
}

Event<>& Engine::endOfFrame() {
  return W().endOfFrame;
}
Event<>& Engine::physicsStep() {
  return W().physicsStep;
}
Event<>& Engine::frameBegin() {
  return W().frameBegin;
}
Event<>& Engine::resetting() {
  return W().resetting;
}
void Engine::SetUiStep(void (*step)()) {
  gUiStep = step;
}

void Engine::SetRenderTargetStep(void (*step)()) {
  gRenderTargetStep = step;
}

void Engine::SetAnimationStep(void (*step)()) {
  gAnimationStep = step;
}
void Engine::SetRenderer(std::shared_ptr<Renderer> r) {
  W().renderer = std::move(r);
}
Renderer* Engine::renderer() {
  return W().renderer.get();
}
std::int64_t Engine::fixedStepCount() {
  return W().fixedSteps;
}
bool Engine::isHeadless() {
  return W().headless;
}
void Engine::setHeadless(bool on) {
  W().headless = on;
}

// ---- Time -------------------------------------------------------------------------------------

static_assert(static_cast<float>(kFixedStep) == 0.02f, "Time::fixedDeltaTime is the fixed step");
float Time::unscaledDeltaTime() {
  return W().unscaledDelta;
}
float Time::timeScale() {
  return W().timeScale;
}
void Time::setTimeScale(float s) {
  W().timeScale = s > 0 ? s : 0;
}
double Time::time() {
  return detail::Now();
}
double Time::realtimeSinceStartup() {
  return W().realTime;
}
std::int64_t Time::frameCount() {
  return W().frameCount;
}
bool Time::inFixedTimeStep() {
  return detail::frameDelta.inFixed;
}
int Time::targetFrameRate() {
  return W().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
  W().targetFrameRate = fps;
}
int Time::vSyncCount() {
  return W().vSync;
}
void Time::setVSyncCount(int n) {
  W().vSync = n;
}
bool Time::neverSleep() {
  return W().neverSleep;
}
void Time::setNeverSleep(bool on) {
  W().neverSleep = on;
}

}  // namespace engine
