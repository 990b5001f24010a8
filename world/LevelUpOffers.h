// The run economy's rules, apart from the run director's state: the offer pools of
// weapons and passive items, the level-up card draw (rarity weights shifted by luck,
// owned weapons weighted up on each map's early levels, locked cards first), the
// reroll cost, the run-wide price increment and card prices, the tree-shop exchange
// prices, bank interest and the loot-drop chance. MapManager keeps the state and calls
// these with it; every draw comes from the generator passed in.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/Item.h"

namespace horde {

class Random;

namespace LevelUpOffers {

inline constexpr int32_t kMaxCards = 24;           // cards one draw can offer at most
inline constexpr float kLuckLimit = 100;           // team luck is clamped to ±this
inline constexpr float kOtherRarityWeight = 0.005f;
inline constexpr float kMinRarityWeight = 0.001f;
inline constexpr float kLootPhaseWeaponChance = 0.2f;
inline constexpr float kBasePhaseWeaponChance = 0.23f;
inline constexpr float kWeaponChanceAfterWeapon = 0.4f;  // factor after each accepted weapon draw
inline constexpr float kRerollWeaponChance = 0.5f;
inline constexpr float kOwnedWeaponShare = 0.25f;
inline constexpr float kMaxOwnedWeaponBoost = 10;
// A reroll repeats discarded draws; from a pool with fewer distinct names than the
// cards asked for it would never end, so it gives up after this many draws per card.
inline constexpr int32_t kRerollAttemptsPerCard = 100;

// Base weight of rarity 0 to 4; any other rarity weighs kOtherRarityWeight.
float BaseRarityWeight(int32_t rarity);
// max(base × (1 + luck × √(rarity + 1) / 100), 0.001), luck already clamped.
float RarityWeight(int32_t rarity, float luck);
// The owned-weapon boost's factor for a map number at team level `level`.
float OwnedWeaponFactor(int32_t map, int32_t level);

// The weapons a level-up may offer, in id order, with the unlockable abilities only
// where their entry of `abilities` is 1 (a missing entry counts as locked).
std::vector<ItemRef> WeaponPool(const std::vector<int32_t>& abilities);
// The passive items a level-up may offer, in id order: the unlockable bonuses only
// where their entry of `bonuses` is 1, then the golden pin of every character id
// whose trophy is set (trophies[id]).
std::vector<ItemRef> ItemPool(const std::vector<int32_t>& bonuses, std::span<const bool> trophies);

// What one draw reads.
struct DrawInput {
  const std::vector<ItemRef>& weaponPool;
  const std::vector<ItemRef>& itemPool;
  const std::vector<ItemRef>& locked;          // cards kept from the last level-up
  const std::vector<ItemRef>& currentWeapons;  // every weapon the players carry
  float luck = 0;                              // the players' luck total, unclamped
  int32_t teamLoot = 0;
  int32_t levelUpCards = 4;                    // base number of cards of a level-up
  int32_t map = 1;
  int32_t level = 1;
};

// The cards of one draw. numberOfItemsToGenerate -1 is a level-up draw (it writes the
// base number it used to startingItems); any other value a reroll of that many.
// Cards never repeat a name; locked cards come first.
std::vector<ItemRef> DrawCards(const DrawInput& in, int32_t numberOfItemsToGenerate,
                               int32_t& startingItems, Random& random);

// Essence price of a paid reroll.
int32_t RerollCost(int32_t rerollPrice, int32_t players, int32_t level, int32_t rerollsUsed,
                   int32_t rerollAddPerUse);
// The run-wide increment of item prices: (level - 2) × 1.5 cut toward zero.
float PriceIncrement(int32_t level);
// What the animal `buyerCharacterId` pays for a card; never below 0, even for an
// item whose negative stats price it under the increment.
float CardPrice(const Item& item, int32_t buyerCharacterId, float priceIncrement, int32_t players);

// Loot prices of the tree-shop goods after `times` exchanges this run.
enum class Exchange { Ticket, Adrenaline, Pills, ProtectiveBoots, Axe };
int32_t ExchangePrice(Exchange good, int32_t times);

// The balance after one interest step at `ratePercent`; the interest is cut toward zero.
int32_t BankBalanceAfterInterest(int32_t balance, float ratePercent);

// Chance that a dying zombie leaves loot, luck already clamped, with `recentDrops`
// drops in the current window.
float LootDropChance(float luck, int32_t recentDrops, float baseDropChance, float luckMultiplier,
                     float dropPenalty);

}  // namespace LevelUpOffers
}  // namespace horde
