// Each ranged pattern fires its count by weapon level, the ice shards their fixed
// fans in firing order, the quills a spread walk from a random start, and the spikes
// and eggs their layouts around the target.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "tests/weapons/RangedScene.h"
#include "weapons/RangedPatterns.h"

namespace horde {
namespace {

using RangedPatternTest = RangedScene;

constexpr int kPorcupine = 15, kArmadillo = 19, kPenguin = 21, kRabbit = 2;

float Degrees(Vec2 v) {
  float d = std::atan2(v.y, v.x) * kRad2Deg;
  return d < 0 ? d + 360 : d;
}

float AngleBetween(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

// A wrong count per level changes every weapon's strength as it grows.
TEST_F(RangedPatternTest, CountsGrowWithTheWeaponLevel) {
  struct Case {
    int level;
    int acornShells, acornSpread, feathers, quills, spikes, eggs, shards;
  };
  const Case cases[] = {
      {1, 5, 167, 5, 6, 2, 1, 4},
      {5, 7, 175, 9, 10, 10, 9, 6},
      {10, 9, 185, 14, 15, 20, 19, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    EXPECT_EQ(RangedPatterns::AcornShells(k.level), k.acornShells);
    EXPECT_EQ(RangedPatterns::AcornSpread(k.level), k.acornSpread);
    EXPECT_EQ(RangedPatterns::Feathers(k.level), k.feathers);
    EXPECT_EQ(RangedPatterns::Quills(k.level), k.quills);
    EXPECT_EQ(RangedPatterns::SpikePlacements(k.level), k.spikes);
    EXPECT_EQ(RangedPatterns::Eggs(k.level), k.eggs);
    EXPECT_EQ(static_cast<int>(RangedPatterns::IceShardDirections(k.level).size()), k.shards);
  }
  const int acorns[] = {5, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5};  // levels 0 to 11
  for (int level = 0; level < 12; ++level) EXPECT_EQ(RangedPatterns::GetAcornsAccordingToLevel(level), acorns[level]);
}

// The shards leave the character in their fan's order, all in one step, the
// seven-shard fan with its uneven fifth direction.
TEST_F(RangedPatternTest, IceShardsFireTheirFanInOrder) {
  struct Case {
    int level;
    std::vector<float> directions;
  };
  const Case cases[] = {
      {1, {45, 135, 225, 315}},
      {5, {0, 60, 120, 180, 240, 300}},
      {7, {0, 154.286f, 308.571f, 102.857f, 258.143f, 51.429f, 205.714f}},
      {10, {0, 135, 270, 45, 180, 315, 90, 225}},
  };
  float x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    x += 3000;
    CharacterObject* c = Join(kPenguin, {x, 0, 0});
    Arm(c, WeaponRanged::kIceShards, k.level);
    engine_.Advance(1.1);
    ZombieObject* z = Zombie({x + 120, 0, 0});
    while (ActiveEffects(EffectId::kIceShard) == 0 && engine_.gameTime() < 10) engine_.Frame(kTestFrame);
    const std::vector<Projectile*> shards = ActiveProjectiles(EffectId::kIceShard);
    ASSERT_EQ(shards.size(), k.directions.size());
    for (size_t i = 0; i < shards.size(); ++i) {
      EXPECT_NEAR(AngleBetween(Degrees(shards[i]->targetPosition - shards[i]->startPosition), k.directions[i]), 0, 0.01)
          << "shard " << i;
      EXPECT_NEAR(shards[i]->startPosition.x, x, 0.01);
    }
    engine_.Advance(1);
    Loadout(c).StopAllWeaponsAttacks();
    z->object().SetActive(false);
  }
}

// The quills walk round from a random start, 50 to 75 degrees a step with up to 10
// degrees of jitter each, one quill per weapon level plus five.
TEST_F(RangedPatternTest, QuillsSpreadFromARandomStart) {
  const int levels[] = {1, 10};
  float x = 0;
  for (int level : levels) {
    SCOPED_TRACE(level);
    x += 3000;
    CharacterObject* c = Join(kPorcupine, {x, 0, 0});
    WeaponRanged* w = Arm(c, WeaponRanged::kQuillShots, level);
    engine_.Advance(1.1);
    // The widest circle: every quill of the burst is still in flight at its end.
    c->myCharStats->Range = 100;
    w->UpdateWeaponRange();
    ZombieObject* z = Zombie({x + 120, 0, 0});
    // Once the attack has begun the zombie leaves, so no quill ends early and is
    // handed out again within the burst.
    while (!w->isAttacking && engine_.gameTime() < 10) engine_.Frame(kTestFrame);
    z->object().SetActive(false);
    std::vector<Projectile*> seen;
    for (Projectile* p : ActiveProjectiles(EffectId::kQuill)) seen.push_back(p);
    for (int f = 0; f < 40; ++f) {
      engine_.Frame(kTestFrame);
      for (Projectile* p : ActiveProjectiles(EffectId::kQuill))
        if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    }
    ASSERT_EQ(static_cast<int>(seen.size()), RangedPatterns::Quills(level));
    for (size_t i = 1; i < seen.size(); ++i) {
      const float step = std::fmod(Degrees(seen[i]->targetPosition - seen[i]->startPosition) -
                                       Degrees(seen[i - 1]->targetPosition - seen[i - 1]->startPosition) + 720.0f,
                                   360.0f);
      EXPECT_GE(step, 50 - 20 - 0.01f) << "quill " << i;
      EXPECT_LE(step, 75 + 20 + 0.01f) << "quill " << i;
    }
    engine_.Advance(1);
    Loadout(c).StopAllWeaponsAttacks();
    z->object().SetActive(false);
  }
}

// Spikes: the first 25 below the target, the others 60 apart within 250 of it.
TEST_F(RangedPatternTest, SpikesEruptAroundTheTarget) {
  const int levels[] = {1, 5, 10};
  float x = 0;
  for (int level : levels) {
    SCOPED_TRACE(level);
    x += 3000;
    CharacterObject* c = Join(kArmadillo, {x, 0, 0});
    Arm(c, WeaponRanged::kSpikeEruption, level);
    engine_.Advance(1.1);
    const Vec3 target{x + 100, 0, 0};
    ZombieObject* z = Zombie(target);
    while (ActiveEffects(EffectId::kSpike) == 0 && engine_.gameTime() < 10) engine_.Frame(kTestFrame);
    const std::vector<Projectile*> spikes = ActiveProjectiles(EffectId::kSpike);
    ASSERT_GE(spikes.size(), 2u);
    EXPECT_LE(static_cast<int>(spikes.size()), RangedPatterns::SpikePlacements(level));
    if (level == 1) {
      EXPECT_EQ(spikes.size(), 2u);
    }
    const Vec3 first = spikes[0]->object().position();
    EXPECT_NEAR(first.x, target.x, 0.01);
    EXPECT_NEAR(first.y, target.y - 25, 0.01);
    for (size_t i = 0; i < spikes.size(); ++i) {
      const Vec2 p = spikes[i]->object().position().xy();
      EXPECT_LE(Vec2::Distance(p, first.xy()), 250.01f);
      for (size_t j = 0; j < i; ++j) EXPECT_GE(Vec2::Distance(p, spikes[j]->object().position().xy()), 59.99f);
    }
    engine_.Advance(2);
    Loadout(c).StopAllWeaponsAttacks();
    z->object().SetActive(false);
  }
}

// Eggs: one a frame, the first aimed 20 below the target, the rest at least 15
// apart on each axis, 2 L - 1 of them; where no such point is found an egg lands
// within 1 of the first.
TEST_F(RangedPatternTest, EggsLandApartAroundTheTarget) {
  const int levels[] = {1, 5, 10};
  float x = 0;
  for (int level : levels) {
    SCOPED_TRACE(level);
    x += 3000;
    CharacterObject* c = Join(kRabbit, {x, 0, 0});
    WeaponRanged* w = Arm(c, WeaponRanged::kEggBarrage, level);
    engine_.Advance(1.1);
    const Vec3 target{x + 150, 0, 0};
    ZombieObject* z = Zombie(target);
    while (!w->isAttacking && engine_.gameTime() < 10) engine_.Frame(kTestFrame);
    z->object().SetActive(false);
    std::vector<Projectile*> seen;
    std::vector<double> thrownAt;
    for (Projectile* p : ActiveProjectiles(EffectId::kEgg)) {
      seen.push_back(p);
      thrownAt.push_back(engine_.gameTime());
    }
    for (int f = 0; f < 40; ++f) {
      engine_.Frame(kTestFrame);
      for (Projectile* p : ActiveProjectiles(EffectId::kEgg))
        if (std::find(seen.begin(), seen.end(), p) == seen.end()) {
          seen.push_back(p);
          thrownAt.push_back(engine_.gameTime());
        }
    }
    ASSERT_EQ(static_cast<int>(seen.size()), RangedPatterns::Eggs(level));
    EXPECT_NEAR(seen[0]->targetPosition.x, target.x, 0.01);
    EXPECT_NEAR(seen[0]->targetPosition.y, target.y - 20, 0.01);
    for (size_t i = 1; i < seen.size(); ++i) {
      EXPECT_NEAR(thrownAt[i] - thrownAt[i - 1], kTestFrame, 1e-6) << "one egg a frame";
      const Vec2 fromFirst = seen[i]->targetPosition - seen[0]->targetPosition;
      if (std::fabs(fromFirst.x) <= 1 && std::fabs(fromFirst.y) <= 1) continue;
      EXPECT_LE(fromFirst.Length(), 160.01f);
      for (size_t j = 0; j < i; ++j) {
        const Vec2 d = seen[i]->targetPosition - seen[j]->targetPosition;
        EXPECT_TRUE(std::fabs(d.x) >= 15 && std::fabs(d.y) >= 15) << "eggs " << j << " and " << i;
      }
    }
    engine_.Advance(2);
    Loadout(c).StopAllWeaponsAttacks();
    z->object().SetActive(false);
  }
}

}  // namespace
}  // namespace horde
