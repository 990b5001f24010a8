/*
 * Holds the built-in gem prices as compile-time arrays and hands them out as spans. The upgrade
 * table ties each price array to the GameManager fields for the level and the installed prices
 * through member pointers, so code can walk the rows without naming a field. The spans point into
 * arrays that live as long as the program.
 */
#include "core/UpgradePrices.h"

#include <array>

#include "core/GameManager.h"

namespace horde {

namespace {

// The first level costs 300 and the fifth 800; all five together cost 300 + 450 + 500 + 650 + 800
// = 2700.
constexpr std::array<int32_t, 5> kExtraRerolls{300, 450, 500, 650, 800};
constexpr std::array<int32_t, 3> kExtraLootOnReroll{375, 600, 950};
constexpr std::array<int32_t, 3> kLevelUpProtection{600, 800, 1200};
constexpr std::array<int32_t, 5> kSuperMagnetTimer{350, 450, 550, 650, 750};
constexpr std::array<int32_t, 5> kAppplesMoreHp{250, 300, 400, 550, 700};
constexpr std::array<int32_t, 5> kOvereatingEssence{300, 325, 350, 375, 400};
constexpr std::array<int32_t, 5> kAdrenalineBoostTimer{450, 600, 800, 1100, 1500};
constexpr std::array<int32_t, 3> kExtraWeapons{2500, 3000, 4500};
constexpr std::array<int32_t, 5> kPillsBoostTimer{550, 575, 850, 1125, 1500};
constexpr std::array<int32_t, 5> kFlamerTimer{500, 625, 850, 1050, 1200};
constexpr std::array<int32_t, 5> kBulletsAdd{450, 650, 925, 1100, 1350};
constexpr std::array<int32_t, 5> kBankExtraInterestBonus{350, 450, 550, 725, 900};

// The position is the character id: id 0 costs 2750, ids 1 to 4 hold 0 and id 23 costs 3000.
constexpr std::array<int32_t, 24> kAnimals{2750, 0,    0,    0,    0,    2775, 2775, 2775,
                                           2775, 2775, 2800, 2800, 2800, 2800, 2800, 2850,
                                           2850, 2850, 2850, 2850, 2900, 2900, 2950, 3000};
constexpr std::array<int32_t, 5> kAbilities{1000, 950, 925, 750, 1250};
constexpr std::array<int32_t, 10> kBonuses{250, 260, 270, 260, 250, 260, 270, 260, 270, 260};

using G = GameManager;
// The row order must match kUpgradeNameKeys in TextKeys.h, which names the same upgrades by index.
// Two price fields do not follow their key's name: flamethrowerExtraTimer goes with
// flamerTimer_cost, and assaultRifleExtraTimer with bulletsAdd_cost.
const UpgradeRow kUpgrades[] = {
    {"extraRerolls", &G::extraRerolls, &G::extraRerolls_cost, kExtraRerolls},
    {"extraLootOnReroll", &G::extraLootOnReroll, &G::extraLootOnReroll_cost, kExtraLootOnReroll},
    {"levelUpProtection", &G::levelUpProtection, &G::levelUpProtection_cost, kLevelUpProtection},
    {"superMagnetTimer", &G::superMagnetTimer, &G::superMagnetTimer_cost, kSuperMagnetTimer},
    {"appplesMoreHp", &G::appplesMoreHp, &G::appplesMoreHp_cost, kAppplesMoreHp},
    {"overeatingEssence", &G::overeatingEssence, &G::overeatingEssence_cost, kOvereatingEssence},
    {"adrenalineBoostTimer", &G::adrenalineBoostTimer, &G::adrenalineBoostTimer_cost, kAdrenalineBoostTimer},
    {"extraWeapons", &G::extraWeapons, &G::extraWeapons_cost, kExtraWeapons},
    {"pillsBoostTimer", &G::pillsBoostTimer, &G::pillsBoostTimer_cost, kPillsBoostTimer},
    {"flamethrowerExtraTimer", &G::flamethrowerExtraTimer, &G::flamerTimer_cost, kFlamerTimer},
    {"assaultRifleExtraTimer", &G::assaultRifleExtraTimer, &G::bulletsAdd_cost, kBulletsAdd},
    {"bankExtraInterestBonus", &G::bankExtraInterestBonus, &G::bankExtraInterestBonus_cost, kBankExtraInterestBonus},
};

}  // namespace

std::span<const UpgradeRow> Upgrades() { return kUpgrades; }
std::span<const int32_t> AnimalGemPrices() { return kAnimals; }
std::span<const int32_t> AbilityGemPrices() { return kAbilities; }
std::span<const int32_t> BonusGemPrices() { return kBonuses; }

}  // namespace horde
