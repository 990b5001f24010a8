// Our record of which colliders touch: one pair per two colliders (however many
// fixtures each has), looked up by the two collider ids in an open-addressing
// table, and the list of touching pairs the stay notices walk every step.
// Storage is reused, so a steady scene allocates nothing here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace horde {
class Collider;
class Object;

namespace physics {

// The notice epochs of a pair's objects (each collider's own and, when another,
// its body's; 0 for none) and the world's shared epoch: while they stay the same,
// so do the notices anyone on them hears. All zero: never taken.
struct HeardKey {
  uint32_t own[2] = {0, 0};
  uint32_t body[2] = {0, 0};
  uint32_t shared = 0;
  bool operator==(const HeardKey&) const = default;
};

struct Pair {
  uint32_t a = 0, b = 0;    // collider ids, a < b
  int count = 0;            // touching fixture contacts between the two
  uint32_t serial = 0;      // bumped when the slot is freed: stale references fail
  int touchIndex = -1;      // position in the touching list
  bool alive = false;
  bool trigger = false;     // either side a sensor
  bool enterPending = false;  // enter notice not sent yet
  bool pending = false;     // fixtures rebuilt: kept one step for the new ones to touch
  uint64_t enteredStep = 0;
  void* contact = nullptr;  // one touching b2Contact, for the stay contact point
  Vec2 point, normal;       // game units; the normal points from a towards b
  HeardKey heardKey;        // what heard was taken from
  unsigned heard = 0;       // stay and exit notices some component of either side hears (when taken)
};

// A pair named by slot and serial, for lists that outlive changes to the set.
struct PairRef {
  int index = -1;
  uint32_t serial = 0;
};

class PairSet {
 public:
  PairSet();
  // The pair of those two collider ids (either order), or -1.
  int Find(uint32_t a, uint32_t b) const;
  // A new touching pair of the two ids (none may exist yet).
  int Add(uint32_t a, uint32_t b);
  void Remove(int index);
  Pair& operator[](int index) { return pairs_[index]; }
  PairRef Ref(int index) const { return {index, pairs_[index].serial}; }
  bool Alive(PairRef r) const {
    return r.index >= 0 && r.index < static_cast<int>(pairs_.size()) && pairs_[r.index].alive &&
           pairs_[r.index].serial == r.serial;
  }
  const std::vector<int>& touching() const { return touching_; }
  size_t size() const { return touching_.size(); }

 private:
  static uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
  }
  size_t Home(uint64_t key) const;
  void Insert(uint64_t key, int value);
  void Grow();

  std::vector<uint64_t> keys_;  // 0 marks an empty slot (id 0 is never used)
  std::vector<int> values_;
  size_t used_ = 0;
  std::vector<Pair> pairs_;
  std::vector<int> free_;
  std::vector<int> touching_;
};

// A Box2D begin or end of one fixture contact, queued while Box2D runs.
struct ContactEvent {
  uint32_t a = 0, b = 0;  // collider ids, a < b
  bool begin = false;
  bool sensor = false;
  uint8_t mode = 0;       // EndMode for ends
  void* contact = nullptr;
  Vec2 point, normal;     // begins of solid contacts; normal from a towards b
};

// An exit to send. It holds handles, since by the time it is sent either
// side may have been switched off or destroyed.
struct ExitNotice {
  Handle<Collider> a, b;
  Handle<Object> bodyA, bodyB;  // the body objects at the time the pair ended
  bool skipA = false, skipB = false;  // side being destroyed: its components get nothing
  bool trigger = false;
  Vec2 point, normal;
};

}  // namespace physics
}  // namespace horde
