// Counts the heap allocations of a benchmark: linking CountingAllocator.cpp into
// an executable replaces the global operator new and delete of the whole program
// with malloc and free plus a counter. For benchmarks only.
//
// To find where a steady frame allocates, run the benchmark under gdb with
// `break horde_bench_counted_allocation` and `bt` at each stop: the function is
// called for every allocation while counting is on.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" void horde_bench_counted_allocation(std::size_t bytes);

namespace horde::bench {

struct AllocationTally {
  uint64_t count = 0;  // calls of operator new (every form)
  uint64_t bytes = 0;
};

// What was allocated since the start of the program.
AllocationTally Allocations();
// While on, every allocation also calls horde_bench_counted_allocation.
void SetAllocationBreaks(bool on);

}  // namespace horde::bench
