#include "platform/physics/internal/PhysicsPairs.h"

namespace horde::physics {
namespace {
// Room for the touching pairs of the largest horde the spawn rules allow (a few
// thousand, most of them in weapons' zones): play then never grows the set.
constexpr size_t kInitialPairs = 4096;
constexpr size_t kInitialSlots = 2 * kInitialPairs;  // power of two, kept at most half full
}  // namespace

PairSet::PairSet() : keys_(kInitialSlots, 0), values_(kInitialSlots, -1) {
  pairs_.reserve(kInitialPairs);
  free_.reserve(kInitialPairs);
  touching_.reserve(kInitialPairs);
}

size_t PairSet::Home(uint64_t key) const {
  // splitmix64 finaliser: ids are small and dense, so spread them out.
  key ^= key >> 30;
  key *= 0xbf58476d1ce4e5b9ull;
  key ^= key >> 27;
  key *= 0x94d049bb133111ebull;
  key ^= key >> 31;
  return static_cast<size_t>(key) & (keys_.size() - 1);
}

int PairSet::Find(uint32_t a, uint32_t b) const {
  uint64_t key = Key(a, b);
  size_t mask = keys_.size() - 1;
  for (size_t i = Home(key); keys_[i] != 0; i = (i + 1) & mask)
    if (keys_[i] == key) return values_[i];
  return -1;
}

void PairSet::Insert(uint64_t key, int value) {
  size_t mask = keys_.size() - 1;
  size_t i = Home(key);
  while (keys_[i] != 0) i = (i + 1) & mask;
  keys_[i] = key;
  values_[i] = value;
  ++used_;
}

void PairSet::Grow() {
  std::vector<uint64_t> oldKeys(keys_.size() * 2, 0);
  std::vector<int> oldValues(values_.size() * 2, -1);
  oldKeys.swap(keys_);  // keys_ is now the doubled, empty table
  oldValues.swap(values_);
  used_ = 0;
  for (size_t i = 0; i < oldKeys.size(); ++i)
    if (oldKeys[i] != 0) Insert(oldKeys[i], oldValues[i]);
}

int PairSet::Add(uint32_t a, uint32_t b) {
  if ((used_ + 1) * 2 > keys_.size()) Grow();
  int index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<int>(pairs_.size());
    pairs_.emplace_back();
  }
  Pair& p = pairs_[index];
  uint32_t serial = p.serial;
  p = Pair{};
  p.serial = serial;
  p.a = a < b ? a : b;
  p.b = a < b ? b : a;
  p.alive = true;
  p.touchIndex = static_cast<int>(touching_.size());
  touching_.push_back(index);
  Insert(Key(a, b), index);
  return index;
}

void PairSet::Remove(int index) {
  Pair& p = pairs_[index];
  if (!p.alive) return;
  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  uint64_t key = Key(p.a, p.b);
  size_t mask = keys_.size() - 1;
  size_t i = Home(key);
  while (keys_[i] != key) i = (i + 1) & mask;
  for (size_t j = (i + 1) & mask; keys_[j] != 0; j = (j + 1) & mask) {
    size_t home = Home(keys_[j]);
    bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (between) continue;
    keys_[i] = keys_[j];
    values_[i] = values_[j];
    i = j;
  }
  keys_[i] = 0;
  values_[i] = -1;
  --used_;

  int last = touching_.back();
  touching_[p.touchIndex] = last;
  pairs_[last].touchIndex = p.touchIndex;
  touching_.pop_back();

  p.alive = false;
  p.touchIndex = -1;
  p.contact = nullptr;
  ++p.serial;
  free_.push_back(index);
}

}  // namespace horde::physics
