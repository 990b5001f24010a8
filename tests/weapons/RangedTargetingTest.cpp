// Ranged weapons reach as far as their Range totals say, aim at the nearest living
// zombie of their circle (the first to enter on a tie) and leave a zombie they just
// hit alone for the guard's 0.1 s, while their projectiles hit it regardless.
#include <cmath>
#include <limits>

#include "tests/weapons/RangedScene.h"

namespace horde {
namespace {

using RangedTargetingTest = RangedScene;

constexpr int kRabbit = 2, kSnake = 10;

// A circle off its totals lets the weapon aim too far or never at all.
TEST_F(RangedTargetingTest, TheRangeCircleFollowsTheRangeTotals) {
  struct Case {
    float range;  // stat total + the item's Range
    float radius;
  };
  const Case cases[] = {{-5, 200}, {0, 200}, {50, 500}, {100, 800}, {150, 800}, {-1000, 200}};
  CharacterObject* c = Join(kRabbit, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kThrowCarrots);
  engine_.Advance(1.1);
  ASSERT_TRUE(w->HasStarted());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.range);
    c->myCharStats->Range = k.range - w->thisWeapon->Range;
    Loadout(c).UpdateWeaponsRange();
    EXPECT_FLOAT_EQ(w->finalRadius, k.radius);
    EXPECT_FLOAT_EQ(w->GetComponent<CircleCollider>()->radius(), k.radius);
  }
  EXPECT_FLOAT_EQ(WeaponRanged::RangeRadius(std::numeric_limits<float>::quiet_NaN()), 200);
}

// The target is the strictly nearest living, unguarded zombie; of equal distances
// the one that entered first.
TEST_F(RangedTargetingTest, TheNearestEnemyWinsAndATieGoesToTheEarlierEntry) {
  CharacterObject* c = Join(kRabbit, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kThrowCarrots);
  engine_.Advance(1.1);
  ZombieObject* east = Zombie({100, 0, 0});
  ZombieObject* west = Zombie({-100, 0, 0});
  ZombieObject* far = Zombie({0, 150, 0});
  enum Who { kEast, kWest, kFar, kNone };
  ZombieObject* zombies[] = {east, west, far};
  struct Case {
    const char* name;
    Who order[3];
    Who guarded, dead;
    Who expected;
  };
  const Case cases[] = {
      {"east entered first", {kEast, kWest, kFar}, kNone, kNone, kEast},
      {"west entered first", {kWest, kEast, kFar}, kNone, kNone, kWest},
      {"a guarded one is skipped", {kEast, kWest, kFar}, kEast, kNone, kWest},
      {"a dead one is skipped", {kWest, kEast, kFar}, kNone, kWest, kEast},
      {"the farther one when the near ones cannot be aimed at", {kEast, kWest, kFar}, kEast, kWest, kFar},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (ZombieObject* z : zombies) z->myCharStats->Health = kDeepHealth;
    w->hitEnemies.clear();
    w->collidersInTrigger.clear();
    for (Who who : k.order) w->collidersInTrigger.emplace_back(ColliderOf(zombies[who]));
    if (k.guarded != kNone) w->RemoveFromHitList(ColliderOf(zombies[k.guarded]), WeaponRanged::kHitGuard);
    if (k.dead != kNone) zombies[k.dead]->myCharStats->Health = 0;
    w->UpdateClosestEnemy();
    EXPECT_EQ(w->closestEnemy.get(), ColliderOf(zombies[k.expected]));
  }
}

// A zombie just hit is no target for 0.1 s: alone in the circle it is not shot at
// before the guard ends, then it is. The relays hit it all the same.
TEST_F(RangedTargetingTest, AJustHitZombieIsNoTargetUntilItsGuardEnds) {
  CharacterObject* c = Join(kRabbit, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kThrowCarrots);
  engine_.Advance(1.1);
  ZombieObject* z = Zombie({120, 0, 0});
  const float before = z->myCharStats->Health;
  w->HitWithCarrot(ColliderOf(z));
  w->HitWithCarrot(ColliderOf(z));
  EXPECT_LT(z->myCharStats->Health, before);
  const double guardEnds = engine_.gameTime() + WeaponRanged::kHitGuard;
  while (engine_.gameTime() < guardEnds - 0.021) {
    engine_.Frame(kTestFrame);
    EXPECT_FALSE(w->isAttacking) << "at " << engine_.gameTime();
  }
  while (engine_.gameTime() < guardEnds + 0.05) engine_.Frame(kTestFrame);
  EXPECT_TRUE(w->isAttacking);
  EXPECT_EQ(ActiveEffects(EffectId::kCarrot), 1);
}

// The snake's venom poisons for the team level; anyone else's venom only hurts.
TEST_F(RangedTargetingTest, OnlyTheSnakesVenomPoisons) {
  struct Case {
    int animal;
    int32_t counterBefore;
    int32_t counterAfter;
  };
  map_->currentLevel = 7;
  const Case cases[] = {{kSnake, 0, 7}, {kRabbit, 0, 0}, {kSnake, -2, -2}};
  float x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.animal);
    x += 3000;
    CharacterObject* c = Join(k.animal, {x, 0, 0});
    WeaponRanged* w = Arm(c, WeaponRanged::kVenomSpit);
    engine_.Advance(1.1);
    ZombieObject* z = Zombie({x, 2000, 0});
    z->timePoisoned = k.counterBefore;
    w->HitWithVenomSpitSnake(ColliderOf(z));
    EXPECT_EQ(z->timePoisoned, k.counterAfter);
    Loadout(c).StopAllWeaponsAttacks();
    z->object().SetActive(false);
  }
}

}  // namespace
}  // namespace horde
