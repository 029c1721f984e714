/*
 * Runs coroutines as tasks, each with a stack of frames. StartSequence makes the task, adds it to
 * the world's task list and steps it; Step resumes the top frame until an await_suspend method has
 * recorded what to wait for. Awaiting a Sequence pushes its frame onto the same stack, whereas
 * awaiting a SequenceHandle waits for a separate task.
 */
#include "engine/core/sequence.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world_internal.h"

namespace engine {

void Sequence::await_suspend(std::coroutine_handle<promise_type> parent) {
  SequenceTask* task = parent.promise().task;
  // Ownership of the frame moves to the task's stack, so the emptied Sequence does not destroy it
  // a second time.
  Handle child = release();
  child.promise().task = task;
  task->stack.push_back(child);
  task->pushedChild = true;
}

bool SequenceHandle::running() const {
  return task_ && !task_->finished;
}
void SequenceHandle::Stop() {
  if (task_) task_->Stop();
}
void SequenceHandle::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  SequenceTask* t = h.promise().task;
  t->wait = WaitKind::Sequence;
  t->frame = detail::W().frameCount;
  t->awaited = task_;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  SequenceTask* t = h.promise().task;
  auto& w = detail::W();
  t->wait = kind;
  // Every wait checked in the frame's sequence phase resumes on a later frame at the earliest, so a
  // wait of 0 s or a condition that already holds still yields one frame.
  t->frame = w.frameCount;
  switch (kind) {
    case WaitKind::Seconds:
      t->until = detail::Now() + amount;
      break;  // the fixed-step clock in a step
    case WaitKind::RealSeconds:
      t->until = w.realTime + amount;
      break;
    case WaitKind::NextFrame:
      t->frame = w.frameCount;
      break;
    case WaitKind::FixedStep:
      t->fixedStep = w.fixedSteps;
      break;
    case WaitKind::Until:
      t->condition = std::move(condition);
      break;
    default:
      break;
  }
}

WaitAwaiter WaitSeconds(double s) {
  return {WaitKind::Seconds, s, {}};
}
WaitAwaiter WaitRealSeconds(double s) {
  return {WaitKind::RealSeconds, s, {}};
}
WaitAwaiter NextFrame() {
  return {WaitKind::NextFrame, 0, {}};
}
WaitAwaiter EndOfFrame() {
  return {WaitKind::EndOfFrame, 0, {}};
}
WaitAwaiter FixedStep() {
  return {WaitKind::FixedStep, 0, {}};
}
WaitAwaiter WaitUntil(std::function<bool()> c) {
  return {WaitKind::Until, 0, std::move(c)};
}
WaitAwaiter WaitWhile(std::function<bool()> c) {
  return {WaitKind::Until, 0, [c = std::move(c)] { return !c(); }};
}

void SequenceTask::Step() {
  if (finished) return;
  running = true;
  while (!stack.empty()) {
    Sequence::Handle h = stack.back();
    wait = WaitKind::None;
    pushedChild = false;
    h.resume();
    if (stopRequested) break;
    // An exception in a nested sequence is not rethrown in its parent: it is logged and ends the
    // whole stack.
    if (auto err = h.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a sequence of ") + (owner ? owner->TypeName() : "?") + ": " +
                   e.what());
      } catch (...) {
        Log::Error(std::string("Exception in a sequence of ") + (owner ? owner->TypeName() : "?"));
      }
      stopRequested = true;
      break;
    }
    if (h.done()) {
      h.destroy();
      stack.pop_back();
      continue;  // the parent carries on at once
    }
    if (pushedChild) continue;  // run the nested sequence's first step now
    break;                      // waiting
  }
  running = false;
  if (stack.empty() || stopRequested) {
    DestroyFrames();
    finished = true;
  }
}

void SequenceTask::Stop() {
  if (finished) return;
  // The call comes from inside the body, and a frame must not be destroyed while it is executing.
  // Step sees the flag after the resume and cleans up then.
  if (running) {
    stopRequested = true;
    return;
  }
  DestroyFrames();
  finished = true;
}

void SequenceTask::DestroyFrames() {
  // The frames are moved out first, so a Stop() made by a destructor inside them finds an empty
  // stack. The innermost goes first, as a nested frame may refer to its parent's locals.
  auto frames = std::move(stack);
  stack.clear();
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) it->destroy();
  condition = nullptr;
  awaited.reset();
}

SequenceTask::~SequenceTask() {
  DestroyFrames();
}

SequenceHandle Component::StartSequence(Sequence seq) {
  if (!seq.valid()) return {};
  // The second test does not look at the enabled flag, so a disabled component on an active object
  // can still start a sequence. On refusal, `seq` destroys its own frame.
  if (!isActiveAndEnabled() && !(gameObject_ && gameObject_->activeInHierarchy() && life_->alive)) {
    Log::Warning("Sequence couldn't be started because " + ToString() + " is inactive");
    return {};
  }
  auto task =
      std::allocate_shared<SequenceTask>(std::pmr::polymorphic_allocator<SequenceTask>(FrameMemory()));
  task->owner = this;
  task->ownerLife = life_;
  hasSequences_ = true;
  auto h = seq.release();
  // The awaits find their task through the promise, so this must be set before the first Step.
  h.promise().task = task.get();
  task->stack.push_back(h);
  detail::W().tasks.push_back(task);
  // The first step runs before this method returns, so a sequence that reaches its end without
  // waiting yields a handle that already tests false.
  task->Step();
  return SequenceHandle(task);
}

void Component::StopSequence(SequenceHandle& handle) {
  if (handle.task() && handle.task()->owner == this) handle.Stop();
}

void Component::StopAllSequences() {
  detail::Core::StopSequencesOf(this);
}

}  // namespace engine
