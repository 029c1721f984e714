// This test program's count of heap allocations: its global operator new (in
// tests/line/input/touch_allocation_test.cpp) adds to `count` while `armed` is set.
#pragma once
#include <atomic>

namespace shamble::alloc_count {
extern std::atomic<bool> armed;
extern std::atomic<long> count;
}  // namespace shamble::alloc_count
