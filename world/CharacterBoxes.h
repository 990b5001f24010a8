// The players' characters and their boxes as the zombie shots in flight test them
// each frame. Each entry is checked against the players' list and the player's
// character before it is used, and looked up again only when one of them changed,
// so a shot no longer searches every player's and character's components for them.
// The boxes themselves (switched on, where they stand) are read live.
#pragma once

#include <span>
#include <vector>

#include "platform/Handle.h"

namespace horde {

class BoxCollider;
class Object;
class PlayerUISetup;

class CharacterBoxes {
 public:
  struct Entry {
    Object* character = nullptr;      // null: the player has none (or is gone)
    const BoxCollider* box = nullptr;  // the character's box, null for none
  };
  // One entry per player, in the players' order, as they stand now.
  std::span<const Entry> Of(const std::vector<Handle<Object>>& players);

 private:
  struct Kept {
    Handle<Object> player;
    Handle<PlayerUISetup> ui;
    Handle<Object> character;
    Handle<BoxCollider> box;
  };
  static void LookUp(const Handle<Object>& player, Kept& kept);

  std::vector<Kept> kept_;
  std::vector<Entry> entries_;
};

}  // namespace horde
