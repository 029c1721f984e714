// The counting replacement of the global allocation functions for test_engine (see
// allocation_counter.h). Only the plain and array forms are replaced; the engine uses no others.
#include "tests/engine/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool tArmed = false;
thread_local long tCount = 0;

void* Allocate(std::size_t n) {
  if (tArmed) ++tCount;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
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

namespace engine::test_support {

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
