// The pickups' calls into the player character and the weapons (the collectors of
// the giraffe's neck and the pelican's fish, the pickup operations), each kept in one
// place.
#pragma once

#include <cstdint>

namespace horde {

class CharacterObject;
class Object;

namespace PickupLinks {

// Scene tags of the colliders that collect.
inline constexpr const char* kTagCollector = "collector";  // a character's essence magnet
inline constexpr const char* kTagNeck = "altcol";          // the giraffe's neck-swing zone
inline constexpr const char* kTagFish = "fishcol";         // the pelican's fish
inline constexpr const char* kTagPlayer = "Player";        // a character's body

// The character that a neck-swing zone or a fish belongs to, or null.
CharacterObject* AttackerOf(const Object& zoneOrFish);
// Runs the character operation of a loot kind (LootScript::Kind); amount is the
// pickup's coins.
void ApplyPickup(int32_t kind, CharacterObject& character, int amount);

}  // namespace PickupLinks
}  // namespace horde
