// Scene data: the object templates of the 24 animals, one row per animal, and the
// one builder that makes a character tree from a row. The child layout is a
// contract that CharacterObject reads by position:
//   character  tag "Player", RigidBody, BoxCollider (body), CharacterObject, WeaponManager
//     0 BodyRoot            turned to face left or right; weapons join it later
//       0 Body              Animator (<name>_stand/_move/_freeze) + body sprite
//         0 Head            Animator (head states) + head sprite
//           0 Eye, 1 Eye
//         1.. the animal's own parts, in the order of its part offsets
//       1 Shadow
//       2 AttackPose        sprite shown during a strike (the wolf's: an animated bite)
//       3.. the weapon objects of the loadout
//     1 EssenceMagnet       tag "collector", trigger circle
//     2 Highlight           switched off until the players' highlight shows it
//     3 HealthBackground
//       0 HealthBar
//     4 DeathPicture        switched off until the character dies
// Sprites are placeholder names ("<name>_body", "<name>_leg_near_front", ...).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace horde {

inline constexpr int kMaxAnimalParts = 5;

struct AnimalTemplateRow {
  int32_t id;
  const char* name;  // the character table's name: sprites and animation states use it
  Vec2 bodySize;     // body box collider and body sprite, world units
  int32_t partCount;
  std::array<const char*, kMaxAnimalParts> parts;  // part kinds (AnimalTemplates.cpp)
};

std::span<const AnimalTemplateRow> AnimalTemplateRows();

// The template of character id 0 to 23; an empty template for any other id.
const Template& AnimalTemplate(int charId);

}  // namespace horde
