/*
 * Holds the spawn rows and starting groups as constant tables and picks from them. A caller
 * filters rows by level and map with Available, then passes the result to SelectId for a weighted
 * draw; the functions keep no state between calls.
 */
#include "world/SpawnTable.h"

#include "platform/Random.h"

namespace horde::SpawnTable {

namespace {

// id, difficulty, weight, mapThatCanSpawn
constexpr ZombieType kRows[] = {
    {100, 1, 100, 1},  // zombie
    {101, 5, 30, 1},   // fat zombie
    {102, 8, 35, 1},   // angry zombie
    {103, 12, 20, 1},  // spitter
    {104, 16, 25, 1},  // elite zombie
    {105, 20, 5, 1},   // elite fat zombie
    {106, 24, 3, 1},   // elite angry zombie
    {107, 28, 2, 1},   // elite spitter
    {109, 8, 5, 2},    // cop
    {110, 10, 3, 3},   // military
    {111, 8, 10, 3},   // bomber
};

// map, kind, count, counts startingZombieCount
constexpr StartingZombieRow kStarting[] = {
    {1, kZombie, 0, true},
    {2, kZombie, 3, true},      {2, kFatZombie, 1, false},
    {3, kZombie, 5, true},      {3, kFatZombie, 1, false},   {3, kSpitter, 1, false},
    {4, kZombie, 7, true},      {4, kFatZombie, 1, false},   {4, kAngryZombie, 1, false},
    {4, kSpitter, 1, false},
    {5, kZombie, 8, true},      {5, kFatZombie, 2, false},   {5, kAngryZombie, 1, false},
    {5, kSpitter, 1, false},    {5, kBomber, 1, false},
};

}  // namespace

// The span views a constant table, so it stays valid for the whole program.
std::span<const ZombieType> DefaultRows() { return kRows; }

std::span<const StartingZombieRow> StartingRows() { return kStarting; }

std::vector<ZombieType> Available(std::span<const ZombieType> rows, int32_t level, int32_t map) {
  std::vector<ZombieType> out;
  Available(rows, level, map, out);
  return out;
}

// At level 8, map 1 gives kinds 100, 101 and 102; map 2 adds 109 and map 3 also 111. Rows must not
// view out itself, because out is emptied before rows is read.
void Available(std::span<const ZombieType> rows, int32_t level, int32_t map, std::vector<ZombieType>& out) {
  out.clear();
  for (const ZombieType& row : rows)
    if (row.difficulty <= level && row.mapThatCanSpawn <= map) out.push_back(row);
}

int32_t SelectId(std::span<const ZombieType> rows, Random& random) {
  int64_t total = 0;
  for (const ZombieType& row : rows) total += row.weight;
  const int r = total > 0 ? random.Range(0, static_cast<int>(total)) : 0;
  int64_t running = 0;
  // With weights 100 and 30, r runs from 0 to 129: 0 to 99 pick the first row, 100 to 129 the
  // second.
  for (const ZombieType& row : rows) {
    running += row.weight;
    if (r < running) return row.id;
  }
  return rows.back().id;
}

}  // namespace horde::SpawnTable
