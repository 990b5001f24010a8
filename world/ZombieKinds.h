// The zombie kinds' tables: one row per kind (100 to 111) with its mass, its looks,
// its walking and dying animations, its part draw offsets and its essence, and the
// few pure rules the zombie reads from them (health factor by map, essence by team
// level, which damage numbers show). ZombieObject is the only reader.
#pragma once

#include <cstdint>
#include <span>

namespace horde {

// The zombie sprite lists a kind draws its torso and head from.
enum class ZombieSpriteList : uint8_t {
  kNone,  // the template's own picture stays
  kTorso,
  kHead,
  kAngryHead,
  kSpitterHead,
  kEliteTorso,
  kEliteHead,
  kEliteSpitterHead,
  kCopHead,
  kMilitaryHead,
};

// A draw from one list: an entry from first to last, both included.
struct ZombieLook {
  ZombieSpriteList list = ZombieSpriteList::kNone;
  int first = 0, last = 0;
};

// Which walking state a kind plays: Name + "_move" + 1..3, Name + "_move1", Name + "_move".
enum class ZombieWalk : uint8_t { kVariant, kFirst, kPlain };
// Which death state: Name + "_dieNormal" + 1..3, "_dieNormal1", "_dieNormal2", "_die1", "_dieNormal".
enum class ZombieDeath : uint8_t { kVariant, kFat, kEliteFat, kBrute, kPlain };
// The part offsets of the body sprites, by kind group.
enum class ZombieSortGroup : uint8_t { kWalker, kFat, kSpitter, kArmed };

struct ZombieKindRow {
  int32_t id;
  float mass;
  ZombieLook torso, head;
  ZombieWalk walk;
  ZombieDeath death;
  ZombieSortGroup sortGroup;
  int32_t essence;    // base essence of the orb
  bool hasLooks;      // eyes and pictures are drawn for it
  bool spits;         // keeps its distance and spits at the player
  bool leads;         // aims ahead of a walking player from afar
  bool redEyes;       // its eyes are red
  bool wearsArmour;   // wood or metal armour from the team levels that bring it
  bool throwsGrenades;  // carries a grenade, made ready with each life
};

inline constexpr int32_t kZombieFirstKind = 100;
inline constexpr int32_t kZombieLastKind = 111;
inline constexpr int32_t kZombieBrute = 108;

std::span<const ZombieKindRow> ZombieKindRows();
// The row of a kind; null outside 100 to 111.
const ZombieKindRow* FindZombieKind(int32_t kind);

// Draw offsets from the sorting value, one per body sprite in tree order.
std::span<const int32_t> ZombieSortOffsets(ZombieSortGroup group);

// Health factor of a map: 0.75, 1.0, 1.3, 1.6, 1.8 for maps 1 to 5, 0.8 for any other,
// plus 0.2 for each joined player past the first.
float ZombieHealthFactor(int32_t mapNumber, int32_t players);
// Armour factors on the health.
inline constexpr float kWoodArmourFactor = 2.5f, kMetalArmourFactor = 3.5f;

// The orb's essence: the kind's base (1 for a kind without one) plus the team-level
// adjustment, never below 0 (a negative orb would take essence from the team).
int32_t ZombieEssence(int32_t kind, int32_t teamLevel);

// Whether the setting displayHitValues (0 none, 1 normal, 2 critical, 3 all) shows a hit.
bool ShowsHitNumber(int32_t displayHitValues, bool critical);

}  // namespace horde
