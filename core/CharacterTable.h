// The character table: name, starting health and base stats of every animal, zombie
// kind and the business beaver, by character id, and the unicorn's weapon list. The rows
// live in CharacterTable.inc, one row per line.
#pragma once

#include <cstdint>
#include <span>

#include "core/ItemCatalogue.h"

namespace horde {

inline constexpr int kMaxAnimalModifiers = 9;
// Starting-weapon column of the unicorn: one pick from CharacterTable::UnicornWeapons.
inline constexpr std::int32_t kUnicornRandomWeapon = -1;

struct AnimalRow {
  std::int32_t id;
  const char* name;
  float health;
  float maxHealth;
  std::int32_t startingWeapon;  // item id, or kUnicornRandomWeapon
  StatModifier modifiers[kMaxAnimalModifiers];
};

struct ZombieRow {
  std::int32_t id;
  const char* name;
  float health;                             // also MaxHealth
  std::int32_t moveSpeedMin, moveSpeedMax;  // both included
  float defense;
  float cooldown;  // seconds between two attacks
  float zombieAttack;
};

namespace CharacterTable {

inline constexpr std::int32_t kFirstAnimal = 0, kLastAnimal = 23;
inline constexpr std::int32_t kUnicorn = 23;
inline constexpr std::int32_t kBusinessBeaver = 200;
// The weapon of every actor whose row names none (zombies, ids without a row).
inline constexpr std::int32_t kDefaultStartingWeapon = 100;

// The row of character id `id`, or nullptr.
const AnimalRow* FindAnimal(int id);
// Zombie kinds 100 to 111 and the business beaver 200; nullptr for any other id.
const ZombieRow* FindZombie(int id);
std::span<const std::int32_t> UnicornWeapons();

}  // namespace CharacterTable
}  // namespace horde
