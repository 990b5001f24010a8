/*
 * Replaces the global operator new and delete with counted malloc and free, and can also group
 * allocations by call stack. Each operator new goes through Counted, which adds to the counters
 * and, when switched on, calls the breakpoint function and Record. Record appends the stack to a
 * fixed list for the current frame; KeepFrameStacks folds that list into a table or drops it, and
 * PrintAllocationStacks names a table's rows and empties it. So stacks are switched on first, kept
 * after each frame and printed last.
 */
#include "bench/support/CountingAllocator.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {
// The game runs on one thread; SDL's may allocate too, so the counters are
// atomic. Relaxed: only totals are read.
struct Counters {
  std::atomic<uint64_t> count{0};
  std::atomic<uint64_t> bytes{0};
  std::atomic<bool> breaks{false};
};
// Constant-initialised, so allocations made by static constructors in other sources are counted
// too.
Counters g_counters;

// --- kept stacks: fixed arrays, so keeping one allocates nothing --------------
constexpr int kDepth = 24;
constexpr int kSkipped = 3;  // backtrace's own frames: Record, Counted, operator new (none inlined)
// The first bounds the stacks waiting between two KeepFrameStacks calls, the second the distinct
// stacks of one table.
constexpr size_t kFrameRoom = 4096, kTableRoom = 2048;
struct Stack {
  std::array<void*, kDepth> pc{};
  int depth = 0;
  // Only the first depth entries count: a reused frame slot may still hold addresses of an
  // earlier, deeper stack behind them.
  bool operator==(const Stack& o) const { return depth == o.depth && std::equal(pc.begin(), pc.begin() + depth, o.pc.begin()); }
};
struct KeptStack {
  Stack stack;
  uint64_t count = 0, bytes = 0;
};
// Rows below used are filled, in order of first appearance; lost counts allocations whose stack
// found no room.
struct StackTable {
  std::array<KeptStack, kTableRoom> rows;
  size_t used = 0;
  uint64_t lost = 0;
};
// busy guards the frame list and its counters; on is read without it.
struct Stacks {
  std::atomic<bool> on{false};
  std::atomic_flag busy = ATOMIC_FLAG_INIT;  // SDL's threads may allocate too
  std::array<Stack, kFrameRoom> frame;
  std::array<size_t, kFrameRoom> frameBytes{};
  size_t frameUsed = 0;
  uint64_t frameLost = 0;
  std::array<StackTable, horde::bench::kStackTables> tables;
};
Stacks g_stacks;
// Stops Record from re-entering itself without end. Per thread, so one thread's backtrace doesn't
// drop another's stack; the skipped allocation is still in the totals.
thread_local bool t_inBacktrace = false;  // backtrace may allocate the first time

[[gnu::noinline]] void Record(std::size_t size) {
  if (t_inBacktrace) return;
  t_inBacktrace = true;
  void* pcs[kDepth + kSkipped];
  const int n = backtrace(pcs, kDepth + kSkipped);
  t_inBacktrace = false;
  // Spins until the flag is free. Nothing done while holding it may allocate: with stacks on, that
  // operator new would come back here and wait for itself.
  while (g_stacks.busy.test_and_set(std::memory_order_acquire)) {
  }
  if (g_stacks.frameUsed < kFrameRoom) {
    Stack& s = g_stacks.frame[g_stacks.frameUsed];
    // A full backtrace gives 27 addresses, of which 24 are kept; one of 3 or fewer leaves an empty
    // stack.
    s.depth = std::max(0, n - kSkipped);
    std::copy(pcs + kSkipped, pcs + kSkipped + s.depth, s.pc.begin());
    g_stacks.frameBytes[g_stacks.frameUsed++] = size;
  } else {
    ++g_stacks.frameLost;
  }
  g_stacks.busy.clear(std::memory_order_release);
}

[[gnu::noinline]] void* Counted(std::size_t size, std::size_t align) {
  // Counted before the memory is requested, so a failed request is in the tally as well.
  g_counters.count.fetch_add(1, std::memory_order_relaxed);
  g_counters.bytes.fetch_add(size, std::memory_order_relaxed);
  if (g_counters.breaks.load(std::memory_order_relaxed)) horde_bench_counted_allocation(size);
  if (g_stacks.on.load(std::memory_order_relaxed)) Record(size);
  // malloc(0) may return null, which OrThrow would take for failure. The byte counter has already
  // added 0.
  if (size == 0) size = 1;
  if (align <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

// For the throwing forms; the nothrow forms hand the null back to their caller.
void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

extern "C" __attribute__((noinline)) void horde_bench_counted_allocation(std::size_t bytes) {
  asm volatile("" : : "r"(bytes) : "memory");  // kept for the breakpoint
}

namespace horde::bench {
// Totals only rise, so callers subtract two tallies to get the allocations between them.
AllocationTally Allocations() {
  return {g_counters.count.load(std::memory_order_relaxed), g_counters.bytes.load(std::memory_order_relaxed)};
}
void SetAllocationBreaks(bool on) { g_counters.breaks.store(on, std::memory_order_relaxed); }

// Unset, empty and "0" mean no; other values, even "00", mean yes.
bool AllocationStacksWanted() {
  const char* v = std::getenv("HORDE_ALLOC_STACKS");
  return v && *v && std::strcmp(v, "0") != 0;
}

// Switching off leaves stacks already in the frame list; the next KeepFrameStacks takes or drops
// them.
void SetAllocationStacks(bool on) { g_stacks.on.store(on, std::memory_order_relaxed); }

void KeepFrameStacks(int table) {
  while (g_stacks.busy.test_and_set(std::memory_order_acquire)) {
  }
  if (table >= 0 && table < kStackTables) {
    StackTable& t = g_stacks.tables[static_cast<size_t>(table)];
    t.lost += g_stacks.frameLost;
    for (size_t i = 0; i < g_stacks.frameUsed; ++i) {
      const Stack& s = g_stacks.frame[i];
      auto end = t.rows.begin() + static_cast<std::ptrdiff_t>(t.used);
      auto row = std::find_if(t.rows.begin(), end, [&](const KeptStack& k) { return k.stack == s; });
      if (row == end) {
        // A full table still counts the stacks it knows; only new ones are lost.
        if (t.used == kTableRoom) {
          ++t.lost;
          continue;
        }
        *row = {s, 0, 0};
        ++t.used;
      }
      // New rows start at 0 and are counted here like known ones: three equal stacks of 32 bytes
      // give one row with count 3 and bytes 96.
      ++row->count;
      row->bytes += g_stacks.frameBytes[i];
    }
  }
  g_stacks.frameUsed = 0;
  g_stacks.frameLost = 0;
  g_stacks.busy.clear(std::memory_order_release);
}

namespace {
// "function at file:line" for each return address, by addr2line on the object
// file that holds it (an address one before the return names the call).
std::vector<std::string> Names(const Stack& s) {
  std::vector<std::string> names;
  for (int i = 0; i < s.depth; ++i) {
    Dl_info info{};
    const auto pc = reinterpret_cast<uintptr_t>(s.pc[static_cast<size_t>(i)]) - 1;
    if (!dladdr(reinterpret_cast<void*>(pc), &info) || !info.dli_fname) {
      names.push_back("?");
      continue;
    }
    char command[1200];
    std::snprintf(command, sizeof command, "addr2line -C -f -p -e '%s' 0x%lx 2>/dev/null", info.dli_fname,
                  static_cast<unsigned long>(pc - reinterpret_cast<uintptr_t>(info.dli_fbase)));
    std::string name;
    if (std::FILE* p = popen(command, "r")) {
      char line[1024];
      while (std::fgets(line, sizeof line, p)) name += line;
      pclose(p);
    }
    while (!name.empty() && name.back() == '\n') name.pop_back();
    if (const size_t unknown = name.find(" at ??:"); unknown != std::string::npos) name.erase(unknown);
    // With no name from addr2line, falls back to the nearest exported symbol, then to the object's
    // path.
    if (name.empty() || name.rfind("??", 0) == 0) name = info.dli_sname ? info.dli_sname : info.dli_fname;
    names.push_back(std::move(name));
  }
  return names;
}
}  // namespace

void PrintAllocationStacks(std::FILE* out, int table, const char* title, int most) {
  // The vectors and strings below use the counted operator new; left on, they would fill the frame
  // list with this function's own stacks.
  const bool was = g_stacks.on.exchange(false);
  StackTable& t = g_stacks.tables[static_cast<size_t>(table)];
  // Sorting moves pointers, not the large rows, so the table must stay unchanged until the
  // printing is done.
  std::vector<const KeptStack*> rows;
  uint64_t total = 0;
  for (size_t i = 0; i < t.used; ++i) {
    rows.push_back(&t.rows[i]);
    total += t.rows[i].count;
  }
  std::sort(rows.begin(), rows.end(), [](const KeptStack* a, const KeptStack* b) { return a->count > b->count; });
  std::fprintf(out, "%s: %llu allocations from %zu stacks (%llu not kept)\n", title,
               static_cast<unsigned long long>(total), rows.size(), static_cast<unsigned long long>(t.lost));
  for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(most); ++r) {
    std::fprintf(out, "  %llu allocations, %llu bytes:\n", static_cast<unsigned long long>(rows[r]->count),
                 static_cast<unsigned long long>(rows[r]->bytes));
    // Up to the program's own start, which every stack shares.
    for (const std::string& name : Names(rows[r]->stack)) {
      // Compared as a prefix, because addr2line appends the file and line to the name.
      if (name.rfind("main", 0) == 0) break;
      std::fprintf(out, "    %s\n", name.c_str());
    }
  }
  g_stacks.tables[static_cast<size_t>(table)] = {};
  g_stacks.on.store(was);
}
}  // namespace horde::bench

// Alignment 0 marks the forms without one and always leads to malloc.
void* operator new(std::size_t size) { return OrThrow(Counted(size, 0)); }
void* operator new[](std::size_t size) { return OrThrow(Counted(size, 0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return OrThrow(Counted(size, static_cast<std::size_t>(a))); }
void* operator new[](std::size_t size, std::align_val_t a) {
  return OrThrow(Counted(size, static_cast<std::size_t>(a)));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Counted(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Counted(size, static_cast<std::size_t>(a));
}
// Every form can use free, which takes memory from both malloc and aligned_alloc, and null. Frees
// are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
