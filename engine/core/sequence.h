// Sequences: C++20 coroutines owned by a component that wait for game time, real time, a frame, the
// end of the frame, a fixed step, a condition or another sequence.
//
//   engine::Sequence Blink(Lamp* self) {
//     co_await engine::WaitSeconds(0.8f);        // scaled game time
//     co_await engine::WaitRealSeconds(1.0f);    // real time
//     co_await engine::NextFrame();
//     co_await engine::WaitUntil([self] { return self->ready; });
//     co_await Other();                          // runs a nested sequence to its end
//   }
//   component->StartSequence(Blink(this));
//
// Capture what the body needs as parameters or members: temporaries in a co_await expression die
// before the coroutine resumes.
#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <memory_resource>
#include <vector>

#include "engine/core/frame_memory.h"

namespace engine {

class Component;
struct SequenceTask;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, Sequence };

class Sequence {
 public:
  struct promise_type {
    SequenceTask* task = nullptr;
    std::exception_ptr error;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Frames come from the recycling frame memory: a sequence started every few seconds costs the
    // heap nothing once the game has warmed up.
    static void* operator new(std::size_t n) { return FrameMemory()->allocate(n, alignof(std::max_align_t)); }
    static void operator delete(void* p, std::size_t n) {
      FrameMemory()->deallocate(p, n, alignof(std::max_align_t));
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a sequence runs it as a nested step of the current one.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// A handle to a running sequence; tests false once it has ended or was stopped.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<SequenceTask> t) : task_(std::move(t)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  void Stop();
  // co_await on a handle waits until that sequence has ended.
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
  const std::shared_ptr<SequenceTask>& task() const { return task_; }

 private:
  std::shared_ptr<SequenceTask> task_;
};

// The waits. Each is used as `co_await Wait...(...)` inside a Sequence. The time, condition and
// sequence waits are checked after the frame's updates and resume on a later frame at the earliest
// (a wait of 0 s yields one frame).
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};
// Scaled game seconds (stops while the time scale is 0).
WaitAwaiter WaitSeconds(double seconds);
// Real seconds, whatever the time scale.
WaitAwaiter WaitRealSeconds(double seconds);
// Resumes in the next frame, after its updates.
WaitAwaiter NextFrame();
// Resumes at the end of this frame, after rendering.
WaitAwaiter EndOfFrame();
// Resumes after the next fixed step's physics.
WaitAwaiter FixedStep();
// Resumes on the first frame (checked after the updates) where the condition holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);

// The running state of one started sequence (engine use).
struct SequenceTask {
  Component* owner = nullptr;
  std::shared_ptr<struct ObjectLife> ownerLife;
  std::pmr::vector<Sequence::Handle> stack{FrameMemory()};  // innermost last
  WaitKind wait = WaitKind::None;
  double until = 0;                       // target time for Seconds / RealSeconds
  long long frame = 0;                    // frame of the yield for NextFrame
  long long fixedStep = 0;                // fixed step count of the yield for FixedStep
  std::function<bool()> condition;        // for Until
  std::shared_ptr<SequenceTask> awaited;  // for Sequence (waiting on another handle)
  bool running = false;                   // inside a resume right now
  bool finished = false;
  bool stopRequested = false;
  bool pushedChild = false;

  // Resumes the innermost step until it waits again or the sequence ends.
  void Step();
  // Ends the sequence: frames are destroyed now, or right after the current resume.
  void Stop();
  ~SequenceTask();

 private:
  void DestroyFrames();
};

}  // namespace engine
