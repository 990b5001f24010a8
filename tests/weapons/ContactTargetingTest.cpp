// Contact attacks: the weapon keeps one target, gives it up only to a strictly
// nearer zombie or when it has died, guards what it struck for a moment and lets
// the guard go of exactly what it guarded.
#include "tests/weapons/WeaponScene.h"

#include "platform/physics/Physics.h"

namespace horde {
namespace {

using ContactTargetingTest = WeaponScene;

constexpr int kWolf = 1, kBear = 7;

struct TargetCase {
  const char* name;
  float kept;      // distance of the kept target from the weapon
  float touching;  // distance of the zombie whose contact decides
  bool touchingBitten;
};

// With a target kept, only a strictly nearer zombie takes its place.
TEST_F(ContactTargetingTest, AStrictlyNearerZombieReplacesTheKeptTarget) {
  const TargetCase cases[] = {
      {"nearer replaces", 90, 60, true},
      {"a tie keeps the first", 75, 75, false},
      {"farther keeps it", 60, 90, false},
  };
  float y = 0;
  for (const TargetCase& k : cases) {
    SCOPED_TRACE(k.name);
    y += 2000;
    CharacterObject* c = Join(kWolf, {0, y, 0});
    engine_.Advance(1.1);
    WeaponMelee* bite = Melee(c);
    ZombieObject* kept = Zombie({0, y + k.kept, 0});
    ZombieObject* touching = Zombie({0, y - k.touching, 0});
    // The kept target is guarded, so only the other zombie's contact asks.
    Collider* keptCollider = kept->GetComponent<Collider>();
    bite->closestEnemy = keptCollider;
    bite->hitEnemies.emplace_back(keptCollider);
    const auto hits = HitTimes({kept, touching}, 0.1);
    EXPECT_EQ(hits[1].size(), k.touchingBitten ? 1u : 0u);
    EXPECT_EQ(hits[0].size(), k.touchingBitten ? 0u : 1u);
    Loadout(c).StopAllWeaponsAttacks();
    kept->object().SetActive(false);
    touching->object().SetActive(false);
  }
}

// A kept target that died gives way, so the weapon fights on against the living.
TEST_F(ContactTargetingTest, ADeadKeptTargetIsDropped) {
  CharacterObject* c = Join(kWolf, {0, 0, 0});
  engine_.Advance(1.1);
  WeaponMelee* bite = Melee(c);
  ZombieObject* dead = Zombie({0, 60, 0});
  dead->myCharStats->Health = 0;
  bite->closestEnemy = dead->GetComponent<Collider>();
  ZombieObject* living = Zombie({0, -90, 0});
  EXPECT_EQ(HitTimes(living, 0.2).size(), 1u);
}

// The guard holds a struck zombie for removeHitValue, then lets exactly it go.
TEST_F(ContactTargetingTest, TheHitGuardReleasesWhatItGuarded) {
  CharacterObject* c = Join(kWolf, {0, 0, 0});
  engine_.Advance(1.1);
  WeaponMelee* bite = Melee(c);
  ZombieObject* z = Zombie({0, 70, 0});
  Collider* zc = z->GetComponent<Collider>();
  ASSERT_EQ(HitTimes(z, 0.1).size(), 1u);
  EXPECT_EQ(bite->hitEnemies.size(), 1u);
  EXPECT_EQ(bite->hitEnemies[0].get(), zc);
  // Whatever the target field holds meanwhile, the guard forgets the bitten one.
  ZombieObject* other = Zombie({3000, 3000, 0});
  bite->closestEnemy = other->GetComponent<Collider>();
  engine_.Advance(0.1);
  EXPECT_TRUE(bite->hitEnemies.empty());
}

// The bear's quick maul must find its zombie unguarded: the sixth maul follows the
// fifth at once instead of never.
TEST_F(ContactTargetingTest, TheBearsQuickMaulStrikesTheSameZombieAgain) {
  CharacterObject* c = Join(kBear, {0, 0, 0});
  ZombieObject* z = Zombie({0, 80, 0});
  const std::vector<double> hits = HitTimes(z, 1.0 + 5 * 1.4 + 1.0);
  ASSERT_GE(hits.size(), 6u);
  for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 1.4, 0.06) << "maul " << i;
  EXPECT_LT(hits[5] - hits[4], 0.2) << "the fifth maul's perk: the next follows at once";
  (void)c;
}

}  // namespace
}  // namespace horde
