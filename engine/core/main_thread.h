// A queue of work handed to the main thread from other threads; the frame loop drains it each frame.
#pragma once
#include <functional>

namespace engine {

class MainThread {
 public:
  // Safe from any thread. The function runs on the main thread at the start of a later frame.
  static void Post(std::function<void()> fn);
  // Runs everything posted so far (called by the frame loop; tests may call it directly).
  static void Drain();
  // Number of functions waiting.
  static std::size_t Pending();
};

}  // namespace engine
