// Scene data: the object templates of the melee and placed weapon kinds, one row per
// template, handed to the run director's WeaponTemplates. Each is stored switched off
// (a weapon does nothing before it is started), tagged "weapon", carries WeaponMelee
// and, for the kinds that strike by touch, one trigger collider: the contact kinds'
// reach, and the hitbox of the head bump, the tail whip and the pepper scent.
// The ranged kinds' templates are in RangedWeaponTemplates.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "weapons/WeaponKinds.h"

namespace horde {

enum class WeaponReach : uint8_t { kNone, kCircle, kSweep };

struct WeaponTemplateRow {
  int32_t id;            // the first weapon id that uses the template
  const char* name;
  WeaponReach reach;
  float size;            // circle radius, or the sweep's length, world units
  const char* sprite;    // shown while striking (tail whip); empty: none
  float startScale;      // the pepper scent grows from nothing at each strike
};

std::span<const WeaponTemplateRow> WeaponTemplateRows();

// Fills every template field that has a row, the rhino's eye sprites, and the
// ranged kinds (FillRangedWeaponTemplates).
void FillWeaponTemplates(WeaponTemplates& templates);

// The physics layer of the weapon objects, which meets the zombies' layer only: a
// weapon's reach hangs on its character's body and would otherwise touch every prop,
// tree and orb it passes over.
inline constexpr const char* kWeaponsLayer = "weapons";
void SetWeaponPhysicsLayers(Engine& engine);

}  // namespace horde
