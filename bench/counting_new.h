// The benchmarks' counting replacement of the global allocation functions: every operator new (plain,
// array, aligned, nothrow) adds 1 to gHeapAllocations, and to tHeapAllocations of the thread that
// allocates. Include it in exactly one file of a program (the benchmarks; test_engine through
// tests/engine/allocation_counter.cpp), and read a counter before and after what is measured.
//
// To find where an allocation comes from, run the program with SHAMBLE_ALLOC_TRACE=1: while a benchmark
// has gTraceAllocations on (after its warm-up), every allocation prints its size and call stack to
// standard error, one "module+offset" per frame, for `addr2line -f -C -i -e MODULE OFFSET...`.
#pragma once
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

inline std::atomic<long long> gHeapAllocations{0};
inline thread_local long long tHeapAllocations = 0;
inline std::atomic<bool> gTraceAllocations{false};

inline void TraceAllocation(std::size_t size) {
  static const bool enabled = std::getenv("SHAMBLE_ALLOC_TRACE") != nullptr;
  thread_local bool inside = false;
  if (!enabled || inside) return;
  inside = true;
  void* frames[48];
  const int n = ::backtrace(frames, 48);
  std::fprintf(stderr, "allocation of %zu bytes:\n", size);
  for (int i = 1; i < n; ++i) {
    Dl_info info{};
    if (::dladdr(frames[i], &info) && info.dli_fname) {
      // Return addresses point past the call: one byte back lands on the calling line.
      const auto offset = reinterpret_cast<char*>(frames[i]) - static_cast<char*>(info.dli_fbase) - 1;
      std::fprintf(stderr, "  %s+0x%tx\n", info.dli_fname, offset);
    } else {
      std::fprintf(stderr, "  %p\n", frames[i]);
    }
  }
  inside = false;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
inline void* CountedAllocate(std::size_t size, std::size_t align = 0) {
  gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  ++tHeapAllocations;
  if (gTraceAllocations.load(std::memory_order_relaxed)) TraceAllocation(size);
  if (size == 0) size = 1;
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                              : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void* operator new(std::size_t n) {
  return CountedAllocate(n);
}
void* operator new[](std::size_t n) {
  return CountedAllocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return CountedAllocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return CountedAllocate(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(n, static_cast<std::size_t>(a));
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(n, static_cast<std::size_t>(a));
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
