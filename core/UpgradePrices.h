// The gem price tables of the meta progression: the twelve permanent upgrades by
// upgrade index (the library's row order), the locked animals, and the unlockable
// abilities and bonuses. Entry k of an upgrade's table is the price of level k + 1,
// so a table holds as many entries as the upgrade has levels.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace horde {

class GameManager;

struct UpgradeRow {
  std::string_view key;                           // profile key and level field name
  int32_t GameManager::*level;
  std::vector<int32_t> GameManager::*prices;      // the installed price table
  std::span<const int32_t> builtInPrices;
};

// The upgrades in index order 0 to 11.
std::span<const UpgradeRow> Upgrades();

// Built-in prices by character id (0 to 23), ability entry (0 to 4), bonus entry (0 to 9).
std::span<const int32_t> AnimalGemPrices();
std::span<const int32_t> AbilityGemPrices();
std::span<const int32_t> BonusGemPrices();

}  // namespace horde
