// The item catalogue: the built-in rows that fill an Item by its id (weapons with their
// level-up steps, passive items, explosive items; the character items take the animals'
// names from the character table). The rows themselves live in the table files of this
// folder, one row per line.
#pragma once

#include <cstdint>

#include "core/Item.h"

namespace horde {

// A stat that a row sets by name; None ends a row's list of modifiers.
enum class StatKind : std::uint8_t {
  None,
  MaxHealth,
  HealthRegen,
  MoveSpeed,
  Defense,
  LifeSteal,
  BonusMelee,
  BonusRanged,
  BonusMagic,
  AllDamageBonus,
  Cooldown,
  CriticalChance,
  CriticalDamage,
  Knockback,
  Range,
  Wildsmithing,
  Luck,
  BonusEssense,
  EssenseMagnet,
  Curse,
};

struct StatModifier {
  StatKind stat = StatKind::None;
  float value = 0;
};

struct WeaponRow {
  std::int32_t id;
  const char* name;
  Item::WeaponClass weaponClass;
  Item::AttackType attack;
  float basePrice;
  float weaponDamage;
  float cooldown;  // seconds
  float criticalChance;
  float criticalDamage;
  float knockback;
  float range;
  float speedProjectile;
  float weaponDamageMultiplier;
  bool placeable;
  float health;  // placeable weapons: Health and MaxHealth of the placed object
};

// One weapon level-up step before the steps every weapon takes.
struct WeaponLevelUpRow {
  std::int32_t id;   // kAnyOtherWeapon for the default step
  bool resetDamage;  // damage is set to 0 instead of raised
  float weaponDamage;
  float cooldown;
  float criticalChance;
  float criticalDamage;
  float health;  // added to Health and MaxHealth
  float knockback;
};
inline constexpr std::int32_t kAnyOtherWeapon = -1;

struct ExplosiveRow {
  std::int32_t id;
  const char* name;
  float weaponDamage;
  float cooldown;
  float criticalChance;
  float criticalDamage;
  float knockback;
  float explosiveRange;
};

inline constexpr int kMaxPassiveModifiers = 5;
struct PassiveRow {
  std::int32_t id;
  const char* name;
  StatModifier modifiers[kMaxPassiveModifiers];
};

namespace ItemCatalogue {

inline constexpr std::int32_t kFirstCharacterItem = 0, kLastCharacterItem = 23;
inline constexpr std::int32_t kFirstWeapon = 100, kLastWeapon = 142;
inline constexpr std::int32_t kFirstPassive = 200, kLastPassive = 335;
inline constexpr std::int32_t kFirstGoldenPin = 312;  // + character id
inline constexpr std::int32_t kLumberAxe = 310, kProtectiveBoots = 311;

// The row of `itemID`, or nullptr when the id has none of that kind.
const WeaponRow* FindWeapon(int itemID);
const PassiveRow* FindPassive(int itemID);
const ExplosiveRow* FindExplosive(int itemID);
// Name key of character item `itemID` (the animal's name), or nullptr.
const char* FindCharacterItemName(int itemID);
// The level-up step of weapon `itemID`; the default step for ids without their own.
const WeaponLevelUpRow& FindWeaponLevelUp(int itemID);

}  // namespace ItemCatalogue
}  // namespace horde
