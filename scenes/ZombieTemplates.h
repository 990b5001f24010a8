// Scene data: the object templates of the twelve zombie kinds (100 to 111), one row
// per kind, the one builder that makes a zombie tree from a row, and the zombie
// sprite lists the kinds draw their looks from. The child layout is a contract that
// ZombieObject reads by position:
//   zombie  tag "enemy", layer "zombies", RigidBody, CircleCollider, ZombieObject
//     0 BodyRoot           turned to face the way the zombie walks
//       0 MainBody         Animator (<Name>_stand/_move.../_die...) + torso sprite
//         0 Head           head sprite
//           0 Eye, 1 Eye
//           2 SpitMouth (spitters) or Hat (cop, military, bomber)
//         1.. the parts, in the order of the kind group's draw offsets
//     1 Shadow
//     2 HealthBackground > 0 HealthBar   (brute only)
//     3 BossIcon                         (brute only)
// A copy stays switched off until the run director hands it out.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "world/ZombieKinds.h"

namespace horde {

struct ZombieTemplateRow {
  int32_t id;
  const char* name;  // object name; the character table's Name names the sprites and states
  Vec2 bodySize;     // torso sprite, world units
  float radius;      // body circle collider, world units
};

std::span<const ZombieTemplateRow> ZombieTemplateRows();

// The template of zombie kind 100 to 111; an empty template for any other id.
const Template& ZombieTemplate(int kind);

// The sprite names of one zombie sprite list (empty for kNone).
std::span<const char* const> ZombieSpriteNames(ZombieSpriteList list);

// The foods a returning zombie may wish for in its desire balloon.
std::span<const char* const> ZombieFoodSpriteNames();

}  // namespace horde
