// The item record and its catalogue: rows, price rule, level-ups, final prices.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <type_traits>

#include "core/Item.h"
#include "platform/Log.h"

namespace horde {
namespace {

// Builds items from their numeric ids and compares the finished records with hand-written
// expectations, so a changed catalogue row or rule shows up as a failing id. Tables of cases cover
// the weapon, passive, character and explosive rows, then level-up steps, final prices and the
// keys in the text tables. The random-draw tests pass in their own number source, either seeded or
// scripted, which makes retries and fallbacks countable. Tests construct fresh items in place,
// since an item cannot be copied, and no test relies on another having run first.
static_assert(!std::is_copy_constructible_v<Item>, "items are shared, never copied");

// Hands out the scripted values in order, then the lowest value of the range.
struct ScriptedRandom {
  // Consumed from the front, so the first value listed answers the first draw.
  std::deque<int> values;
  // Counts the draws answered by the fallback as well as the scripted ones, which lets a test
  // state exactly how many attempts were made.
  int calls = 0;
  int operator()(int lo, int hi) {
    ++calls;
    // The upper bound is exclusive, so equal bounds would leave no value to return.
    EXPECT_LT(lo, hi);
    if (values.empty()) return lo;
    int v = values.front();
    values.pop_front();
    return v;
  }
};

// The generator sits behind a shared pointer so that copies of the returned function advance one
// common sequence instead of each restarting from the seed.
RandomRange Seeded(unsigned seed) {
  auto gen = std::make_shared<std::mt19937>(seed);
  // The distribution includes both its ends, while callers pass an exclusive upper bound, hence hi
  // - 1: a call with 200 and 336 can yield 335 but not 336.
  return [gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(*gen); };
}

// Weapons at levels 1, 5 and 10: the row, then the id's own step and the common step.
struct WeaponLevelCase {
  // The expected values are totals after levelling, not increments. Weapon 101 starts with damage
  // 12 and gains 3 per level, so level 5 expects 12 + 4 x 3 = 24 and level 10 expects 39.
  int id;
  int level;
  float damage, cooldown, critChance, critDamage, knockback, range, speedProjectile, health;
};

class WeaponLevels : public testing::TestWithParam<WeaponLevelCase> {};

TEST_P(WeaponLevels, MatchTheRowAndTheLevelUpSteps) {
  const WeaponLevelCase& c = GetParam();
  Item item(c.id);
  // A new item is already at level 1, so reaching level n takes n - 1 upgrades; a level 1 case
  // runs none and checks the bare row.
  for (int l = 1; l < c.level; ++l) item.UpgradeThisItem();
  // Up to nine float additions build up rounding error, so the stats are compared with a tolerance
  // rather than for equality.
  constexpr float kTol = 1e-4f;
  EXPECT_EQ(item.WeaponLevel, c.level);
  EXPECT_NEAR(item.WeaponDamage, c.damage, kTol);
  EXPECT_NEAR(item.Cooldown, c.cooldown, kTol);
  EXPECT_NEAR(item.CriticalChance, c.critChance, kTol);
  EXPECT_NEAR(item.CriticalDamage, c.critDamage, kTol);
  EXPECT_NEAR(item.Knockback, c.knockback, kTol);
  EXPECT_NEAR(item.Range, c.range, kTol);
  EXPECT_NEAR(item.SpeedProjectile(), c.speedProjectile, kTol);
  EXPECT_NEAR(item.Health, c.health, kTol);
  // Upgrades must raise both health values together: weapon 118 goes from 25 to 49 at level 5, and
  // its maximum has to follow.
  EXPECT_FLOAT_EQ(item.MaxHealth, item.Health);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, WeaponLevels,
    testing::Values(
        // id   lvl  damage cooldown crit  critDmg knock range speed health
        WeaponLevelCase{101, 1, 12, 1, 4.5f, 2.5f, 2, 0, 0, 0},
        WeaponLevelCase{101, 2, 15, 0.92f, 7.5f, 2.75f, 4, 0, 0, 0},
        WeaponLevelCase{101, 5, 24, 0.68f, 16.5f, 3.5f, 10, 0, 0, 0},
        WeaponLevelCase{101, 10, 39, 0.28f, 31.5f, 4.75f, 20, 0, 0, 0},
        WeaponLevelCase{102, 1, 3, 0.6f, 5, 1.85f, 0, 10, 15, 0},
        WeaponLevelCase{102, 2, 5, 0.55f, 7, 2.05f, 2, 12, 17, 0},
        WeaponLevelCase{102, 5, 11, 0.4f, 13, 2.65f, 8, 18, 23, 0},
        WeaponLevelCase{102, 10, 21, 0.15f, 23, 3.65f, 18, 28, 33, 0},  // no floor here
        WeaponLevelCase{103, 10, 11, 0.65f, 21, 3.5f, 18, 0, 15, 0},    // MAGIC: no range
        WeaponLevelCase{118, 1, 3, 4, 0, 0, 0, 0, 0, 25},
        WeaponLevelCase{118, 5, 7, 3.8f, 8, 0.8f, 8, 0, 0, 49},
        WeaponLevelCase{118, 10, 12, 3.55f, 18, 1.8f, 18, 0, 0, 79},
        WeaponLevelCase{119, 10, 0, 5.55f, 18, 1.8f, 18, 0, 0, 81},
        WeaponLevelCase{130, 10, 5.5f, 1, 20, 3.1f, 18, 0, 0, 0},
        WeaponLevelCase{133, 10, 11, 1.49f, 20.5f, 3.4f, 18, 28, 18, 0},
        WeaponLevelCase{135, 1, 0, 3, 0, 0, 25, 8, 0, 0},
        WeaponLevelCase{135, 5, 0, 2.8f, 8, 0.8f, 53, 8, 0, 0},
        WeaponLevelCase{135, 10, 0, 2.55f, 18, 1.8f, 88, 8, 0, 0},
        WeaponLevelCase{137, 10, 10, 3.84f, 20.5f, 3.3f, 18, 9, 0, 7}));

// Covers the columns that are not levelled. Placement is listed separately from the class because
// one does not follow from the other: 134 and 135 are MAGIC and placeable, while 136 is MAGIC and
// is not.
TEST(ItemCatalogue, WeaponRowsCarryClassAttackPriceAndPlacement) {
  struct Case {
    int id;
    const char* name;
    Item::WeaponClass cls;
    Item::AttackType attack;
    float price, multiplier;
    bool placeable;
  };
  const Case cases[] = {
      {100, "headBump", Item::WeaponClass::MELEE, Item::AttackType::NORMAL, 50, 1, false},
      {103, "quackquack", Item::WeaponClass::MAGIC, Item::AttackType::MENTAL, 45, 0.4f, false},
      {111, "carrotExplosive", Item::WeaponClass::PLACEABLE, Item::AttackType::FIRE, 60, 1.2f, true},
      {126, "sentinelEffigy", Item::WeaponClass::PLACEABLE, Item::AttackType::NORMAL, 60, 0.075f, true},
      {134, "arcaneRunes", Item::WeaponClass::MAGIC, Item::AttackType::NORMAL, 65, 0.65f, true},
      {135, "repulse", Item::WeaponClass::MAGIC, Item::AttackType::NORMAL, 45, 0, true},
      {136, "iceShards", Item::WeaponClass::MAGIC, Item::AttackType::ICE, 48, 0.6f, false},
      {141, "iceShroom", Item::WeaponClass::PLACEABLE, Item::AttackType::NORMAL, 60, 1, true},
      {142, "discoFireflies", Item::WeaponClass::MAGIC, Item::AttackType::NORMAL, 56, 0.7f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Item item(c.id);
    EXPECT_EQ(item.TypeOfItem, Item::kWeapon);
    EXPECT_EQ(item.Name, c.name);
    // The weapon rows leave this empty; the key of a weapon's description is its name with "Desc"
    // appended, as the text table test below builds it.
    EXPECT_EQ(item.ItemDesc, "");
    EXPECT_EQ(item.ClassWeapon(), c.cls);
    EXPECT_EQ(item.TypeOfAttack(), c.attack);
    EXPECT_FLOAT_EQ(item.GetBasePrice(), c.price);
    EXPECT_FLOAT_EQ(item.WeaponDamageMultiplier(), c.multiplier);
    EXPECT_EQ(item.IsPlaceableWeapon, c.placeable);
    EXPECT_EQ(item.ItemRarity, 0);
    EXPECT_EQ(item.Amount(), 1);
    EXPECT_EQ(item.WeaponLevel, 1);
    EXPECT_EQ(item.tempPlayerLock, -1);
  }
}

TEST(ItemCatalogue, PlaceableWeaponsAreExactlyTheListedIds) {
  // Walks the whole weapon range instead of just the listed ids, so a flag set on an unlisted
  // weapon fails as surely as one missing from a listed weapon.
  for (int id = 100; id <= 142; ++id) {
    bool listed = id == 111 || id == 118 || id == 119 || id == 126 || id == 134 || id == 135 ||
                  id == 137 || id == 138 || (id >= 139 && id <= 141);
    EXPECT_EQ(Item(id).IsPlaceableWeapon, listed) << id;
  }
}

// Price and rarity of passive items come from their modifiers alone.
struct PassiveCase {
  int id;
  const char* name;
  float price;
  int rarity;
};

class PassivePrices : public testing::TestWithParam<PassiveCase> {};

// The price starts from a flat 12, which is what an item with no modifiers costs, and adds an
// amount for the modifiers that count. In these cases rarity climbs with price: 66 is still 0,
// 82.4 is 1, 133.2 is 2, 215 is 3 and 420 is 4.
TEST_P(PassivePrices, FollowThePriceRule) {
  const PassiveCase& c = GetParam();
  Item item(c.id);
  EXPECT_EQ(item.TypeOfItem, Item::kPassiveItem);
  EXPECT_EQ(item.Name, c.name);
  EXPECT_FLOAT_EQ(item.GetBasePrice(), c.price);
  EXPECT_EQ(item.ItemRarity, c.rarity);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, PassivePrices,
    testing::Values(PassiveCase{261, "totemHealth", 20, 0}, PassiveCase{202, "bodySlam", 66, 0},
                    PassiveCase{213, "hawkEyeLens", 82.4f, 1},
                    PassiveCase{236, "bearsFortitude", 246, 3},
                    PassiveCase{250, "spiritOfTheWild", 420, 4},
                    PassiveCase{231, "lionheartCrest", 32, 0},
                    PassiveCase{271, "totemCritDamage", 19.2f, 0},
                    PassiveCase{300, "glowspikeTrinket", 133.2f, 2},
                    PassiveCase{320, "goldenPinGiraffe", 233, 3},
                    PassiveCase{335, "goldenPinUnicorn", 489, 4},
                    PassiveCase{314, "goldenPinRabbit", 248, 3},
                    PassiveCase{315, "goldenPinDuck", 248, 3},
                    // Curse does not count: Luck 7 alone.
                    PassiveCase{302, "casinoCards", 89, 1},
                    // A negative modifier raises the price: 12 + 65 + 36 + 4 + 98.
                    PassiveCase{293, "wildrootOrb", 215, 3},
                    PassiveCase{312, "goldenPinSheep", 245, 3}));

// Item 293 has four modifiers, one of them negative, and these are the four that make up its
// worked price of 215. Stats outside its row must stay at zero.
TEST(ItemCatalogue, PassiveRowsSetOnlyTheirModifiers) {
  Item orb(293);
  EXPECT_FLOAT_EQ(orb.BonusMagic, 5);
  EXPECT_FLOAT_EQ(orb.Cooldown, 4);
  EXPECT_FLOAT_EQ(orb.Knockback, -2);
  EXPECT_FLOAT_EQ(orb.Wildsmithing, 7);
  EXPECT_FLOAT_EQ(orb.MaxHealth + orb.MoveSpeed + orb.Luck + orb.AllDamageBonus(), 0);
  EXPECT_FLOAT_EQ(Item(211).AllDamageBonus(), 4);
  EXPECT_FLOAT_EQ(Item(309).Curse, 1);
  EXPECT_EQ(Item(309).ItemDesc, "");
}

// The cases sit on the edges of the id ranges: 310 and 311 have description keys, while 312, the
// first golden pin, has none.
TEST(ItemCatalogue, DescriptionKeysOnlyOnCharacterItemsAndTreeShopGoods) {
  struct Case {
    int id;
    const char* name;
    const char* desc;
    int type;
  };
  const Case cases[] = {
      {0, "sheep", "sheepDesc", Item::kCharacterItem},
      {22, "kanguru", "kanguruDesc", Item::kCharacterItem},
      {23, "unicorn", "unicornDesc", Item::kCharacterItem},
      {310, "lumberAxe", "lumberAxeDesc", Item::kPassiveItem},
      {311, "protectiveBoots", "protectiveBootsDesc", Item::kPassiveItem},
      {312, "goldenPinSheep", "", Item::kPassiveItem},
      {335, "goldenPinUnicorn", "", Item::kPassiveItem},
      {400, "explosiveCarrot", "", Item::kExplosiveItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Item item(c.id);
    EXPECT_EQ(item.Name, c.name);
    EXPECT_EQ(item.ItemDesc, c.desc);
    EXPECT_EQ(item.TypeOfItem, c.type);
  }
  Item sheep(0);
  // A character item costs nothing, so the flat 12 of the passive price rule must not be applied
  // to it.
  EXPECT_FLOAT_EQ(sheep.GetBasePrice(), 0);
  EXPECT_EQ(sheep.ItemRarity, 0);
  EXPECT_FLOAT_EQ(sheep.MaxHealth + sheep.MoveSpeed + sheep.WeaponDamage, 0);
}

TEST(ItemCatalogue, GoldenPinsFollowTheAnimals) {
  // Pin ids run parallel to character ids at an offset of 312: character 0 is "sheep" and item 312
  // is "goldenPinSheep", up to character 23 and item 335. Inserting a character without its pin
  // would shift the pairs after it.
  for (int character = 0; character <= 23; ++character) {
    std::string animal = Item(character).Name;
    // Upper-cases the first letter by its distance from 'a', which relies on the character names
    // beginning with a lower-case ASCII letter.
    animal[0] = static_cast<char>(animal[0] - 'a' + 'A');
    EXPECT_EQ(Item(312 + character).Name, "goldenPin" + animal);
  }
  // An unassigned id yields an item with an empty name, so this finds holes anywhere in the
  // passive range.
  for (int id = 200; id <= 335; ++id) EXPECT_FALSE(Item(id).Name.empty()) << id;
}

TEST(ItemCatalogue, ExplosiveItemsAreMagicFireRows) {
  Item carrot(400), trap(401);
  EXPECT_EQ(carrot.ClassWeapon(), Item::WeaponClass::MAGIC);
  EXPECT_EQ(carrot.TypeOfAttack(), Item::AttackType::FIRE);
  EXPECT_FLOAT_EQ(carrot.WeaponDamage, 60);
  EXPECT_FLOAT_EQ(carrot.Cooldown, 4);
  EXPECT_FLOAT_EQ(carrot.CriticalChance, 10);
  EXPECT_FLOAT_EQ(carrot.CriticalDamage, 2);
  EXPECT_FLOAT_EQ(carrot.Knockback, 10);
  EXPECT_FLOAT_EQ(carrot.ExplosiveRange(), 30);
  EXPECT_FLOAT_EQ(carrot.GetBasePrice(), 0);
  EXPECT_EQ(carrot.Amount(), 1);
  EXPECT_EQ(trap.Name, "cheeseTrap");
  EXPECT_FLOAT_EQ(trap.WeaponDamage, 50);
  EXPECT_FLOAT_EQ(trap.Knockback, 12);
  EXPECT_FLOAT_EQ(trap.ExplosiveRange(), 35);
}

TEST(ItemCatalogue, IdsWithoutARowAreBlankPassiveItems) {
  // Mostly the ids just outside the populated ranges, such as 24 after the characters and 143
  // after the weapons, plus a negative and a very large one. The requested id is kept even though
  // no row matches it.
  for (int id : {-1, 24, 50, 99, 143, 199, 336, 399, 402, 100000}) {
    SCOPED_TRACE(id);
    Item item(id);
    EXPECT_EQ(item.ItemID, id);
    EXPECT_EQ(item.TypeOfItem, Item::kPassiveItem);
    EXPECT_EQ(item.Name, "");
    EXPECT_EQ(item.ItemDesc, "");
    EXPECT_FLOAT_EQ(item.GetBasePrice(), 12);
    EXPECT_EQ(item.ItemRarity, 0);
    EXPECT_FLOAT_EQ(item.WeaponDamageMultiplier(), 1);
    EXPECT_EQ(item.WeaponLevel, 1);
  }
}

// Every name and description key of the catalogue reads as a real text in every language.
TEST(ItemTexts, EveryCatalogueKeyIsInEveryTextTable) {
  std::set<std::string> needed = {"health", "healrate", "lifeSteal", "defense", "speed",
                                  "criticalChance", "criticalDamage", "knockback", "range", "luck",
                                  "meleeDamage", "rangedDamage", "magicDamage", "allDamage",
                                  "cooldown", "bonusXP", "bonusEssence", "essenceMag",
                                  "wildsmithing", "damage", "critSmall", "cooldownWeapon",
                                  "melee", "ranged", "magic", "placeable"};
  // Both ends are included, so the calls below must name the first and last id that have rows; a
  // range reaching into a gap would add an empty key.
  auto add = [&needed](int from, int to) {
    for (int id = from; id <= to; ++id) {
      Item item(id);
      needed.insert(item.Name);
      if (!item.ItemDesc.empty()) needed.insert(item.ItemDesc);
      // Weapon items carry no description key of their own, so it is derived here: weapon 100
      // needs both "headBump" and "headBumpDesc".
      if (item.TypeOfItem == Item::kWeapon) needed.insert(item.Name + "Desc");
    }
  };
  add(0, 23);
  add(100, 142);
  add(200, 335);
  add(400, 401);
  for (const char* lang : {"en", "es", "pt", "cz", "jp", "ge", "fr"}) {
    SCOPED_TRACE(lang);
    std::ifstream file(std::string(HORDE_SOURCE_DATA_DIR) + "/localizedUI_" + lang + ".json");
    ASSERT_TRUE(file.good());
    nlohmann::json table = nlohmann::json::parse(file);
    std::set<std::string> present;
    for (const auto& entry : table.at("items")) {
      // A key whose text is empty is left out of the set, so it is reported as missing just like
      // an absent one.
      if (!entry.at("value").get<std::string>().empty())
        present.insert(entry.at("key").get<std::string>());
    }
    for (const std::string& key : needed) EXPECT_TRUE(present.count(key)) << key;
  }
}

// Final prices: run increment, player-count cut, the buyer's discount, round half to even.
struct PriceCase {
  int itemID;
  int buyer;
  float increment;
  int players;
  float price;
};

class FinalPrices : public testing::TestWithParam<PriceCase> {};

// The increment is added before the player cut: (45 + 3) x 0.75 = 36, whereas cutting first would
// give 36.75 and round to 37. Two, three and four players pay 75, 60 and 45 percent; other counts
// pay in full. The buyer is a character id, and rounding comes after the discount, so 215 halved
// for buyer 22 is 107.5 and becomes 108.
TEST_P(FinalPrices, MatchTheWorkedExample) {
  const PriceCase& c = GetParam();
  EXPECT_FLOAT_EQ(Item(c.itemID).GetFinalPrice(c.buyer, c.increment, c.players), c.price);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, FinalPrices,
    testing::Values(
        // item buyer increment players price
        PriceCase{101, 1, 3, 2, 36},       // (45 + 3) x 0.75
        PriceCase{102, 2, 0, 1, 20},       // the rabbit's carrots
        PriceCase{111, 2, 0, 1, 30},
        PriceCase{283, 2, 0, 1, 48},
        PriceCase{101, 1, -8.5f, 1, 36},   // 36.5 rounds to the even 36
        PriceCase{101, 1, -7.5f, 1, 38},   // 37.5 to 38
        PriceCase{101, 1, 0, 3, 27},       // 45 - 18
        PriceCase{101, 1, 0, 4, 20},       // 20.25
        PriceCase{101, 1, 0, 5, 45},       // no cut beyond four
        PriceCase{101, 1, 0, 0, 45},
        PriceCase{217, 3, 0, 1, 82},       // duck: 97 less 15 percent
        PriceCase{302, 3, 0, 1, 89},       // has Luck but is no luck item
        PriceCase{293, 22, 0, 1, 108},     // kanguru: 107.5 to the even 108
        PriceCase{200, 22, 0, 1, 74},      // positive knockback, but not in the set
        PriceCase{122, 16, 0, 1, 28},      // skunk: 27.5 to 28
        PriceCase{261, 16, 0, 1, 13},      // skunk's totem: 20 less 35 percent
        PriceCase{264, 16, 0, 1, 14},      // 22 less 35 percent = 14.3
        PriceCase{264, 19, 0, 1, 11},      // armadillo's armour-only items
        PriceCase{251, 19, 0, 1, 16},
        PriceCase{251, 16, 0, 1, 32},      // discounts belong to their buyer
        PriceCase{102, 1, 0, 1, 40}));

TEST(ItemRandomDraw, StaysWithinTheRarityCap) {
  // The fixed seed keeps a run repeatable on one standard library. Another library's distribution
  // may pick different ids, so the checks are bounds that hold for any sequence.
  RandomRange random = Seeded(7);
  for (int i = 0; i < 300; ++i) {
    Item item(3, true, random);
    EXPECT_EQ(item.TypeOfItem, Item::kPassiveItem);
    EXPECT_GE(item.ItemID, 200);
    EXPECT_LE(item.ItemID, 335);
    // The cap is inclusive: rarity 3 is allowed and 4 must be redrawn.
    EXPECT_LE(item.ItemRarity, 3);
    EXPECT_EQ(item.tempPlayerLock, -1);
  }
}

TEST(ItemRandomDraw, FallsBackToItem200AfterAHundredFailedDraws) {
  ScriptedRandom script;
  // Captures the script by reference so that the calls are counted in the object inspected below,
  // not in a copy.
  RandomRange random = [&script](int lo, int hi) {
    EXPECT_EQ(lo, 200);
    EXPECT_EQ(hi, 336);
    return script(lo, 335);
  };
  // Rarities start at 0, so a cap of -1 can never be met and every draw is rejected. The script is
  // empty and keeps answering 200, which uses up all hundred attempts.
  Item item(-1, true, random);
  EXPECT_EQ(script.calls, 100);
  EXPECT_EQ(item.ItemID, 200);
  EXPECT_EQ(item.Name, "furiousCharge");
}

TEST(ItemRandomDraw, WithoutARandomSourceGivesItem200AndSaysSo) {
  // Must exist before the item is built, because the error is logged during construction.
  log::Capture capture;
  Item item(3, true, RandomRange{});
  EXPECT_EQ(item.ItemID, 200);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "random source"));
}

TEST(ItemRandomDraw, ARejectedDrawLeavesNoStatBehind) {
  // Item 250 has rarity 4 and exceeds the cap of 3, so it is refused and the second draw, 201, is
  // taken.
  ScriptedRandom script{{250, 201}};
  Item item(3, true, [&script](int lo, int hi) { return script(lo, hi); });
  EXPECT_EQ(item.ItemID, 201);
  EXPECT_EQ(script.calls, 2);
  EXPECT_FLOAT_EQ(item.Wildsmithing, 0);
  EXPECT_FLOAT_EQ(item.HealthRegen, 0);
  EXPECT_FLOAT_EQ(item.AllDamageBonus(), 0);
  EXPECT_FLOAT_EQ(item.MoveSpeed, 4);
  // The price is worked out from the modifiers, so anything left over from item 250 could distort
  // this as well as the stats above.
  EXPECT_FLOAT_EQ(item.GetBasePrice(), 60);
}

// The blend covers nine equal steps between levels 1 and 10: from 2 to 11, level 5 gives 2 + 9 x 4
// / 9 = 6. Levels 0 and 14 take the nearer end, and the last case shows that the end value may be
// lower than the start.
TEST(LevelBlend, RunsFromLevelOneToLevelTenAndClampsBeyond) {
  EXPECT_FLOAT_EQ(LevelBlend(2, 11, 1), 2);
  EXPECT_FLOAT_EQ(LevelBlend(2, 11, 5), 6);
  EXPECT_FLOAT_EQ(LevelBlend(2, 11, 10), 11);
  EXPECT_FLOAT_EQ(LevelBlend(2, 11, 0), 2);
  EXPECT_FLOAT_EQ(LevelBlend(2, 11, 14), 11);
  EXPECT_FLOAT_EQ(LevelBlend(1.2f, 0.6f, 10), 0.6f);
}

}  // namespace
}  // namespace horde
