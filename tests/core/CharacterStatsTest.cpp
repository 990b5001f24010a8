// Stat blocks from the character table: rows, starting items, stat totals and the
// shared hit and cooldown formulas.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <set>

#include "core/CharacterStats.h"
#include "core/CharacterTable.h"
#include "platform/Log.h"

namespace horde {
namespace {

// The generator sits behind a shared_ptr, so copies of the returned function advance one common
// sequence, while two calls with the same seed give two equal, independent sequences. The range is
// half open, lo up to but not including hi; uniform_int_distribution includes both ends, hence the
// hi - 1. It needs lo < hi.
RandomRange Seeded(unsigned seed) {
  auto gen = std::make_shared<std::mt19937>(seed);
  return [gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(*gen); };
}

// Always the highest value of the range, to reach the inclusive upper bounds.
int Highest(int, int hi) { return hi - 1; }
// The other end of the range. Tests that don't care about the draw use it too, because it makes a
// block the same on each build.
int Lowest(int lo, int) { return lo; }

// Appends after whatever the block already holds, so the character's own starting item stays at
// index 0. An id listed twice becomes two separate records, and both count.
void Carry(CharacterStats& stats, std::initializer_list<int> ids) {
  for (int id : ids) stats.BonusItems.push_back(MakeItem(id));
}

// One expected table row. Health and maximum are kept apart because they can differ: the elephant
// starts with 36 of 35.
struct AnimalCase {
  int id;
  const char* name;
  float health, maxHealth;
  int weapon;
  float moveSpeed, defense, bonusRanged, critDamage, wildsmithing, luck, bonusEssense;
};

class Animals : public testing::TestWithParam<AnimalCase> {};

// Runs once per AnimalCase. The initial values must equal the table values as well, and the two
// stats at the end are the same for each animal in the list.
TEST_P(Animals, TakeTheirRowAndStartingItems) {
  const AnimalCase& c = GetParam();
  CharacterStats s(c.id, Lowest);
  EXPECT_EQ(s.ID_character, c.id);
  EXPECT_EQ(s.Name, c.name);
  EXPECT_FLOAT_EQ(s.Health, c.health);
  EXPECT_FLOAT_EQ(s.MaxHealth, c.maxHealth);
  EXPECT_FLOAT_EQ(s.HealthInitial, c.health);
  EXPECT_FLOAT_EQ(s.MaxHealthInitial, c.maxHealth);
  EXPECT_FLOAT_EQ(s.MoveSpeed, c.moveSpeed);
  EXPECT_FLOAT_EQ(s.Defense, c.defense);
  EXPECT_FLOAT_EQ(s.BonusRanged, c.bonusRanged);
  EXPECT_FLOAT_EQ(s.CriticalDamage, c.critDamage);
  EXPECT_FLOAT_EQ(s.Wildsmithing, c.wildsmithing);
  EXPECT_FLOAT_EQ(s.Luck, c.luck);
  EXPECT_FLOAT_EQ(s.BonusEssense, c.bonusEssense);
  EXPECT_FLOAT_EQ(s.zombieAttack, 0);
  EXPECT_FLOAT_EQ(s.standardStartingHealth, 20);
  // ASSERT rather than EXPECT, since indexing an empty list on the next line would be undefined
  // behaviour.
  ASSERT_EQ(s.WeaponItems.size(), 1u);
  EXPECT_EQ(s.WeaponItems[0]->ItemID, c.weapon);
  ASSERT_FALSE(s.BonusItems.empty());
  // Character ids double as item ids: the sheep, character 0, carries character item 0 as its
  // first bonus item.
  EXPECT_EQ(s.BonusItems[0]->ItemID, c.id);
  EXPECT_EQ(s.BonusItems[0]->TypeOfItem, Item::kCharacterItem);
  EXPECT_TRUE(s.PlaceableItems.empty());
}

INSTANTIATE_TEST_SUITE_P(
    CharacterTable, Animals,
    testing::Values(
        // id name hp max weapon speed def ranged critDmg wild luck essence
        AnimalCase{0, "sheep", 20, 20, 100, 10, 2, -20, 0, 0, 0, 0},
        AnimalCase{1, "wolf", 20, 20, 101, 6, 0, -15, 1.2f, 0, 0, 0},
        AnimalCase{2, "rabbit", 15, 15, 102, 20, 0, 4, 0, 5, 4, 0},
        AnimalCase{4, "elephant", 36, 35, 104, -20, 0, -40, 0, 0, 5, 0},
        AnimalCase{5, "pig", 25, 25, 108, 0, -5, -7, 0, 0, 15, 0},
        AnimalCase{7, "bear", 30, 30, 112, 0, 0, -20, 1.7f, 4, 0, -10},
        AnimalCase{9, "turtle", 27, 27, 114, -35, 20, 0, 0, 10, 15, 0},
        AnimalCase{13, "beaver", 17, 17, 118, -6, 0, -20, 1.2f, 20, 0, 0},
        AnimalCase{19, "armadillo", 24, 24, 125, 0, 5, -50, 0, 5, 0, -12},
        AnimalCase{20, "meerkat", 15, 15, 126, 0, 0, -18, 0, 15, 30, 15},
        AnimalCase{21, "penguin", 20, 20, 136, 0, 0, 2, 0, -20, 5, 0},
        AnimalCase{22, "kanguru", 26, 26, 128, 0, 0, -50, 0, 5, 0, 5}));

// The expected array is indexed by character id, 0 to 22. Weapon ids rise with it but leave gaps,
// and the end is out of order: 21 takes 136 and 22 takes 128. Id 23 is left out because its weapon
// is drawn at random.
TEST(CharacterTable, StartingWeaponsFollowTheCharacterId) {
  const int weapons[] = {100, 101, 102, 103, 104, 108, 109, 112, 113, 114, 115, 116,
                         117, 118, 120, 121, 122, 123, 124, 125, 126, 136, 128};
  for (int id = 0; id < 23; ++id)
    EXPECT_EQ(CharacterStats(id, Lowest).WeaponItems.at(0)->ItemID, weapons[id]) << id;
}

// The two fixed sources pin the ends of the weapon draw at 100 and 138, both included; the seeded
// loop then samples what lies between.
TEST(CharacterTable, UnicornPicksItsWeaponAndAnExtraPassiveItem) {
  CharacterStats first(23, Lowest);
  EXPECT_EQ(first.WeaponItems.at(0)->ItemID, 100);
  CharacterStats last(23, Highest);
  EXPECT_EQ(last.WeaponItems.at(0)->ItemID, 138);

  // Declared outside the loop so that its sequence carries on from one unicorn to the next; a new
  // Seeded(3) per pass would build the same unicorn a hundred times.
  RandomRange random = Seeded(3);
  for (int i = 0; i < 100; ++i) {
    CharacterStats unicorn(23, random);
    int weapon = unicorn.WeaponItems.at(0)->ItemID;
    // Ids 119 and 135 lie inside the range but must not be handed out as a starting weapon.
    EXPECT_TRUE(weapon >= 100 && weapon <= 138 && weapon != 119 && weapon != 135) << weapon;
    ASSERT_EQ(unicorn.BonusItems.size(), 2u);
    EXPECT_EQ(unicorn.BonusItems[0]->ItemID, 23);
    EXPECT_EQ(unicorn.BonusItems[1]->TypeOfItem, Item::kPassiveItem);
    EXPECT_LE(unicorn.BonusItems[1]->ItemRarity, 3);
  }
  // The contrast case: an ordinary animal gets its own character item and no extra passive one.
  EXPECT_EQ(CharacterStats(1, Lowest).BonusItems.size(), 1u);
}

// Both speed bounds are inclusive, and equal bounds, as for the brute at -20, mean a fixed speed.
struct ZombieCase {
  int id;
  const char* name;
  float health;
  float slowest, fastest;
  float defense, cooldown, attack;
};

class Zombies : public testing::TestWithParam<ZombieCase> {};

// One block is built at each end of the speed draw. The other stats are checked on the low block
// alone, since they don't come from the draw.
TEST_P(Zombies, DrawTheirSpeedWithinBothBounds) {
  const ZombieCase& c = GetParam();
  CharacterStats low(c.id, Lowest), high(c.id, Highest);
  EXPECT_EQ(low.Name, c.name);
  EXPECT_FLOAT_EQ(low.Health, c.health);
  EXPECT_FLOAT_EQ(low.MaxHealth, c.health);
  EXPECT_FLOAT_EQ(low.HealthInitial, c.health);
  EXPECT_FLOAT_EQ(low.MoveSpeed, c.slowest);
  EXPECT_FLOAT_EQ(high.MoveSpeed, c.fastest);
  EXPECT_FLOAT_EQ(low.Defense, c.defense);
  EXPECT_FLOAT_EQ(low.Cooldown, c.cooldown);
  EXPECT_FLOAT_EQ(low.zombieAttack, c.attack);
  EXPECT_FLOAT_EQ(low.Luck + low.Knockback + low.CriticalChance, 0);
  ASSERT_EQ(low.WeaponItems.size(), 1u);
  EXPECT_EQ(low.WeaponItems[0]->ItemID, 100);
  EXPECT_TRUE(low.BonusItems.empty());
}

// Names are not unique: 101 and 105 are both fatZombie, so a kind must be told by its id. Id 200
// lies outside the zombie range 100 to 111 but follows the same pattern, with weapon 100, no bonus
// items and a fixed speed of 0.
INSTANTIATE_TEST_SUITE_P(
    CharacterTable, Zombies,
    testing::Values(ZombieCase{100, "zombie", 16, -70, -56, 0, 0.8f, 1},
                    ZombieCase{101, "fatZombie", 90, -80, -71, 0, 0.9f, 7},
                    ZombieCase{103, "zombieSpitter", 60, -60, -57, 0, 1, 3},
                    ZombieCase{105, "fatZombie", 800, -65, -61, 5, 0.8f, 13},
                    ZombieCase{108, "zombieBrute", 15000, -20, -20, 0, 1, 15},
                    ZombieCase{109, "zombieCop", 250, -55, -51, 2, 1.2f, 2},
                    ZombieCase{111, "zombieBomber", 300, -40, -36, 4, 0.7f, 0},
                    ZombieCase{200, "businessBeaver", 23, 0, 0, 0, 1.2f, 4}));

// The speed is drawn in whole steps, so a cast to int and back must leave it unchanged. The set
// drops duplicates; more than one entry after 40 draws shows that the random source is really
// used.
TEST(CharacterTable, ZombieSpeedsAreWholeAndVary) {
  RandomRange random = Seeded(11);
  std::set<float> speeds;
  for (int i = 0; i < 40; ++i) {
    float speed = CharacterStats(100, random).MoveSpeed;
    EXPECT_GE(speed, -70);
    EXPECT_LE(speed, -56);
    EXPECT_EQ(speed, static_cast<float>(static_cast<int>(speed)));
    speeds.insert(speed);
  }
  EXPECT_GT(speeds.size(), 1u);
}

TEST(CharacterTable, IdsWithoutARowKeepTheDefaults) {
  // The ids sit on the edges of the known ranges: 24 follows the unicorn, 99 and 112 enclose the
  // zombie kinds, 199 and 201 enclose 200. A negative and a very large id are included too.
  for (int id : {24, 50, 99, -3, 112, 150, 199, 201, 5000}) {
    SCOPED_TRACE(id);
    CharacterStats s(id, Lowest);
    EXPECT_EQ(s.Name, "");
    EXPECT_FLOAT_EQ(s.Health, 20);
    EXPECT_FLOAT_EQ(s.MaxHealth, 20);
    EXPECT_FLOAT_EQ(s.MoveSpeed + s.Defense + s.Cooldown + s.zombieAttack, 0);
    ASSERT_EQ(s.WeaponItems.size(), 1u);
    EXPECT_EQ(s.WeaponItems[0]->ItemID, 100);
    // The split is at 100, not at the last animal, so 24, 50, 99 and even -3 count as characters
    // and receive an item.
    if (id < 100) {
      // A blank passive item of that id, which adds nothing to any total.
      ASSERT_EQ(s.BonusItems.size(), 1u);
      EXPECT_EQ(s.BonusItems[0]->ItemID, id);
      EXPECT_EQ(s.BonusItems[0]->TypeOfItem, Item::kPassiveItem);
      EXPECT_FLOAT_EQ(s.GetCharacterMaxTotalHealth(), 20);
    } else {
      EXPECT_TRUE(s.BonusItems.empty());
    }
  }
}

// An empty function must be reported and not called, as calling an empty std::function throws. The
// draws then fall back to the lower bound, giving the same speed of -70 and weapon 100 as Lowest.
TEST(CharacterTable, AMissingRandomSourceStillBuildsTheBlock) {
  log::Capture capture;
  CharacterStats zombie(100, RandomRange{});
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "random source"));
  EXPECT_FLOAT_EQ(zombie.MoveSpeed, -70);
  CharacterStats unicorn(23, RandomRange{});
  EXPECT_EQ(unicorn.WeaponItems.at(0)->ItemID, 100);
  EXPECT_EQ(unicorn.BonusItems.size(), 2u);
}

// Every total at once: a wolf carrying passive items that touch each stat.
TEST(StatTotals, AddThePassiveItemsToTheBase) {
  CharacterStats wolf(1, Lowest);
  // The items both raise and lower stats. Speed ends at 5 from the wolf's base of 6, critical
  // damage at 1.4 from 1.2, and cooldown at -3 from 0.
  Carry(wolf, {236, 250, 213, 218, 220, 229, 215, 223});
  wolf.BonusItems.push_back(MakeItem(101));  // a weapon in the list never counts
  wolf.BonusItems.push_back(MakeItem(7));    // nor another character item
  // A pointer to a const member function per row lets one loop call each total; a failure is
  // reported by its position in the table.
  struct Case {
    float (CharacterStats::*total)() const;
    float expected;
  };
  const Case cases[] = {
      {&CharacterStats::GetCharacterMaxTotalHealth, 33},
      {&CharacterStats::GetCharacterTotalHealthRegen, 16},
      {&CharacterStats::GetCharacterTotalSpeed, 5},
      {&CharacterStats::GetCharacterTotalDefense, 3},
      {&CharacterStats::GetCharacterTotalLifeSteal, 8},
      {&CharacterStats::GetCharacterTotalCooldown, -3},
      {&CharacterStats::GetCharacterTotalCriticalChance, 9},
      {&CharacterStats::GetCharacterTotalCriticalDamage, 1.4f},
      {&CharacterStats::GetCharacterTotalKnockback, 8},
      {&CharacterStats::GetCharacterTotalRange, 7},
      {&CharacterStats::GetCharacterTotalWildsmithing, 12},
      {&CharacterStats::GetCharacterTotalBonusXP, 0},
      {&CharacterStats::GetCharacterTotalLuck, 10},
      {&CharacterStats::GetCharacterTotalBonusEssence, 5},
      {&CharacterStats::GetCharacterTotalEssenceMagnet, 10},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_FLOAT_EQ((wolf.*cases[i].total)(), cases[i].expected) << "total " << i;
}

// Totals are worked out from the current base and list, not stored. Items 261 and 202 together
// take 2 from 20, item 320 adds 8 to reach 26, and raising the base to 30 gives 36 at once. Twenty
// copies of item 304 at 8 each make 160, so no limit applies here; GetTotalCooldown applies its
// own floor.
TEST(StatTotals, AreRecomputedUncappedOnEveryCall) {
  CharacterStats sheep(0, Lowest);
  Carry(sheep, {261, 202});
  EXPECT_FLOAT_EQ(sheep.GetCharacterMaxTotalHealth(), 18);
  Carry(sheep, {320});
  EXPECT_FLOAT_EQ(sheep.GetCharacterMaxTotalHealth(), 26);
  sheep.MaxHealth = 30;
  EXPECT_FLOAT_EQ(sheep.GetCharacterMaxTotalHealth(), 36);
  sheep.BonusItems.push_back(nullptr);  // a hole in the list is skipped
  for (int i = 0; i < 20; ++i) Carry(sheep, {304});
  EXPECT_FLOAT_EQ(sheep.GetCharacterTotalCooldown(), 160);
}

TEST(StatTotals, DamageBonusPerWeaponClass) {
  CharacterStats wolf(1, Lowest);
  Carry(wolf, {203, 211});
  EXPECT_FLOAT_EQ(wolf.GetAttackFromBonusItems(0), 6);  // MELEE: 2 + 4
  EXPECT_FLOAT_EQ(wolf.GetAttackFromBonusItems(1), 4);  // RANGED: base -15 not included
  Carry(wolf, {219});                                   // BonusMagic 4, Wildsmithing 5
  // Magic is 4 for all damage plus BonusMagic 4; class 3 is 4 plus Wildsmithing 5.
  EXPECT_FLOAT_EQ(wolf.GetAttackFromBonusItems(2), 8);
  EXPECT_FLOAT_EQ(wolf.GetAttackFromBonusItems(3), 9);
  EXPECT_FLOAT_EQ(wolf.GetAttackFromBonusItems(7), 4);  // any other class: all-damage only
  EXPECT_FLOAT_EQ(wolf.GetAttackFromBonusItems(-1), 4);
}

// The argument serves as a key: the carried weapon is found by ItemID and that record is changed,
// so sameId stays at level 1 while the offered card sees the rise. Nine of the twenty calls take
// effect, from level 1 to 10, and the rest do nothing.
TEST(WeaponUpgrades, ActOnTheSharedItemUpToLevelTen) {
  CharacterStats wolf(1, Lowest);
  ItemRef offered = wolf.WeaponItems[0];  // the card shows the same object
  Item sameId(101);
  for (int i = 0; i < 20; ++i) wolf.UpgradeThisWeapon(sameId);
  EXPECT_EQ(offered->WeaponLevel, 10);
  EXPECT_FLOAT_EQ(offered->WeaponDamage, 39);
  EXPECT_EQ(sameId.WeaponLevel, 1);
  EXPECT_TRUE(wolf.HasThisAbility(sameId));
  EXPECT_EQ(wolf.ReturnThisAbilityLevel(sameId), 10);

  // For a weapon that isn't carried, an upgrade changes nothing and the level reads 0, which no
  // carried weapon here shows since they start at 1.
  Item notCarried(102);
  wolf.UpgradeThisWeapon(notCarried);
  EXPECT_EQ(notCarried.WeaponLevel, 1);
  EXPECT_FALSE(wolf.HasThisAbility(notCarried));
  EXPECT_EQ(wolf.ReturnThisAbilityLevel(notCarried), 0);
}

TEST(WeaponUpgrades, OnlyTheFirstCarriedCopyRises) {
  CharacterStats wolf(1, Lowest);
  wolf.WeaponItems.push_back(MakeItem(101));
  wolf.UpgradeThisWeapon(Item(101));
  EXPECT_EQ(wolf.WeaponItems[0]->WeaponLevel, 2);
  EXPECT_EQ(wolf.WeaponItems[1]->WeaponLevel, 1);
}

// The beaver's starting weapon 118 counts as a placeable and so does 135, but 101 does not. The
// boots total is a fraction, not a count: two of item 311 at 0.2 each give 0.4.
TEST(CarriedItems, CountPlaceablesAxesAndBoots) {
  CharacterStats beaver(13, Lowest);
  EXPECT_EQ(beaver.GetNumberOfHasToBePlacedItems(), 1);  // caltrops
  beaver.WeaponItems.push_back(MakeItem(135));
  beaver.WeaponItems.push_back(MakeItem(101));
  EXPECT_EQ(beaver.GetNumberOfHasToBePlacedItems(), 2);

  EXPECT_EQ(beaver.GetNumberOfAxes(), 0);
  EXPECT_FALSE(beaver.HasLumberAxe());
  EXPECT_FLOAT_EQ(beaver.GetNumberOfProtectiveBoots(), 0);
  Carry(beaver, {310, 311, 311});
  EXPECT_EQ(beaver.GetNumberOfAxes(), 1);
  EXPECT_TRUE(beaver.HasLumberAxe());
  EXPECT_FLOAT_EQ(beaver.GetNumberOfProtectiveBoots(), 0.4f);
}

TEST(ZombieKinds, EliteAndRifleDroppers) {
  for (int id = 100; id <= 111; ++id) {
    CharacterStats z(id, Lowest);
    EXPECT_EQ(z.IsEliteZombies(), id >= 104 && id <= 107) << id;
    EXPECT_EQ(z.IsZombieToDropRifle(), id == 101 || id == 110) << id;
  }
}

// The result is the weapon's cooldown times (1 - total / 100), held at 0.2 s or more. With the
// flag set, the floor comes back even though the wolf has no cooldown bonus yet.
TEST(EffectiveCooldown, ShortensByTheCooldownTotalDownToTheFloor) {
  CharacterStats wolf(1, Lowest);
  const Item& bite = *wolf.WeaponItems[0];  // 1 s
  EXPECT_FLOAT_EQ(wolf.GetTotalCooldown(bite, false), 1);
  EXPECT_FLOAT_EQ(wolf.GetTotalCooldown(bite, true), 0.2f);
  Carry(wolf, {213});  // -3 percent lengthens it
  EXPECT_FLOAT_EQ(wolf.GetTotalCooldown(bite, false), 1.03f);
  Carry(wolf, {304, 212});  // -3 + 8 + 4
  EXPECT_FLOAT_EQ(wolf.GetTotalCooldown(bite, false), 0.91f);
  EXPECT_FLOAT_EQ(wolf.GetTotalCooldown(Item(102), false), 0.6f * (1 - 0.09f));
  // Thirteen copies of 304 now give -3 + 4 + 104 = 105 percent. Without the floor the result would
  // be -0.05 s.
  for (int i = 0; i < 12; ++i) Carry(wolf, {304});
  EXPECT_FLOAT_EQ(wolf.GetTotalCooldown(bite, false), 0.2f);  // total above 100 percent
  Item fast(102);
  for (int i = 0; i < 9; ++i) fast.UpgradeThisItem();  // 0.15 s before the floor
  EXPECT_FLOAT_EQ(CharacterStats(0, Lowest).GetTotalCooldown(fast, false), 0.2f);
}

// A pooled zombie's block renewed in place must be the block a new one would be,
// whatever it was before: no stat, item or name of the last hand-out may survive.
TEST(StatRenewal, MatchesANewBlockAndKeepsAnUnsharedWeaponRecord) {
  struct Case {
    int before, after;
  };
  // The pairs cover the same kind again, zombie to zombie, animal to zombie, the unicorn's two
  // bonus items in both directions, and an id without a row.
  const Case cases[] = {{100, 100}, {108, 101}, {0, 111}, {23, 104}, {107, 23}, {999, 0}};
  for (const Case& c : cases) {
    CharacterStats renewed(c.before, Seeded(5));
    // Dirties stats, lists and the weapon record, so that anything Renew forgets to reset shows up
    // as a difference from the new block.
    renewed.Health = -3;
    renewed.Luck = 40;
    Carry(renewed, {201, 202});
    renewed.PlaceableItems.push_back(MakeItem(111));
    renewed.WeaponItems.front()->UpgradeThisItem();
    renewed.WeaponItems.front()->tempLock = true;
    // A raw pointer on purpose: holding an ItemRef here would make the record shared, and Renew
    // would then replace it instead of filling it anew.
    const Item* record = renewed.WeaponItems.front().get();
    renewed.Renew(c.after, Seeded(9));
    // The same seed as the renewal but a separate generator, so the two blocks match only if Renew
    // makes the same draws in the same order as the constructor.
    const CharacterStats fresh(c.after, Seeded(9));

    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
    EXPECT_EQ(renewed.ID_character, fresh.ID_character);
    EXPECT_EQ(renewed.Name, fresh.Name);
    using Field = float CharacterStats::*;
    // Compared exactly, without float tolerance, because both blocks should reach their values by
    // the same steps.
    for (Field f : std::initializer_list<Field>{
             &CharacterStats::Health, &CharacterStats::MaxHealth, &CharacterStats::MoveSpeed, &CharacterStats::Defense,
             &CharacterStats::Cooldown, &CharacterStats::Luck, &CharacterStats::HealthInitial,
             &CharacterStats::MaxHealthInitial, &CharacterStats::zombieAttack, &CharacterStats::CriticalDamage})
      EXPECT_EQ(renewed.*f, fresh.*f);
    ASSERT_EQ(renewed.WeaponItems.size(), fresh.WeaponItems.size());
    const Item& w = *renewed.WeaponItems.front();
    const Item& v = *fresh.WeaponItems.front();
    EXPECT_EQ(&w, record) << "the unshared record is filled anew, not replaced";
    EXPECT_EQ(w.ItemID, v.ItemID);
    EXPECT_EQ(w.WeaponLevel, v.WeaponLevel);
    EXPECT_EQ(w.WeaponDamage, v.WeaponDamage);
    EXPECT_EQ(w.Cooldown, v.Cooldown);
    EXPECT_EQ(w.Name, v.Name);
    EXPECT_EQ(w.tempLock, v.tempLock);
    EXPECT_EQ(w.tempPlayerLock, v.tempPlayerLock);
    ASSERT_EQ(renewed.BonusItems.size(), fresh.BonusItems.size());
    for (size_t k = 0; k < fresh.BonusItems.size(); ++k)
      EXPECT_EQ(renewed.BonusItems[k]->ItemID, fresh.BonusItems[k]->ItemID);
    EXPECT_TRUE(renewed.PlaceableItems.empty());
  }
}

// A weapon record someone else still holds (a zombie shot's copy of the stats)
// keeps what it was: the renewed block takes a record of its own.
TEST(StatRenewal, LeavesASharedWeaponRecordAlone) {
  CharacterStats stats(100, Lowest);
  // Copying the ItemRef adds a second owner, which is what marks the record as shared. It is
  // raised to level 2 so that a refill in place would be noticed.
  const ItemRef held = stats.WeaponItems.front();
  held->UpgradeThisItem();
  stats.Renew(101, Lowest);
  EXPECT_NE(stats.WeaponItems.front(), held);
  EXPECT_EQ(held->WeaponLevel, 2);
  EXPECT_EQ(stats.WeaponItems.front()->WeaponLevel, 1);
}

// The damage is attack * (1 - defense / 88), but at least 0.08. Defense 44 halves a hit of 10 to
// 5; 88 would cancel it and 110 would turn it negative, so both end at the floor. Negative defense
// adds damage: -11 gives 10 * 1.125 = 11.25. An attack of 0 still deals the floor.
TEST(PlayerHitRule, DefenseReducesTheHitToAFloor) {
  struct Case {
    float attack, defense, damage;
  };
  const Case cases[] = {
      {10, 0, 10},     {10, 44, 5}, {10, 60, 10 * (1 - 60.0f / 88)},  // armadillo 30 doubled
      {10, 88, 0.08f}, {1, 110, 0.08f}, {10, -11, 11.25f},            {0, 0, 0.08f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PlayerHitDamage(c.attack, c.defense), c.damage) << c.attack << " " << c.defense;
}

}  // namespace
}  // namespace horde
