// test_services' counting replacement of the global allocation functions (the benchmarks' own), read
// per thread by CountAllocations.
#include "tests/engine/allocation_counter.h"

#include "bench/counting_new.h"

namespace engine::test_support {

CountAllocations::CountAllocations() : start_(tHeapAllocations) {}

long CountAllocations::count() const {
  return static_cast<long>(tHeapAllocations - start_);
}

}  // namespace engine::test_support
