/*
 * Compiles the character rows in from the .inc file and finds them by id, animals by direct index
 * and zombies by a linear search.
 */
#include "core/CharacterTable.h"

#include <iterator>

namespace horde {
namespace {

using enum StatKind;
#include "core/CharacterTable.inc"

constexpr bool AnimalIdsFollowIndex() {
  for (std::size_t i = 0; i < std::size(kAnimalRows); ++i)
    if (kAnimalRows[i].id != static_cast<std::int32_t>(i)) return false;
  return true;
}
// FindAnimal uses the id itself as index, so row i must carry id i; a missing or misplaced row
// stops the build here.
static_assert(std::size(kAnimalRows) == CharacterTable::kLastAnimal + 1 && AnimalIdsFollowIndex());
static_assert(std::size(kZombieRows) == 13);
static_assert(std::size(kUnicornWeapons) == 37);

}  // namespace

namespace CharacterTable {

const AnimalRow* FindAnimal(int id) {
  if (id < kFirstAnimal || id > kLastAnimal) return nullptr;
  return &kAnimalRows[id];
}

const ZombieRow* FindZombie(int id) {
  for (const ZombieRow& row : kZombieRows)
    if (row.id == id) return &row;
  return nullptr;
}

std::span<const std::int32_t> UnicornWeapons() { return kUnicornWeapons; }

}  // namespace CharacterTable
}  // namespace horde
