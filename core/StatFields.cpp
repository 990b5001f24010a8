/*
 * Turns a stat kind chosen at run time into the address of the matching float, so a caller can
 * read or change that stat through one pointer. The pointer aims into this very object and must
 * not outlive it. Kinds without a field give null, so the result has to be tested first.
 */
#include "core/StatFields.h"

#include "core/ItemCatalogue.h"

namespace horde {

float* StatFields::StatField(StatKind stat) {
  switch (stat) {
    case StatKind::MaxHealth: return &MaxHealth;
    case StatKind::HealthRegen: return &HealthRegen;
    case StatKind::MoveSpeed: return &MoveSpeed;
    case StatKind::Defense: return &Defense;
    case StatKind::LifeSteal: return &LifeSteal;
    case StatKind::BonusMelee: return &BonusMelee;
    case StatKind::BonusRanged: return &BonusRanged;
    case StatKind::BonusMagic: return &BonusMagic;
    case StatKind::Cooldown: return &Cooldown;
    case StatKind::CriticalChance: return &CriticalChance;
    case StatKind::CriticalDamage: return &CriticalDamage;
    case StatKind::Knockback: return &Knockback;
    case StatKind::Range: return &Range;
    case StatKind::Wildsmithing: return &Wildsmithing;
    case StatKind::Luck: return &Luck;
    case StatKind::BonusEssense: return &BonusEssense;
    case StatKind::EssenseMagnet: return &EssenseMagnet;
    case StatKind::Curse: return &Curse;
    case StatKind::None:
    case StatKind::AllDamageBonus: return nullptr;  // no base field
  }
  // Reached when the value matches no case, such as a number cast to StatKind. With no default
  // label, compilers can warn about a kind left out above.
  return nullptr;
}

}  // namespace horde
