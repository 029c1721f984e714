// Counts the heap allocations of a benchmark program: replaces the global allocation functions, so
// include it from exactly one source file of the program.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {

// Every operator new since the start of the program (new[] forwards to it).
inline std::atomic<long long> allocations{0};

}  // namespace bench_support

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
