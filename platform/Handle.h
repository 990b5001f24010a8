// Weak handles between scene objects and components. A handle names its target by
// slot and generation: once the target is destroyed (or a pooled slot is reused)
// the generation no longer matches and the handle reads as none, never as a
// dangling pointer.
#pragma once

#include <cstdint>
#include <type_traits>

namespace horde {

class Object;
class Component;

namespace detail {
// The engine's table of live objects and components.
struct HandleTable {
  struct Slot {
    void* ptr = nullptr;
    uint32_t generation = 1;
  };
  // Registers p and returns its slot; gen receives the slot's generation.
  static uint32_t Acquire(void* p, uint32_t& gen);
  // Frees the slot: every handle to it reads as none from now on.
  static void Release(uint32_t slot);
  // The pointer in the slot, or null when the generation is stale. Inline: game
  // code reads handles many times a frame.
  static void* Get(uint32_t slot, uint32_t gen) {
    return slot < size_ && slots_[slot].generation == gen ? slots_[slot].ptr : nullptr;
  }

 private:
  static inline Slot* slots_ = nullptr;  // the table's storage and size, kept by Acquire
  static inline uint32_t size_ = 0;
};

// What every handle target carries; Object and Component derive from it.
class HandleTarget {
 public:
  HandleTarget() { slot_ = HandleTable::Acquire(this, gen_); }
  ~HandleTarget() { HandleTable::Release(slot_); }
  HandleTarget(const HandleTarget&) = delete;
  HandleTarget& operator=(const HandleTarget&) = delete;
  uint32_t handleSlot() const { return slot_; }
  uint32_t handleGeneration() const { return gen_; }

 private:
  uint32_t slot_;
  uint32_t gen_;
};
}  // namespace detail

// A weak reference to an Object or a Component (or a class derived from them).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Set(target); }
  Handle& operator=(T* target) { Set(target); return *this; }
  Handle& operator=(std::nullptr_t) { slot_ = 0; gen_ = 0; return *this; }

  // The target, or null once it is destroyed.
  T* get() const {
    if (gen_ == 0) return nullptr;
    auto* base = static_cast<detail::HandleTarget*>(detail::HandleTable::Get(slot_, gen_));
    return base ? static_cast<T*>(base) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void Reset() { slot_ = 0; gen_ = 0; }

 private:
  void Set(T* target) {
    if (!target) { slot_ = 0; gen_ = 0; return; }
    const detail::HandleTarget* base = target;
    slot_ = base->handleSlot();
    gen_ = base->handleGeneration();
  }
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;  // 0 never names a live target
};

}  // namespace horde
