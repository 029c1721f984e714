// This test program's count of heap allocations (its global operator new is bench/counting_new.h's,
// in allocation_counter.cpp): the allocations a thread made while a CountAllocations of its own
// lived, so a worker thread's allocations stay out of a main-thread count.
#pragma once

namespace engine::test_support {

// A sanitizer build takes the sequences' frames from the plain heap (so that freed frames are caught):
// there the sequences allocate, and a count that includes them says nothing.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooledSequences = false;
#else
inline constexpr bool kPooledSequences = true;
#endif

class CountAllocations {
 public:
  CountAllocations();
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;
  // Allocations on this thread since construction.
  long count() const;

 private:
  long long start_;
};

}  // namespace engine::test_support
