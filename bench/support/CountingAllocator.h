// Counts the heap allocations of a benchmark: linking CountingAllocator.cpp into
// an executable replaces the global operator new and delete of the whole program
// with malloc and free plus a counter. For benchmarks only.
//
// To find where a steady frame allocates, either keep the call stacks (below) or
// run the benchmark under gdb with `break horde_bench_counted_allocation` and `bt`
// at each stop: the function is called for every allocation while breaks are on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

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

// The call stacks of allocations, kept without the heap. While on, each
// allocation's stack waits in the frame's list; KeepFrameStacks then adds the
// frame's stacks to one of kStackTables tables (grouped by stack, counted), or
// drops them for a negative table. Stacks beyond the fixed room are counted as lost.
inline constexpr int kStackTables = 2;
// Whether the environment asks for stacks (HORDE_ALLOC_STACKS set and not 0).
bool AllocationStacksWanted();
void SetAllocationStacks(bool on);
void KeepFrameStacks(int table);
// The table's stacks, most allocations first (at most `most` of them), named by
// addr2line (functions only in a build without -g); then empties the table.
void PrintAllocationStacks(std::FILE* out, int table, const char* title, int most = 12);

}  // namespace horde::bench
