// The perks some animals bring to their own weapon: the wolf heals on every tenth
// bite, the cat's fury swipe may strike again at once, more often as the team grows.
#include "tests/weapons/WeaponScene.h"

namespace horde {
namespace {

using AnimalPerkTest = WeaponScene;

constexpr int kSheep = 0, kWolf = 1, kCat = 12;

struct BiteCase {
  int animal;
  float healedOnTenth;
};

// The tenth bite heals the wolf by 2; the bite in another animal's mouth heals nobody.
TEST_F(AnimalPerkTest, TheWolfsTenthBiteHealsIt) {
  const BiteCase cases[] = {{kWolf, 2}, {kSheep, 0}};
  float x = 0;
  for (const BiteCase& k : cases) {
    SCOPED_TRACE(k.animal);
    x += 3000;
    CharacterObject* c = Join(k.animal, {x, 0, 0});
    if (k.animal != kWolf) {
      Loadout(c).RemoveWeaponAt(0);
      ItemRef bite = MakeItem(101);
      Quiet(*bite);
      c->myCharStats->WeaponItems = {bite};
      Loadout(c).AddWeapon(bite);
    }
    c->myCharStats->Health = 10;
    ZombieObject* z = Zombie({x, 80, 0});
    std::vector<float> healthAfterBite;
    float last = z->myCharStats->Health;
    for (int f = 0; f < 60 * 12 && healthAfterBite.size() < 10; ++f) {
      engine_.Frame(kTestFrame);
      if (z->myCharStats->Health < last) healthAfterBite.push_back(c->myCharStats->Health);
      last = z->myCharStats->Health;
    }
    ASSERT_EQ(healthAfterBite.size(), 10u);
    EXPECT_FLOAT_EQ(healthAfterBite[8], 10) << "nine bites heal nothing";
    EXPECT_FLOAT_EQ(healthAfterBite[9], 10 + k.healedOnTenth);
    Loadout(c).StopAllWeaponsAttacks();
    z->object().SetActive(false);
  }
}

struct QuickStrikeCase {
  int teamLevel;
  double chance;
};

// The share of swipes followed at once by the next: 20 % at team level 1, rising
// to 70 % at level 30.
TEST_F(AnimalPerkTest, TheCatsQuickStrikeChanceGrowsWithTheTeamLevel) {
  const QuickStrikeCase cases[] = {{1, 0.20}, {15, 0.20 + 0.50 * 14 / 29}, {30, 0.70}};
  float x = 0;
  for (const QuickStrikeCase& k : cases) {
    SCOPED_TRACE(k.teamLevel);
    x += 3000;
    map_->currentLevel = k.teamLevel;
    CharacterObject* cat = Join(kCat, {x, 0, 0});
    cat->myCharStats->WeaponItems[0]->Cooldown = 0.5f;
    ZombieObject* z = Zombie({x, 70, 0});
    const std::vector<double> hits = HitTimes(z, 1.0 + 120);
    ASSERT_GT(hits.size(), 200u);
    int quick = 0;
    for (size_t i = 1; i < hits.size(); ++i)
      if (hits[i] - hits[i - 1] < 0.3) ++quick;  // the 0.1 s guard, not the 0.5 s cooldown
    EXPECT_NEAR(static_cast<double>(quick) / static_cast<double>(hits.size() - 1), k.chance, 0.07);
    Loadout(cat).StopAllWeaponsAttacks();
    z->object().SetActive(false);
  }
}

}  // namespace
}  // namespace horde
