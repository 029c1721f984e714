// The main thread's recycling memory for short-lived frame objects (sequence frames and their
// running state): blocks freed go back to the pool, so after warm-up starting a sequence takes
// nothing from the heap. Main thread only. In a sanitizer build it is the plain heap, so freed
// blocks are still checked.
#pragma once
#include <memory_resource>

namespace engine {

// The pool (never destroyed: blocks may be handed back during static destruction).
std::pmr::memory_resource* FrameMemory();

}  // namespace engine
