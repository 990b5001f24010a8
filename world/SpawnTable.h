// The run director's spawn data: which zombie kinds a kill may bring at each team
// level and map, with their draw weights, and the starting zombies of each map. The
// rows live in SpawnTable.cpp, one row per line.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace horde {

class Random;

// One row of the spawn table.
struct ZombieType {
  int32_t id = 0;               // zombie kind
  int32_t difficulty = 0;       // lowest team level at which a kill may bring it
  int32_t weight = 0;           // its share in the weighted draw
  int32_t mapThatCanSpawn = 0;  // lowest map number on which it may spawn
};

// One group of a map's starting zombies, placed in row order.
struct StartingZombieRow {
  int32_t map;
  int32_t kind;
  int32_t count;  // added to the run director's startingZombieCount when countsStart
  bool countsStart;
};

namespace SpawnTable {

// Zombie kinds with a role of their own (the brute is kZombieBrute of ZombieKinds.h).
inline constexpr int32_t kZombie = 100, kFatZombie = 101, kAngryZombie = 102, kSpitter = 103,
                         kCop = 109, kMilitary = 110, kBomber = 111;
inline constexpr int32_t kBusinessBeaver = 200;

// The 11 rows the run director starts with, in draw order. The brute is not among
// them: only the boss event brings it.
std::span<const ZombieType> DefaultRows();

// The starting groups of every map, in placing order; a map without rows starts empty.
std::span<const StartingZombieRow> StartingRows();

// The rows, in table order, with difficulty <= level and mapThatCanSpawn <= map.
std::vector<ZombieType> Available(std::span<const ZombieType> rows, int32_t level, int32_t map);
// The same rows into out (emptied first), so a caller that keeps out allocates once.
void Available(std::span<const ZombieType> rows, int32_t level, int32_t map, std::vector<ZombieType>& out);

// A weighted draw over rows: one integer from 0 to the weight total - 1, walked
// through the running sums; the last row's id when none matches (weights of 0 or
// less). Needs at least one row.
int32_t SelectId(std::span<const ZombieType> rows, Random& random);

}  // namespace SpawnTable
}  // namespace horde
