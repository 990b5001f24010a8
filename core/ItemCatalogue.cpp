/*
 * Looks up catalogue rows by item id. Weapon and passive ids run without gaps, so they index their
 * tables directly, which the compile-time checks below guarantee; explosive items and level-up
 * steps are found by scanning.
 */
#include "core/ItemCatalogue.h"

#include <iterator>

#include "core/CharacterTable.h"

namespace horde {
namespace {

using enum StatKind;
using enum Item::WeaponClass;
using enum Item::AttackType;
#include "core/PassiveItemTable.inc"
#include "core/WeaponTable.inc"

// The contiguous tables are indexed by id - first id; check that at compile time.
template <class Row, std::size_t N>
constexpr bool IdsFollowIndex(const Row (&rows)[N], std::int32_t first) {
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].id != first + static_cast<std::int32_t>(i)) return false;
  return true;
}
// Size and ids are checked together: the range check in FindWeapon relies on one row for each id
// from first to last.
static_assert(std::size(kWeaponRows) ==
              ItemCatalogue::kLastWeapon - ItemCatalogue::kFirstWeapon + 1);
static_assert(IdsFollowIndex(kWeaponRows, ItemCatalogue::kFirstWeapon));
static_assert(std::size(kPassiveRows) ==
              ItemCatalogue::kLastPassive - ItemCatalogue::kFirstPassive + 1);
static_assert(IdsFollowIndex(kPassiveRows, ItemCatalogue::kFirstPassive));
// The default row matches any id, so a row placed after it would never be found.
static_assert(kWeaponLevelUpRows[std::size(kWeaponLevelUpRows) - 1].id == kAnyOtherWeapon);

}  // namespace

namespace ItemCatalogue {

const WeaponRow* FindWeapon(int itemID) {
  if (itemID < kFirstWeapon || itemID > kLastWeapon) return nullptr;
  // Weapon 105, for example, is row 5.
  return &kWeaponRows[itemID - kFirstWeapon];
}

const PassiveRow* FindPassive(int itemID) {
  if (itemID < kFirstPassive || itemID > kLastPassive) return nullptr;
  return &kPassiveRows[itemID - kFirstPassive];
}

const ExplosiveRow* FindExplosive(int itemID) {
  for (const ExplosiveRow& row : kExplosiveRows)
    if (row.id == itemID) return &row;
  return nullptr;
}

const char* FindCharacterItemName(int itemID) {
  if (itemID < kFirstCharacterItem || itemID > kLastCharacterItem) return nullptr;
  // An id in range still gives nullptr when the character table has no such animal.
  const AnimalRow* animal = CharacterTable::FindAnimal(itemID);
  return animal ? animal->name : nullptr;
}

const WeaponLevelUpRow& FindWeaponLevelUp(int itemID) {
  for (const WeaponLevelUpRow& row : kWeaponLevelUpRows)
    if (row.id == itemID || row.id == kAnyOtherWeapon) return row;
  // Not reached while the default row ends the table; it gives the function a result on every
  // path.
  return kWeaponLevelUpRows[std::size(kWeaponLevelUpRows) - 1];
}

}  // namespace ItemCatalogue
}  // namespace horde
