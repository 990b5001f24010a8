#include "bench/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The game runs on one thread; SDL's may allocate too, so the counters are
// atomic. Relaxed: only totals are read.
struct Counters {
  std::atomic<uint64_t> count{0};
  std::atomic<uint64_t> bytes{0};
  std::atomic<bool> breaks{false};
};
Counters g_counters;

void* Counted(std::size_t size, std::size_t align) {
  g_counters.count.fetch_add(1, std::memory_order_relaxed);
  g_counters.bytes.fetch_add(size, std::memory_order_relaxed);
  if (g_counters.breaks.load(std::memory_order_relaxed)) horde_bench_counted_allocation(size);
  if (size == 0) size = 1;
  if (align <= alignof(std::max_align_t)) return std::malloc(size);
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

extern "C" __attribute__((noinline)) void horde_bench_counted_allocation(std::size_t bytes) {
  asm volatile("" : : "r"(bytes) : "memory");  // kept for the breakpoint
}

namespace horde::bench {
AllocationTally Allocations() {
  return {g_counters.count.load(std::memory_order_relaxed), g_counters.bytes.load(std::memory_order_relaxed)};
}
void SetAllocationBreaks(bool on) { g_counters.breaks.store(on, std::memory_order_relaxed); }
}  // namespace horde::bench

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
