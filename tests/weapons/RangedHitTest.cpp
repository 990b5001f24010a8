// Every ranged weapon that fires at zombies hurts one standing in its circle through
// its own relay, crediting its character (the carrot explosive one at its feet), and
// the repulse wave pushes without hurting.
#include "tests/weapons/RangedScene.h"

namespace horde {
namespace {

using RangedHitTest = RangedScene;

constexpr int kRabbit = 2, kDuck = 3, kEagle = 6, kTurtle = 9, kSnake = 10, kPorcupine = 15, kPelican = 17,
              kDeer = 18, kArmadillo = 19, kPenguin = 21;

TEST_F(RangedHitTest, EachWeaponHurtsAZombieInItsCircle) {
  struct Case {
    int weaponId;
    int animal;
    int level = 1;
    Vec3 zombie{110, 25, 0};  // from the character
  };
  const Case cases[] = {
      {WeaponRanged::kThrowCarrots, kRabbit}, {WeaponRanged::kQuack, kDuck},
      {WeaponRanged::kSlingshot, kRabbit},    {WeaponRanged::kLaserDrone, kRabbit},
      {WeaponRanged::kFeatherRain, kEagle, 10},   {WeaponRanged::kAcornArtillery, kRabbit},
      {WeaponRanged::kShellThrow, kTurtle},   {WeaponRanged::kVenomSpit, kSnake},
      {WeaponRanged::kQuillShots, kPorcupine}, {WeaponRanged::kFishToss, kPelican},
      {WeaponRanged::kMagicAntlers, kDeer},   {WeaponRanged::kSpikeEruption, kArmadillo},
      {WeaponRanged::kBananaToss, kRabbit},   {WeaponRanged::kEggBarrage, kRabbit},
      {WeaponRanged::kThrowSpear, kRabbit},   {WeaponRanged::kBoomerang, kRabbit},
      {WeaponRanged::kIceShards, kPenguin, 1, {90, 90, 0}},
      // Laid at the character's feet; its blast 3 s later reaches 90 around it.
      {WeaponRanged::kCarrotExplosive, kRabbit, 1, {40, 10, 0}},
  };
  float x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.weaponId);
    x += 4000;
    CharacterObject* c = Join(k.animal, {x, 0, 0});
    Arm(c, k.weaponId, k.level);
    // Well inside even the smallest circle; the shards' fan does not aim.
    ZombieObject* z = Zombie(Vec3{x, 0, 0} + k.zombie);
    const std::vector<double> hits = HitTimes(z, 1.0 + 8.0);
    EXPECT_FALSE(hits.empty());
    EXPECT_GT(c->GetTotalDmgDone(), 0);
    Loadout(c).StopAllWeaponsAttacks();
    z->object().SetActive(false);
    engine_.Advance(1.0);
  }
}

TEST_F(RangedHitTest, TheRepulseWavePushesWithoutHurting) {
  CharacterObject* c = Join(kRabbit, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kRepulse);
  Loadout(c).weapons[0]->Knockback = 25;
  ZombieObject* z = Zombie({60, 0, 0});
  const float health = z->myCharStats->Health;
  const std::vector<double> hits = HitTimes(z, 1.6);
  EXPECT_TRUE(hits.empty());
  EXPECT_FLOAT_EQ(z->myCharStats->Health, health);
  EXPECT_FALSE(w->hitEnemies.empty()) << "the wave reached it";
  EXPECT_GT(z->object().position().x, 60 + 1) << "pushed away from the character";
}

// The quack's ring grows to the range radius over 0.1 s, hits what it reaches once,
// and is gone again 0.25 s after the quack began, one quack per effective cooldown.
TEST_F(RangedHitTest, TheQuackRingHitsOncePerQuack) {
  CharacterObject* c = Join(kDuck, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kQuack);
  ZombieObject* z = Zombie({0, 150, 0});
  auto* circle = w->GetComponent<CircleCollider>();
  const float period = c->GetTotalCooldown(*Loadout(c).weapons[0]);
  std::vector<double> hits;
  float last = z->myCharStats->Health;
  for (int f = 0; f < static_cast<int>((1.0 + 4 * period) / kTestFrame); ++f) {
    engine_.Frame(kTestFrame);
    if (z->myCharStats->Health < last) hits.push_back(engine_.gameTime());
    last = z->myCharStats->Health;
    if (!w->isAttacking && w->HasStarted()) {
      EXPECT_FLOAT_EQ(circle->radius(), 0) << "at " << engine_.gameTime();
    }
  }
  ASSERT_GE(hits.size(), 3u);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], period, 0.06) << "quack " << i;
}

}  // namespace
}  // namespace horde
