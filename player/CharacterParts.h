// Per-animal tables of the player character: the drawing-order offset of each body
// sprite (by its depth-first index under the animated body) and the body mass. The
// rows live in CharacterParts.cpp, one animal per line.
#pragma once

#include <cstdint>
#include <span>

namespace horde {

namespace CharacterParts {

// Every animal's body, head and two eyes come first in this order.
inline constexpr int kBody = 0, kHead = 1, kEye0 = 2, kEye1 = 3;
// The shadow sits this far below the character's sorting value.
inline constexpr int32_t kShadowOffset = -3;
// Mass of an id without a row, and of any animal set up while the adrenaline boost runs.
inline constexpr float kDefaultMass = 1.2f;
inline constexpr float kAdrenalineMass = 20.0f;

// Drawing-order offsets of body sprites 0, 1, 2, ... of the animal `charId`; empty
// for an id outside 0 to 23 (its sprites keep their orders). Sprites past the end
// of the row keep theirs too.
std::span<const int8_t> PartOffsets(int charId);
// Body mass of the animal `charId` (kDefaultMass for any other id).
float BodyMass(int charId);

}  // namespace CharacterParts
}  // namespace horde
