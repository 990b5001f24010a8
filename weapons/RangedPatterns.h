// The ranged weapons' attack patterns as numbers: how many shots, shells, spikes
// and eggs an attack makes at weapon level L, the acorn barrage's spread and the
// ice shards' directions. Pure functions, so the tables can be read and tested
// apart from the routines that fire them (WeaponRangedPatterns.cpp).
#pragma once

#include <cstdint>
#include <span>

namespace horde::RangedPatterns {

// Acorns by level: L 1 to 9 give 1, 1, 2, 2, 3, 3, 4, 4, 5; any other L gives 5.
int32_t GetAcornsAccordingToLevel(int32_t level);
// Shells of one barrage: the acorns by level and four more.
int32_t AcornShells(int32_t level);
// Half the side of the square the shells land in around the target, units.
int32_t AcornSpread(int32_t level);
int32_t Feathers(int32_t level);          // L + 4
int32_t Quills(int32_t level);            // L + 5
int32_t SpikePlacements(int32_t level);   // 2 L, fewer when no room is found
int32_t Eggs(int32_t level);              // 2 L - 1
// The ice shards' directions in degrees from +x toward +y, in firing order; the
// level-1 list for a level outside 1 to 10.
std::span<const float> IceShardDirections(int32_t level);

}  // namespace horde::RangedPatterns
