// The counting replacement of the global allocation functions for test_engine (see
// allocation_counter.h). Every form is replaced (plain, array, nothrow, aligned), so that whatever
// allocates is released by the matching function here.
#include "tests/engine/allocation_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Each thread has its own flag and count, so a thread that never armed its flag counts nothing.
// Both start from constants, which lets operator new read them at any point of a thread's life.
thread_local bool tArmed = false;
thread_local long tCount = 0;

void* Allocate(std::size_t n, std::size_t align = 0) {
  // Counted before the memory is requested, so a request that fails counts too.
  if (tArmed) ++tCount;
  // malloc(0) may return null, which would be taken for a failure below; operator new has to
  // return a non-null pointer even for size 0.
  if (n == 0) n = 1;
  // The size is rounded up to a multiple of the alignment for aligned_alloc: n = 100 with align =
  // 64 gives 163 / 64 * 64 = 128. The default align of 0 takes the malloc branch.
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                              : std::malloc(n);
  if (!p) throw std::bad_alloc();
  return p;
}
// Backs the nothrow forms: the counting stays in Allocate, and its exception becomes null here,
// since one leaving a noexcept function would end the program.
void* AllocateOrNull(std::size_t n, std::size_t align = 0) noexcept {
  try {
    return Allocate(n, align);
  } catch (...) {
    return nullptr;
  }
}
}  // namespace

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return AllocateOrNull(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return AllocateOrNull(n);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateOrNull(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateOrNull(n, static_cast<std::size_t>(a));
}
// free releases what malloc and aligned_alloc return and ignores null, so every delete form can
// drop its size and alignment arguments.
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

namespace engine::test_support {

// The count belongs to the thread, not to the object: a second instance on the same thread
// restarts it, and the first one destroyed stops the counting for both.
CountAllocations::CountAllocations() {
  tCount = 0;
  tArmed = true;
}
CountAllocations::~CountAllocations() {
  tArmed = false;
}
long CountAllocations::count() const {
  return tCount;
}

}  // namespace engine::test_support
