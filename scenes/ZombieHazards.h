// Scene data of the zombies' ranged attacks and hazards and of the business beaver's
// escort: what the effect pool's entries of shots, globs, puddles, the blast, the
// waiting beaver and the shop tree's entrance carry (components, tuning values,
// picture sizes, physics layers), the bomber's grenade on its template, and the
// following beaver's template.
#pragma once

#include "platform/Engine.h"

namespace horde {

// Adds to a pool entry's object what these entries carry; other numbers get nothing.
void AddZombieHazardParts(int effectNumber, Object& root);

// Adds to a zombie kind's template what its attacks need (the bomber's grenade).
void AddZombieAttackParts(int kind, Object& root);

// Physics layers of the blast and the puddles: puddles meet only the default layer
// (the players and the placed objects), the blast the zombies too.
inline constexpr const char* kGrenadeBlastLayer = "grenadeBlast";
inline constexpr const char* kHazardsLayer = "hazards";

}  // namespace horde
