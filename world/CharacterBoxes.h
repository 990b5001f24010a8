// The players' characters and their boxes as the zombie shots in flight test them
// each frame. Each entry is checked against the players' list and the player's
// character before it is used, and looked up again only when one of them changed,
// so a shot no longer searches every player's and character's components for them;
// a box's extent is worked out again only once the character or a parent moved
// or the box was resized. Whether the box is switched on is read live.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "world/BarrierBoxes.h"

namespace horde {

class BoxCollider;
class Object;
class PlayerUISetup;

class CharacterBoxes {
 public:
  struct Entry {
    Object* character = nullptr;       // null: the player has none (or is gone)
    const BoxCollider* box = nullptr;  // the character's box, null for none
    BoxExtent extent;                  // the box's extent now, when there is a box
  };
  // One entry per player, in the players' order, as they stand now.
  std::span<const Entry> Of(const std::vector<Handle<Object>>& players);

 private:
  // The objects whose poses place the box (the character and its parents), as
  // they stood when the extent was worked out; deeper trees are not kept.
  static constexpr int kKeptDepth = 4;
  struct Pose {
    const Object* chain[kKeptDepth] = {};
    uint64_t changes[kKeptDepth] = {};
    Vec2 size, offset;
    bool kept = false;
    bool operator==(const Pose&) const = default;
  };
  struct Kept {
    Handle<Object> player;
    Handle<PlayerUISetup> ui;
    Handle<Object> character;
    Handle<BoxCollider> box;
    Pose pose;
    BoxExtent extent;
  };
  static void LookUp(const Handle<Object>& player, Kept& kept);
  static Pose PoseOf(const Object& character, const BoxCollider& box);

  std::vector<Kept> kept_;
  std::vector<Entry> entries_;
};

}  // namespace horde
