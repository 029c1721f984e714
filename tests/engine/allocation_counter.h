// This test program's count of heap allocations: its global operator new (allocation_counter.cpp)
// counts the allocations made on a thread while that thread has armed the counter, so a worker
// thread's own allocations stay out of a main-thread count.
#pragma once

namespace engine::test_support {

// Counts this thread's allocations while it lives (not nestable).
class CountAllocations {
 public:
  CountAllocations();
  ~CountAllocations();
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;
  // Allocations on this thread since construction.
  long count() const;
};

}  // namespace engine::test_support
