#include "platform/Handle.h"

#include <vector>

namespace horde::detail {
namespace {
using Slot = HandleTable::Slot;
// Slot 0 is never handed out, so a zero handle is always none. The table is never
// destroyed: handle targets with static lifetime release their slot at exit, after
// ordinary statics may already be gone.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);
  return *slots;
}
std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}
}  // namespace

uint32_t HandleTable::Acquire(void* p, uint32_t& gen) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    slots_ = slots.data();
    size_ = static_cast<uint32_t>(slots.size());
  }
  slots[index].ptr = p;
  gen = slots[index].generation;
  return index;
}

void HandleTable::Release(uint32_t slot) {
  auto& s = Slots()[slot];
  s.ptr = nullptr;
  if (++s.generation == 0) s.generation = 1;
  FreeSlots().push_back(slot);
}

}  // namespace horde::detail
