// The run economy: offer pools and their unlocks, the level-up card draw (counts,
// locked cards, rarity odds with luck, owned-weapon weighting, small pools), reroll
// costs, price increments and card prices, the tree-shop exchanges, bank interest and
// the loot-drop window. Pure rules are driven with seeded generators; the run
// director's side runs in the scene "gameplay".
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "scenes/GameplayScene.h"
#include "tests/support/JoinPlayers.h"
#include "tests/support/GameplayTest.h"
#include "world/LevelUpOffers.h"
#include "world/MapManager.h"

namespace horde {
namespace {

namespace fs = std::filesystem;
namespace LO = LevelUpOffers;

const std::vector<int32_t> kNoAbilities(5, 0), kAllAbilities(5, 1);
const std::vector<int32_t> kNoBonuses(10, 0);
const std::array<bool, 24> kNoTrophies{};

// The set drops repeats, so the sizes agree only when no two cards share a name. Two separate
// records of the same item therefore count as a repeat, and an empty list passes.
bool UniqueNames(const std::vector<ItemRef>& cards) {
  std::set<std::string> names;
  for (const ItemRef& c : cards) names.insert(c->Name);
  return names.size() == cards.size();
}

// The draw over the real pools with nothing unlocked.
struct Pools {
  // The abilities, bonuses and trophies are all off here. locked and carried start empty; a test
  // fills them before it calls Input.
  std::vector<ItemRef> weapons = LO::WeaponPool(kNoAbilities);
  std::vector<ItemRef> items = LO::ItemPool(kNoBonuses, kNoTrophies);
  std::vector<ItemRef> locked, carried;
  // levelUpCards is fixed at 4, so a level-up draw has a cap of 4 plus the team loot.
  LO::DrawInput Input(float luck = 0, int32_t loot = 0, int32_t map = 1, int32_t level = 1) const {
    return {.weaponPool = weapons, .itemPool = items, .locked = locked, .currentWeapons = carried,
            .luck = luck, .teamLoot = loot, .levelUpCards = 4, .map = map, .level = level};
  }
};

TEST(LevelUpOffersRules, PoolsHoldOnlyWhatIsUnlocked) {
  auto ids = [](const std::vector<ItemRef>& pool) {
    std::set<int32_t> s;
    for (const ItemRef& i : pool) s.insert(i->ItemID);
    return s;
  };
  const auto locked = ids(LO::WeaponPool(kNoAbilities));
  EXPECT_EQ(locked.size(), 34u);
  for (int32_t id : {119, 129, 134, 135, 138, 139}) EXPECT_FALSE(locked.count(id)) << id;
  // All five abilities together add five weapons, 34 to 39.
  const auto open = ids(LO::WeaponPool(kAllAbilities));
  EXPECT_EQ(open.size(), 39u);
  EXPECT_TRUE(ids(LO::WeaponPool({0, 0, 1, 0, 0})).count(119));
  EXPECT_EQ(ids(LO::WeaponPool({})).size(), 34u) << "a short list unlocks nothing";

  const auto items = ids(LO::ItemPool(kNoBonuses, kNoTrophies));
  EXPECT_EQ(items.size(), 102u);
  for (int32_t id : {236, 247, 248, 249, 250, 287, 298, 300, 309, 311, 312}) EXPECT_FALSE(items.count(id)) << id;
  EXPECT_TRUE(items.count(310));
  std::array<bool, 24> trophies{};
  // The first and last trophies and the last bonus are set, which exercises the ends of both
  // lists; 313 must stay out, so these flags don't open other items along with their own.
  trophies[0] = trophies[23] = true;
  std::vector<int32_t> bonuses(10, 0);
  bonuses[9] = 1;
  const auto more = ids(LO::ItemPool(bonuses, trophies));
  EXPECT_TRUE(more.count(311) && more.count(312) && more.count(335));
  EXPECT_FALSE(more.count(313));
}

TEST(LevelUpOffersRules, RarityOddsWithAndWithoutLuck) {
  const struct {
    float luck;
    std::array<double, 5> chance;
  } cases[] = {{0, {0.852, 0.097, 0.039, 0.0097, 0.0029}},
               {100, {0.818, 0.112, 0.051, 0.014, 0.0045}},
               {-100, {0.2, 0.2, 0.2, 0.2, 0.2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.luck);
    double total = 0;
    // The weights don't add up to 1, so each is divided by the sum of the five. At luck -100 all
    // five come out equal, hence 0.2 each.
    for (int r = 0; r < 5; ++r) total += LO::RarityWeight(r, c.luck);
    for (int r = 0; r < 5; ++r) EXPECT_NEAR(LO::RarityWeight(r, c.luck) / total, c.chance[r], 0.0006) << r;
  }
  // A rarity outside 0 to 4 still gets a small weight instead of an error.
  EXPECT_FLOAT_EQ(LO::BaseRarityWeight(7), 0.005f);
}

// Over many seeded one-card draws from the real pools, each rarity turns up at its odds.
TEST(LevelUpOffersRules, SeededDrawsFollowTheRarityOdds) {
  const struct {
    float luck;
    std::array<double, 5> chance;
  } cases[] = {{0, {0.852, 0.097, 0.039, 0.0097, 0.0029}},
               {250, {0.818, 0.112, 0.051, 0.014, 0.0045}},  // clamped to 100
               {-100, {0.2, 0.2, 0.2, 0.2, 0.2}}};
  Pools pools;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.luck);
    // The generator restarts with the same seed for each luck, so a case gives the same result
    // whatever ran before it.
    Random random(11);
    std::array<int, 5> counts{};
    constexpr int kDraws = 20000;
    int32_t startingItems = 4;
    for (int i = 0; i < kDraws; ++i) {
      const auto cards = LO::DrawCards(pools.Input(c.luck), 1, startingItems, random);
      ASSERT_EQ(cards.size(), 1u);
      ++counts[static_cast<size_t>(cards[0]->ItemRarity)];
    }
    for (int r = 0; r < 5; ++r) EXPECT_NEAR(counts[r] / double(kDraws), c.chance[r], 0.01) << r;
  }
}

TEST(LevelUpOffersRules, LevelUpCountsFollowPlayersAndLoot) {
  Pools pools;
  Random random(5);
  const struct {
    int32_t loot;
    size_t cap;
  } cases[] = {{0, 4}, {3, 7}, {30, 24}};
  // The caps are 4 + 0 = 4 and 4 + 3 = 7, while 4 + 30 = 34 is held at 24.
  for (const auto& c : cases) {
    // It starts at 0 so that the 4 expected below must have been written by the draw. It is the
    // base count without loot: with loot 3 the cap is 7 but this stays 4.
    int32_t startingItems = 0;
    for (int round = 0; round < 50; ++round) {
      const auto cards = LO::DrawCards(pools.Input(0, c.loot), -1, startingItems, random);
      EXPECT_EQ(startingItems, 4);
      ASSERT_LE(cards.size(), c.cap) << c.loot;
      // A count of -1 asks for a level-up draw, where a repeated card is discarded and may leave
      // the hand short; two missing cards are tolerated. The smallest cap is 4, so the unsigned
      // subtraction can't wrap.
      EXPECT_GE(cards.size(), c.cap - 2) << "discards are rare in a pool of 136";
      EXPECT_TRUE(UniqueNames(cards));
    }
  }
}

// Locked cards come back first, once each, within the cap.
TEST(LevelUpOffersRules, LockedCardsComeBackFirst) {
  Pools pools;
  ItemRef a = MakeItem(205), b = MakeItem(231), twin = MakeItem(205);
  // The twin stands between a and b, so b in second place shows that the twin took up no slot.
  pools.locked = {a, twin, b};
  Random random(9);
  int32_t startingItems = 0;
  for (int round = 0; round < 20; ++round) {
    const auto cards = LO::DrawCards(pools.Input(0, 1), -1, startingItems, random);  // cap 5
    ASSERT_GE(cards.size(), 2u);
    ASSERT_LE(cards.size(), 5u);
    EXPECT_EQ(cards[0], a);
    EXPECT_EQ(cards[1], b) << "the twin of a is not added";
    EXPECT_TRUE(UniqueNames(cards));
  }
  // An explicit count includes the locked cards: of the 3 asked for, a and b fill two and one is
  // drawn.
  const auto reroll = LO::DrawCards(pools.Input(), 3, startingItems, random);
  ASSERT_EQ(reroll.size(), 3u);
  EXPECT_EQ(reroll[0], a);
  EXPECT_EQ(reroll[1], b);
}

// A reroll asking for more distinct cards than the pools hold ends with what it found.
TEST(LevelUpOffersRules, RerollFromASmallPoolEnds) {
  std::vector<ItemRef> weapons = {MakeItem(100), MakeItem(101)}, items = {MakeItem(200)}, none;
  Random random(2);
  int32_t startingItems = 4;
  const LO::DrawInput in{.weaponPool = weapons, .itemPool = items, .locked = none, .currentWeapons = none};
  // Ten are asked for but only 2 weapons and 1 item exist, so the draw has to give up after 3
  // instead of looking for a fourth distinct card.
  const auto cards = LO::DrawCards(in, 10, startingItems, random);
  EXPECT_EQ(cards.size(), 3u);
  EXPECT_TRUE(UniqueNames(cards));

  std::vector<ItemRef> locked = {MakeItem(250)};
  const LO::DrawInput onlyLocked{.weaponPool = none, .itemPool = none, .locked = locked, .currentWeapons = none};
  // With both pools empty the locked card is still returned, alone.
  EXPECT_EQ(LO::DrawCards(onlyLocked, 5, startingItems, random).size(), 1u);
  const LO::DrawInput empty{.weaponPool = none, .itemPool = none, .locked = none, .currentWeapons = none};
  EXPECT_TRUE(LO::DrawCards(empty, 5, startingItems, random).empty());
  // Zero means no cards at all, unlike -1, which means the level-up count.
  EXPECT_TRUE(LO::DrawCards(in, 0, startingItems, random).empty());
}

// Map 1 level 5: one carried weapon weighs 17 against 1 for each of the other 33;
// from level 11 on 8.5.
TEST(LevelUpOffersRules, CarriedWeaponsAreWeightedUpEarlyOnEachMap) {
  EXPECT_FLOAT_EQ(LO::OwnedWeaponFactor(1, 5), 2);
  EXPECT_FLOAT_EQ(LO::OwnedWeaponFactor(1, 9), 1.5f);
  EXPECT_FLOAT_EQ(LO::OwnedWeaponFactor(5, 8), 1.1f);
  EXPECT_FLOAT_EQ(LO::OwnedWeaponFactor(5, 10), 1);
  EXPECT_FLOAT_EQ(LO::OwnedWeaponFactor(3, 11), 1);
  // Map 0 has no boost; the factor stays neutral at 1.
  EXPECT_FLOAT_EQ(LO::OwnedWeaponFactor(0, 1), 1);

  Pools pools;
  pools.items.clear();  // every card is a weapon; half the draws are item draws, picked uniformly
  pools.carried = {MakeItem(104)};
  const struct {
    int32_t level;
    double chance;
  } cases[] = {{5, 17.0 / 50}, {11, 8.5 / 41.5}};
  for (const auto& c : cases) {
    Random random(4);
    int32_t startingItems = 4;
    int hits = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i)
      hits += LO::DrawCards(pools.Input(0, 0, 1, c.level), 1, startingItems, random)[0]->ItemID == 104;
    // Half the draws are weighted and half pick evenly among the 34 weapons. Level 5: 0.5 * 0.34 +
    // 0.5 / 34 = 0.185; level 11: 0.5 * 0.205 + 0.5 / 34 = 0.117.
    EXPECT_NEAR(hits / double(kDraws), 0.5 * c.chance + 0.5 / 34, 0.01) << c.level;
  }
}

TEST(LevelUpOffersRules, RerollCostsAndPrices) {
  const struct {
    // One player at level 10 pays 10 + 9 * 2 = 28, two more per level past the first. A larger
    // team pays less: at level 1 the price is 10 for one player, 5 for three and 3 for four.
    int32_t players, level, used, cost;
  } rerolls[] = {{1, 1, 0, 10}, {1, 10, 0, 28}, {2, 6, 3, 23}, {3, 1, 0, 5}, {4, 1, 0, 3}, {4, 10, 2, 25}};
  for (const auto& r : rerolls)
    EXPECT_EQ(LO::RerollCost(10, r.players, r.level, r.used, 2), r.cost) << r.players << " " << r.level;

  const struct {
    int32_t level;
    float increment;
  } increments[] = {{1, -1}, {2, 0}, {3, 1}, {4, 3}, {5, 4}, {11, 13}, {30, 42}};
  // The values fit 1.5 per level past 2, cut toward zero: level 5 gives 4.5 and so 4, level 1
  // gives -1.5 and so -1.
  for (const auto& i : increments) EXPECT_EQ(LO::PriceIncrement(i.level), i.increment) << i.level;

  // Weapon 100 costs 50: at level 5 one player pays 54, four pay 54 less 55 %.
  const Item weapon(100);
  ASSERT_EQ(weapon.GetBasePrice(), 50);
  EXPECT_EQ(LO::CardPrice(weapon, 1, LO::PriceIncrement(5), 1), 54);
  EXPECT_EQ(LO::CardPrice(weapon, 1, LO::PriceIncrement(5), 4), 24);  // 24.3 rounds to 24
  // A record priced 0 at level 1 would cost -1; the price stops at 0.
  const Item free(0);
  // The record's own price does go below zero here, which proves that the floor at 0 comes from
  // CardPrice.
  ASSERT_LT(free.GetFinalPrice(0, LO::PriceIncrement(1), 1), 0);
  EXPECT_EQ(LO::CardPrice(free, 0, LO::PriceIncrement(1), 1), 0);
}

TEST(LevelUpOffersRules, ExchangePricesAndBankInterest) {
  using E = LO::Exchange;
  // Prices rise by one per exchange up to a ceiling. A ticket starts at 2, costs 12 after 10
  // exchanges and still 12 after 40; adrenaline starts at 0, so the first one is free.
  const struct {
    E good;
    int32_t times, price;
  } cases[] = {{E::Adrenaline, 0, 0}, {E::Adrenaline, 1, 1}, {E::Adrenaline, 7, 7}, {E::Pills, 30, 7},
               {E::Ticket, 0, 2},     {E::Ticket, 10, 12},   {E::Ticket, 40, 12},    {E::ProtectiveBoots, 0, 2},
               {E::Axe, 6, 8},        {E::Axe, 9, 8}};
  for (const auto& c : cases) EXPECT_EQ(LO::ExchangePrice(c.good, c.times), c.price) << c.times;

  EXPECT_EQ(LO::BankBalanceAfterInterest(150, 10), 165);
  // Interest is cut to a whole number: 12 % of 55 is 6.6, so 6 is added. Below, 10 % of 9 is 0.9,
  // so nothing is.
  EXPECT_EQ(LO::BankBalanceAfterInterest(55, 12), 61);
  EXPECT_EQ(LO::BankBalanceAfterInterest(9, 10), 9);
  EXPECT_EQ(LO::BankBalanceAfterInterest(INT32_MAX - 5, 20), INT32_MAX) << "no wrap-around";
}

TEST(LevelUpOffersRules, LootDropChanceByLuckAndRecentDrops) {
  // Luck 100 adds the full 0.1 to the base 0.05, and recent drops no longer lower it. At luck 0
  // one drop takes off 0.06, which would go below zero and stops at 0. At luck 75 the chance is
  // 0.05 + 0.075 = 0.125; a drop cuts it to 0.065 and half of the cut is given back, so 0.095.
  const struct {
    float luck;
    int32_t drops;
    float chance;
  } cases[] = {{0, 0, 0.05f}, {0, 1, 0}, {100, 0, 0.15f}, {100, 5, 0.15f}, {-50, 0, 0}, {75, 1, 0.065f + 0.5f * 0.06f}};
  for (const auto& c : cases)
    EXPECT_NEAR(LO::LootDropChance(c.luck, c.drops, 0.05f, 0.1f, 0.06f), c.chance, 1e-6f) << c.luck << " " << c.drops;
}

// The run director's side: card counts by players, locked cards offered again, the
// reroll price of the run and the loot-drop window.
class LevelUpOffersTest : public GameplayTest {
 protected:
  LevelUpOffersTest() : GameplayTest({.seed = 13, .map = 1}) {}
  // count players, all on the wolf (id 1).
  void Join(int count) { JoinPlayers(engine_, *gm_, *map_, std::vector<int32_t>(count, 1), "Gamepad"); }
};

TEST_F(LevelUpOffersTest, LevelUpCardsByPlayersAndUpgrade) {
  // With nobody joined the count is that of a full team of four.
  const int32_t expected[] = {7, 4, 5, 6, 7};  // 0 to 4 players
  for (int players = 0; players <= 4; ++players) {
    map_->playerInputTypes.assign(static_cast<size_t>(players), "Keyboard");
    EXPECT_EQ(map_->GetLevelUpItemsNumber(), expected[players]) << players;
  }
  gm_->extraLootOnReroll = 2;
  // The loop left four players in the list, so the upgrade adds its 2 to 7.
  EXPECT_EQ(map_->GetLevelUpItemsNumber(), 9);
}

// A card locked at one level-up is the first card of the next, as the same record.
TEST_F(LevelUpOffersTest, LockedCardIsOfferedAgain) {
  Join(1);
  // The pools are filled before each draw, as the draw takes its cards from them.
  map_->FillThePossibleItemsToGenerate();
  map_->GenerateRandomLootBasedOnCatch(-1);
  ASSERT_EQ(map_->lootedItemsToBePicked.size(), 4u);
  // The card is taken from the third place, so finding it first afterwards can't come from the
  // order simply staying the same.
  ItemRef kept = map_->lootedItemsToBePicked[2];
  kept->tempLock = true;
  map_->lootedItemsLocked = {kept};
  map_->FillThePossibleItemsToGenerate();
  map_->GenerateRandomLootBasedOnCatch(-1);
  ASSERT_FALSE(map_->lootedItemsToBePicked.empty());
  EXPECT_EQ(map_->lootedItemsToBePicked[0], kept);
  EXPECT_TRUE(UniqueNames(map_->lootedItemsToBePicked));

  map_->lootedItemsToBePicked[1]->wasBough = true;
  // The size is read after the card is marked and before the removal, so the drop by one is due to
  // that single card.
  const size_t before = map_->lootedItemsToBePicked.size();
  map_->RemoveAllBoughItems();
  EXPECT_EQ(map_->lootedItemsToBePicked.size(), before - 1);
}

TEST_F(LevelUpOffersTest, RerollPriceRisesWithEveryPaidReroll) {
  Join(4);
  map_->currentLevel = 10;
  // The run's figures match the rule for four players at level 10: 21 with no reroll used, then 2
  // more for each, so 25 after two.
  EXPECT_EQ(map_->GetRerollCurrentCost(), 21);
  map_->IncreaseRerollsUse();
  map_->IncreaseRerollsUse();
  EXPECT_EQ(map_->GetRerollCurrentCost(), 25);
  EXPECT_EQ(map_->GetPriceIncrement(), 12);
  EXPECT_EQ(map_->GetItemPrice(Item(100), 1), 28);  // (50 + 12) less 55 %, 27.9 rounds to 28
  map_->timesExchangedLootForAdrenalinePrice = 8;
  // Eight exchanges already made would mean 8, but adrenaline stops at 7.
  EXPECT_EQ(map_->GetCurrentLootExchangeForAdrenalinePrice(), 7);
}

// At luck 0 a drop closes the window until 30 deaths have passed.
TEST_F(LevelUpOffersTest, LootDropWindowRestartsAfterThirtyDeaths) {
  int firstDrop = -1;
  for (int death = 0; death < 3000 && firstDrop < 0; ++death) {
    // The counter is read before the call because the call moves it on and sets it back to 0 when
    // the window ends. before + 1 is thus the number of this death within its window, from 1 to
    // 30.
    const int before = map_->killsSinceReset;
    if (map_->WillDropLoot()) firstDrop = before + 1;
  }
  ASSERT_GT(firstDrop, 0);
  // A drop on the window's last death restarts the window in the same call, so there is no closed
  // stretch to check and recentDrops is already back at 0. After an earlier drop, say on death 12,
  // the remaining 18 deaths must all give nothing.
  if (firstDrop < MapManager::KILL_WINDOW) {
    EXPECT_EQ(map_->recentDrops, 1);
    while (map_->killsSinceReset != 0) EXPECT_FALSE(map_->WillDropLoot()) << "chance 0 after a drop";
  }
  EXPECT_EQ(map_->recentDrops, 0);
  EXPECT_EQ(map_->killsSinceReset, 0);
}

}  // namespace
}  // namespace horde
