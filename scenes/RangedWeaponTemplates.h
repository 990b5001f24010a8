// Scene data: the object templates of the ranged, magic and self-deployed weapon
// kinds, one row per template, and the pictures those weapons swap in. Each template
// is stored switched off, tagged "weapon", and carries WeaponRanged with its range
// circle: a circle trigger whose radius the weapon sets from its Range totals (the
// quack's stays 0 between quacks). The laser drone's first child is the drone, shown
// at its first shot, which circles the character.
#pragma once

#include <cstdint>
#include <span>

#include "weapons/WeaponKinds.h"

namespace horde {

struct RangedWeaponTemplateRow {
  int32_t id;          // the first weapon id that uses the template
  const char* name;
  const char* drone;   // sprite of the hovering drone; empty: none
};

std::span<const RangedWeaponTemplateRow> RangedWeaponTemplateRows();

// Fills every ranged template field and the pictures of the fish, antlers and snake.
void FillRangedWeaponTemplates(WeaponTemplates& templates);

}  // namespace horde
