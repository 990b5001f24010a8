// The boxes of the placed barriers (objects tagged "barrier") as a zombie shot tests
// them each frame: gathered once and kept while no barrier is switched, moved,
// retagged or destroyed (Engine::TagChanges) and the frame is the same, so the
// shots in flight do not each walk every barrier on the map and look up its box.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace horde {

class BoxCollider;
class Engine;
class Object;

// A box collider's extent in the world: centre and half size (unturned).
struct BoxExtent {
  Vec2 at, half;
};
BoxExtent ExtentOf(const BoxCollider& box);
// Whether a circle (world units) overlaps the extent.
bool CircleTouches(Vec2 centre, float radius, const BoxExtent& e);
// The same against a box collider switched on; false for none.
bool CircleTouchesBox(Vec2 centre, float radius, const BoxCollider* box);

class BarrierBoxes {
 public:
  // The first switched-on barrier, in the engine's tag order, whose box touches
  // the circle now; null for none.
  Object* FirstTouching(Engine& engine, Vec2 centre, float radius);
  // Room for that many barriers and for every strip, so the lists kept between
  // looks do not grow while the barriers pile up.
  void Reserve(size_t barriers);

 private:
  struct Entry {
    BoxExtent extent;  // as it was gathered: only picks whom to test now
    Object* object;
    Handle<BoxCollider> box;
    Vec2 size, offset;  // the box's, as the extent was worked out
  };
  void Gather(Engine& engine);
  // A new frame with the same barriers in the same poses: true when every box is
  // still there with its size and offset and no box-less barrier took one, so
  // the kept extents hold.
  bool StillHolds() const;
  // Whether the entry's kept extent and then its live box touch the circle.
  static bool Touches(const Entry& e, Vec2 centre, float radius);

  std::vector<Entry> entries_;  // in tag order
  // The entries by strips of x, so a shot tests only the barriers near it: the
  // indices of strip k are cellEntries_[cellStart_[k] .. cellStart_[k + 1]), in tag
  // order; those not placed on a finite x (or as wide as the world) are unplaced_.
  std::vector<uint32_t> cellStart_, cellEntries_, unplaced_, scratchStart_;
  float firstX_ = 0, cellWidth_ = 1, widest_ = 0;
  std::vector<Object*> scratch_, boxless_;
  const Engine* engine_ = nullptr;
  const uint64_t* tagChanges_ = nullptr;  // the engine's count for the tag
  uint64_t changes_ = 0, frame_ = 0;
};

}  // namespace horde
