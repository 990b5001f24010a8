// The stat block of one actor (a player's animal, a zombie, the business beaver), built
// from its character id by the character table: name, health, base stats, the starting
// weapon and, for an animal, its character item. Every stat a rule uses is a stat total:
// the base field plus the same field of every passive item in BonusItems, computed on
// each call, uncapped and unrounded. Also the shared hit and cooldown formulas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Item.h"
#include "core/StatFields.h"

namespace horde {

class CharacterStats : public StatFields {
 public:
  inline static constexpr float kStandardStartingHealth = 20;

  // Applies the row of `ID_char` (see CharacterTable). `random` draws the zombies'
  // MoveSpeed, the unicorn's starting weapon and its extra passive item.
  CharacterStats(int ID_char, const RandomRange& random);
  // Makes this block what CharacterStats(ID_char, random) makes, drawing the same
  // numbers. Keeps the room of its lists and, when no one else holds it, the record
  // of its first weapon (filled anew): a pooled actor handed out again allocates
  // nothing.
  void Renew(int ID_char, const RandomRange& random);

  std::int32_t ID_character = 0;
  std::string Name;  // empty for an id without a row
  // The stat fields (Health, MaxHealth, … Curse, Ressurrect) come from StatFields.
  float HealthInitial = 0;
  float MaxHealthInitial = 0;
  std::vector<ItemRef> WeaponItems;     // loadout order, starting weapon first
  std::vector<ItemRef> BonusItems;      // character item first, then what is carried
  std::vector<ItemRef> PlaceableItems;  // made empty; used by no rule
  float zombieAttack = 0;  // damage of one hit before defense; 0 for animals
  float standardStartingHealth = kStandardStartingHealth;

  float GetCharacterMaxTotalHealth() const;
  float GetCharacterTotalHealthRegen() const;
  float GetCharacterTotalSpeed() const;
  float GetCharacterTotalDefense() const;
  float GetCharacterTotalLifeSteal() const;
  float GetCharacterTotalCooldown() const;
  float GetCharacterTotalCriticalChance() const;
  float GetCharacterTotalCriticalDamage() const;
  float GetCharacterTotalKnockback() const;
  float GetCharacterTotalRange() const;
  float GetCharacterTotalWildsmithing() const;
  float GetCharacterTotalBonusXP() const;
  float GetCharacterTotalLuck() const;
  float GetCharacterTotalBonusEssence() const;
  float GetCharacterTotalEssenceMagnet() const;

  // Damage bonus that the carried passive items give a weapon of class
  // `typeOfWeaponInUse` (an Item::WeaponClass value): AllDamageBonus plus the class stat;
  // only AllDamageBonus for any other value. The block's own base stats are not included.
  float GetAttackFromBonusItems(int typeOfWeaponInUse) const;

  // Raises the first carried weapon with thisItem's ItemID by one level, up to level 10.
  void UpgradeThisWeapon(const Item& thisItem);
  bool HasThisAbility(const Item& item) const;
  // WeaponLevel of the first carried weapon with item's ItemID, 0 when none.
  int ReturnThisAbilityLevel(const Item& item) const;
  int GetNumberOfHasToBePlacedItems() const;
  int GetNumberOfAxes() const;
  bool HasLumberAxe() const;
  // 0.2 for every protective boots item (311) carried.
  float GetNumberOfProtectiveBoots() const;
  bool IsEliteZombies() const;
  bool IsZombieToDropRifle() const;

  // Seconds that `weaponUsed` waits between two attacks for this actor: 0.2 while the
  // team's pills boost runs, else the weapon's Cooldown less the cooldown total in
  // percent, never below 0.2. The player character's GetTotalCooldown forwards here.
  float GetTotalCooldown(const Item& weaponUsed, bool pillsBoostRunning) const;

 private:
  // spare: a record the starting weapon may be filled into instead of a new one.
  void SetCharacterValues(const RandomRange& random, ItemRef spare = nullptr);
  int GetStartingWeaponAccordingToChar(const RandomRange& random) const;
  int GetRandomWeaponForUnicorn(const RandomRange& random) const;
  float Total(float base, float Item::*field) const;
  const ItemRef* FindWeapon(std::int32_t itemID) const;
};

// The player hit rule: what one hit of `attack` takes from a player character (or the
// business beaver) whose defense is `defense`; never less than 0.08.
float PlayerHitDamage(float attack, float defense);

}  // namespace horde
