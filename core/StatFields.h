// The stat fields an actor's stat block and an item share, under the same names:
// a passive item's field adds to the actor's field of that name in every stat
// total. One list of fields and one lookup by stat kind serve both records.
#pragma once

#include <cstdint>

namespace horde {

enum class StatKind : std::uint8_t;

struct StatFields {
  float Health = 0;  // actors: current health; placeable weapons: the placed object's hit points
  float MaxHealth = 0;
  float HealthRegen = 0;
  float MoveSpeed = 0;  // percent (animals, items) or chase speed (zombies)
  float Defense = 0;
  float LifeSteal = 0;
  float BonusMelee = 0;
  float BonusRanged = 0;
  float BonusMagic = 0;
  float Cooldown = 0;  // animals, items: percent off; weapons, zombies: seconds between attacks
  float CriticalChance = 0;
  float CriticalDamage = 0;
  float Knockback = 0;
  float Range = 0;
  float Wildsmithing = 0;
  float BonusXP = 0;
  float Luck = 0;
  float BonusEssense = 0;
  float EssenseMagnet = 0;
  std::int32_t Level = 0;
  float Size = 0;
  float CurrentXP = 0;
  float Curse = 0;
  std::int32_t Ressurrect = 0;

 protected:
  // The float field of a stat kind, or null for a kind with no field here.
  float* StatField(StatKind stat);
};

}  // namespace horde
