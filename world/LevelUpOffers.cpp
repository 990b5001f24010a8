/*
 * Builds the cards a team is offered and works out the prices and chances around them. WeaponPool
 * and ItemPool turn unlock data into candidate lists. DrawCards reads such pools from its input,
 * takes the locked cards first and fills up through a Selector, which draws a rarity by weight and
 * then a card of that rarity. Names identify cards, both against duplicates and for owned weapons.
 * The remaining functions are separate price and chance formulas.
 */
#include "world/LevelUpOffers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/ItemCatalogue.h"
#include "platform/Random.h"

namespace horde::LevelUpOffers {

namespace {

// Relative weights that add up to 1.033; Select scales its draw by the running total, so they need
// not sum to 1.
constexpr float kRarityBaseWeights[] = {0.88f, 0.10f, 0.04f, 0.01f, 0.003f};

// An offer that waits for its unlock: item id and its entry in the unlock list.
struct UnlockRow {
  int32_t id;
  int32_t entry;
};
constexpr UnlockRow kAbilityUnlocks[] = {{119, 2}, {129, 3}, {134, 4}, {135, 1}, {138, 0}};
constexpr UnlockRow kBonusUnlocks[] = {{236, 0}, {247, 1}, {248, 2}, {249, 3}, {250, 4},
                                       {287, 5}, {298, 6}, {300, 7}, {309, 8}, {311, 9}};
constexpr int32_t kFirstOfferedWeapon = 100, kLastOfferedWeapon = 138;
constexpr int32_t kFirstOfferedItem = 200, kLastOfferedItem = 311;
constexpr int32_t kGoldenPins = 24;

// Owned-weapon factor by map 1 to 5 at team levels <= 7, 8, 9, 10 and >= 11.
constexpr float kOwnedWeaponFactors[5][5] = {
    {2.0f, 2.0f, 1.5f, 1.5f, 1.0f},
    {1.8f, 1.8f, 1.4f, 1.4f, 1.0f},
    {1.6f, 1.6f, 1.2f, 1.2f, 1.0f},
    {1.5f, 1.5f, 1.1f, 1.1f, 1.0f},
    {1.4f, 1.1f, 1.1f, 1.0f, 1.0f},
};

// Reroll price change by number of players (others: none).
struct PlayerDiscount {
  int32_t players;
  int32_t change;
};
constexpr PlayerDiscount kRerollPlayerChange[] = {{2, -3}, {3, -5}, {4, -7}};
constexpr int32_t kRerollPerLevel = 2, kRerollOffset = -2;

// Loot price min(times + offset, cap) of each tree-shop good, by Exchange.
struct ExchangeRow {
  int32_t offset;
  int32_t cap;
};
constexpr ExchangeRow kExchangeRows[] = {{2, 12}, {0, 7}, {0, 7}, {2, 8}, {2, 8}};

// An id without a row counts as unlocked. One with a row needs its list entry to be exactly 1, and
// a list too short for the entry means locked: weapon 119 uses entry 2, so {0, 0, 1} unlocks it
// and {1, 1} does not.
bool Unlocked(std::span<const UnlockRow> rows, const std::vector<int32_t>& list, int32_t id) {
  for (const UnlockRow& row : rows) {
    if (row.id != id) continue;
    return row.entry < static_cast<int32_t>(list.size()) && list[static_cast<size_t>(row.entry)] == 1;
  }
  return true;
}

bool HasName(const std::vector<ItemRef>& cards, std::string_view name) {
  for (const ItemRef& c : cards)
    if (c && c->Name == name) return true;
  return false;
}

using Groups = std::vector<std::pair<int32_t, std::vector<ItemRef>>>;

// The item is dereferenced, so null refs must be filtered out before the call, as Selector's
// constructor does.
void AddToGroups(Groups& groups, const ItemRef& item) {
  for (auto& [rarity, members] : groups)
    if (rarity == item->ItemRarity) {
      members.push_back(item);
      return;
    }
  groups.push_back({item->ItemRarity, {item}});
}

const std::vector<ItemRef>* FindGroup(const Groups& groups, int32_t rarity) {
  for (const auto& [r, members] : groups)
    if (r == rarity) return &members;
  return nullptr;
}

// One card at a time from the grouped pools (SelectItem).
class Selector {
 public:
  Selector(const DrawInput& in, Random& random) : in_(in), random_(random) {
    for (const ItemRef& w : in.weaponPool) if (w) AddToGroups(weapons_, w);
    for (const ItemRef& i : in.itemPool) if (i) AddToGroups(items_, i);
    for (const Groups* g : {&weapons_, &items_})
      for (const auto& entry : *g)
        if (std::find(rarities_.begin(), rarities_.end(), entry.first) == rarities_.end())
          rarities_.push_back(entry.first);
    // Sorted before the weights are summed, because cumulative_ and rarities_ share their index.
    std::sort(rarities_.begin(), rarities_.end());
    const float luck = std::clamp(in.luck, -kLuckLimit, kLuckLimit);
    float running = 0;
    for (int32_t r : rarities_) {
      running += RarityWeight(r, luck);
      cumulative_.push_back(running);
    }
  }

  // Draws the rarity over both pools together, so isWeapon is only a preference: when the wanted
  // kind has no card of that rarity, the other kind supplies it. With cumulative weights 0.88 and
  // 0.98, a random value of 0.95 gives 0.931 and picks the second rarity.
  ItemRef Select(bool isWeapon) {
    if (rarities_.empty()) return nullptr;
    const float r = random_.Value() * cumulative_.back();
    size_t k = rarities_.size() - 1;
    for (size_t i = 0; i < cumulative_.size(); ++i)
      if (cumulative_[i] >= r) { k = i; break; }
    const std::vector<ItemRef>* group = FindGroup(isWeapon ? weapons_ : items_, rarities_[k]);
    if (!group || group->empty()) group = FindGroup(isWeapon ? items_ : weapons_, rarities_[k]);
    if (!group || group->empty()) return nullptr;
    if (!isWeapon || in_.currentWeapons.empty()) return Uniform(*group);

    int owned = 0;
    for (const ItemRef& e : *group) owned += Owned(*e) ? 1 : 0;
    if (owned == 0) return Uniform(*group);
    // An owned weapon weighs a, any other weighs 1. The boost falls as more of the group is owned:
    // with 2 of 10 owned it is 5 times the share, before the cap and the map factor.
    const float a = std::min(static_cast<float>(group->size()) * kOwnedWeaponShare / static_cast<float>(owned),
                             kMaxOwnedWeaponBoost) *
                    OwnedWeaponFactor(in_.map, in_.level);
    float sum = 0;
    for (const ItemRef& e : *group) sum += Owned(*e) ? a : 1.0f;
    const float v = random_.Value() * sum;
    float running = 0;
    for (const ItemRef& e : *group) {
      running += Owned(*e) ? a : 1.0f;
      if (running >= v) return e;
    }
    // Reached only if rounding leaves the running sum just below v.
    return group->back();
  }

 private:
  ItemRef Uniform(const std::vector<ItemRef>& group) {
    return group[static_cast<size_t>(random_.Range(0, static_cast<int>(group.size())))];
  }
  bool Owned(const Item& e) const { return HasName(in_.currentWeapons, e.Name); }

  // Held by reference, so the input and the generator must outlive the Selector.
  const DrawInput& in_;
  Random& random_;
  Groups weapons_, items_;
  std::vector<int32_t> rarities_;
  std::vector<float> cumulative_;
};

}  // namespace

float BaseRarityWeight(int32_t rarity) {
  return rarity >= 0 && rarity < 5 ? kRarityBaseWeights[rarity] : kOtherRarityWeight;
}

// Luck moves rare cards more, through the root of rarity + 1: at luck 50, rarity 3 gets the factor
// 1 + 50 * 2 / 100 = 2. Strongly negative luck could take the factor to zero or below, which the
// minimum catches.
float RarityWeight(int32_t rarity, float luck) {
  const float w = BaseRarityWeight(rarity) *
                  (1.0f + luck * std::sqrt(static_cast<float>(rarity + 1)) / 100.0f);
  return std::max(w, kMinRarityWeight);
}

float OwnedWeaponFactor(int32_t map, int32_t level) {
  if (map < 1 || map > 5) return 1.0f;
  // Levels 8, 9 and 10 map to columns 1, 2 and 3, so map 2 at level 9 gives 1.4.
  const int32_t column = level <= 7 ? 0 : level >= 11 ? 4 : level - 7;
  return kOwnedWeaponFactors[map - 1][column];
}

std::vector<ItemRef> WeaponPool(const std::vector<int32_t>& abilities) {
  std::vector<ItemRef> pool;
  for (int32_t id = kFirstOfferedWeapon; id <= kLastOfferedWeapon; ++id)
    if (Unlocked(kAbilityUnlocks, abilities, id)) pool.push_back(MakeItem(id));
  return pool;
}

std::vector<ItemRef> ItemPool(const std::vector<int32_t>& bonuses, std::span<const bool> trophies) {
  std::vector<ItemRef> pool;
  for (int32_t id = kFirstOfferedItem; id <= kLastOfferedItem; ++id)
    if (Unlocked(kBonusUnlocks, bonuses, id)) pool.push_back(MakeItem(id));
  // Trophy k stands for the pin with id kFirstGoldenPin + k; a span shorter than 24 just ends the
  // loop sooner.
  for (int32_t k = 0; k < kGoldenPins && k < static_cast<int32_t>(trophies.size()); ++k)
    if (trophies[static_cast<size_t>(k)]) pool.push_back(MakeItem(ItemCatalogue::kFirstGoldenPin + k));
  return pool;
}

std::vector<ItemRef> DrawCards(const DrawInput& in, int32_t numberOfItemsToGenerate,
                               int32_t& startingItems, Random& random) {
  // A count of -1 asks for a level-up draw, the only case that writes startingItems, and it does
  // so even when no card can be drawn. With 3 level-up cards and team loot 2, n is 5 before the
  // cap.
  const bool levelUp = numberOfItemsToGenerate == -1;
  int32_t n = numberOfItemsToGenerate;
  if (levelUp) {
    startingItems = in.levelUpCards;
    n = startingItems + in.teamLoot;
  }
  const size_t cap = static_cast<size_t>(std::clamp(n, 0, kMaxCards));
  std::vector<ItemRef> result;
  if ((in.weaponPool.empty() && in.itemPool.empty() && in.locked.empty()) || n <= 0) return result;

  Selector selector(in, random);
  int32_t locked = 0;
  for (const ItemRef& card : in.locked) {
    if (card && result.size() < cap && !HasName(result, card->Name)) {
      result.push_back(card);
      ++locked;
    }
  }
  // One attempt: true when a card was added.
  auto attempt = [&](float weaponChance, bool& wasWeapon) {
    // This records the kind asked for, which can differ from the kind Select returns.
    wasWeapon = random.Value() < weaponChance;
    ItemRef card = selector.Select(wasWeapon);
    // A duplicate name uses up the attempt, so a draw may end with fewer cards than the cap.
    if (!card || HasName(result, card->Name)) return false;
    result.push_back(std::move(card));
    return true;
  };
  bool weapon = false;
  if (levelUp) {
    // Locked cards use up loot attempts: team loot 2 with one locked card leaves one.
    const int32_t lootAttempts = in.teamLoot - locked;
    float chance = kLootPhaseWeaponChance;
    if (lootAttempts > 0 && result.size() < cap)
      for (int32_t a = 0; a < lootAttempts && result.size() < cap; ++a)
        if (attempt(chance, weapon) && weapon) chance *= kWeaponChanceAfterWeapon;
    chance = kBasePhaseWeaponChance;
    for (int32_t a = 0; a < startingItems && result.size() < cap; ++a) {
      // A failed attempt restores the base chance, an added weapon lowers it, and an added item
      // leaves it as it is.
      if (!attempt(chance, weapon))
        chance = kBasePhaseWeaponChance;
      else if (weapon)
        chance *= kWeaponChanceAfterWeapon;
    }
  } else {
    // The limit on attempts ends the loop when the pools hold too few different names to fill the
    // cap.
    for (int64_t left = static_cast<int64_t>(cap) * kRerollAttemptsPerCard; left > 0 && result.size() < cap; --left)
      attempt(kRerollWeaponChance, weapon);
  }
  return result;
}

int32_t RerollCost(int32_t rerollPrice, int32_t players, int32_t level, int32_t rerollsUsed,
                   int32_t rerollAddPerUse) {
  int32_t change = 0;
  for (const PlayerDiscount& d : kRerollPlayerChange)
    if (d.players == players) change = d.change;
  // For example, price 10, 2 players, level 5 and 3 rerolls used at 4 each give 10 - 3 + 10 + 12 -
  // 2 = 27.
  return rerollPrice + change + kRerollPerLevel * level + rerollsUsed * rerollAddPerUse + kRerollOffset;
}

float PriceIncrement(int32_t level) {
  // Truncation goes towards zero: level 5 gives 4, level 2 gives 0 and level 1 gives -1.
  return std::trunc(static_cast<float>(level - 2) * 1.5f);
}

float CardPrice(const Item& item, int32_t buyerCharacterId, float priceIncrement, int32_t players) {
  return std::max(item.GetFinalPrice(buyerCharacterId, priceIncrement, players), 0.0f);
}

int32_t ExchangePrice(Exchange good, int32_t times) {
  // The good indexes the table unchecked, so the rows must follow the order of Exchange. The first
  // row costs 2 at times 0 and stays at 12 from times 10 on.
  const ExchangeRow& row = kExchangeRows[static_cast<size_t>(good)];
  return std::min(times + row.offset, row.cap);
}

// Fractions of interest are dropped: 250 at 5 percent earns 12. A non-finite interest leaves the
// balance alone, and the clamp in double keeps the final cast within int32_t.
int32_t BankBalanceAfterInterest(int32_t balance, float ratePercent) {
  const float interest = ratePercent / 100.0f * static_cast<float>(balance);
  if (!std::isfinite(interest)) return balance;
  const double next = static_cast<double>(balance) + std::trunc(static_cast<double>(interest));
  return static_cast<int32_t>(std::clamp(next, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

float LootDropChance(float luck, int32_t recentDrops, float baseDropChance, float luckMultiplier,
                     float dropPenalty) {
  const float base = baseDropChance + luck / 100.0f * luckMultiplier;
  float chance = std::clamp(base - dropPenalty * static_cast<float>(recentDrops), 0.0f, 1.0f);
  // Above luck 50 the penalty for recent drops fades, and from 100 on it is gone. With base 0.5,
  // penalty 0.1 and 2 recent drops the chance is 0.3; at luck 75 it rises halfway back, to 0.4.
  if (luck > 50) {
    const float t = std::clamp((luck - 50.0f) / 50.0f, 0.0f, 1.0f);
    chance = std::clamp(chance + t * (base - chance), 0.0f, 1.0f);
  }
  return chance;
}

}  // namespace horde::LevelUpOffers
