// The benchmarks' counting replacement of the global allocation functions: every operator new (new[]
// and delete[] forward to these) adds 1 to gHeapAllocations. Include it in exactly one file of a
// benchmark program.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> gHeapAllocations{0};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
