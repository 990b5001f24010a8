// Projectile flights end where they should: a target at the launch point or a
// projectile without speed ends at once instead of dividing by zero, a straight
// shot stops on the range circle, a spear spends its pierces, and a missile whose
// weapon or character is gone skips its hit and goes back to the pool.
#include <cmath>

#include "tests/weapons/RangedScene.h"
#include "weapons/ArtilleryScript.h"

namespace horde {
namespace {

using ProjectileFlightTest = RangedScene;

constexpr int kRabbit = 2, kDeer = 18;

enum class Launch { kShoot, kPierce, kFeather, kEgg, kBoomerang };

// A flight that divides by a zero speed or length would fly on to infinity or
// never end; each ends at once, where it stands, within its short fade.
TEST_F(ProjectileFlightTest, ANullFlightEndsAtOnce) {
  struct Case {
    const char* name;
    int effect;
    int32_t kind;
    Launch launch;
    bool noSpeed;  // else the target is the launch point
  };
  const Case cases[] = {
      {"carrot at its own point", EffectId::kCarrot, Projectile::kCarrot, Launch::kShoot, false},
      {"carrot without speed", EffectId::kCarrot, Projectile::kCarrot, Launch::kShoot, true},
      {"spear without speed", EffectId::kSpear, Projectile::kSpear, Launch::kPierce, true},
      {"feather at its own point", EffectId::kFeather, Projectile::kFeather, Launch::kFeather, false},
      {"feather without speed", EffectId::kFeather, Projectile::kFeather, Launch::kFeather, true},
      {"egg at its own point", EffectId::kEgg, Projectile::kEgg, Launch::kEgg, false},
      {"egg without speed", EffectId::kEgg, Projectile::kEgg, Launch::kEgg, true},
      {"boomerang without speed", EffectId::kBoomerang, Projectile::kBoomerang, Launch::kBoomerang, true},
  };
  CharacterObject* thrower = Join(kRabbit, {0, -2000, 0});
  float x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    x += 500;
    Object* o = map_->ReturnOrCreateEffect(k.effect);
    ASSERT_NE(o, nullptr);
    const Vec3 at{x, 1000, 0};
    o->SetPosition(at);
    o->SetActive(true);
    auto* p = o->GetComponent<Projectile>();
    ASSERT_NE(p, nullptr);
    p->projectileWeaponType = k.kind;
    p->characterObjectAttacking = thrower;
    p->SetProjectileWeaponStats();
    if (k.noSpeed) p->projectileSpeed = 0;
    const Vec2 target = k.noSpeed ? Vec2{x + 300, 1200} : at.xy();
    switch (k.launch) {
      case Launch::kShoot: p->Shoot(target, 500); break;
      case Launch::kPierce: p->ShootWithPierce(target, 500); break;
      case Launch::kFeather: p->ShootFeather(target, 500); break;
      case Launch::kEgg: p->ThrowEggAt(target); break;
      case Launch::kBoomerang: p->ShootBoomerang(target); break;
    }
    for (int f = 0; f < 9 && o->activeSelf(); ++f) {
      engine_.Frame(kTestFrame);
      const Vec3 now = o->position();
      EXPECT_TRUE(std::isfinite(now.x) && std::isfinite(now.y));
      if (k.launch != Launch::kBoomerang) {
        EXPECT_NEAR(Vec2::Distance(now.xy(), at.xy()), 0, 0.01);
      }
    }
    EXPECT_FALSE(o->activeSelf()) << "ended within its fade";
  }
}

// A carrot aimed beyond the circle lands on it along the same line; a spear at
// level 3 hits six zombies and starts fading at the sixth.
TEST_F(ProjectileFlightTest, StraightShotsStopOnTheCircleAndSpearsSpendTheirPierces) {
  Object* o = map_->ReturnOrCreateEffect(EffectId::kCarrot);
  o->SetPosition({0, 3000, 0});
  o->SetActive(true);
  auto* carrot = o->GetComponent<Projectile>();
  carrot->projectileWeaponType = Projectile::kCarrot;
  carrot->SetProjectileWeaponStats();
  carrot->Shoot({300, 3400}, 250);
  EXPECT_NEAR(carrot->targetPosition.x, 150, 0.01);
  EXPECT_NEAR(carrot->targetPosition.y, 3200, 0.01);
  EXPECT_FLOAT_EQ(carrot->projectileSpeed, 550);

  CharacterObject* c = Join(kRabbit, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kThrowSpear, 3);
  engine_.Advance(1.1);
  std::vector<ZombieObject*> line;
  for (int i = 0; i < 8; ++i) line.push_back(Zombie({1000.0f + 60 * i, 2000, 0}));
  Object* s = map_->ReturnOrCreateEffect(EffectId::kSpear);
  s->SetPosition({900, 2000, 0});
  s->SetActive(true);
  auto* spear = s->GetComponent<Projectile>();
  spear->thisWeaponRanged = w;
  spear->projectileWeaponType = Projectile::kSpear;
  spear->weaponLevel = 3;
  spear->SetProjectileWeaponStats();
  EXPECT_EQ(spear->spearNumberOfPierces, 6);
  spear->ShootWithPierce({2000, 2000}, 250);
  const auto hits = HitTimes(line, 1.5);
  int struck = 0;
  for (const auto& h : hits) struck += h.empty() ? 0 : 1;
  // The sixth hit starts the 0.1 s fade, during which the spear may strike one more.
  EXPECT_GE(struck, 6);
  EXPECT_LE(struck, 7);
  EXPECT_FALSE(s->activeSelf());
}

// A weapon removed while its missiles fly leaves them harmless: the hit is skipped
// and the missile goes back to the pool; a shell lands without its blast.
TEST_F(ProjectileFlightTest, MissilesOfARemovedWeaponSkipTheirHits) {
  CharacterObject* c = Join(kRabbit, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kThrowCarrots);
  engine_.Advance(1.1);
  ZombieObject* z = Zombie({3000, 0, 0});
  const float health = z->myCharStats->Health;

  // A laser flies on through what it hits; without its weapon it ends at the first.
  Object* o = map_->ReturnOrCreateEffect(EffectId::kLaserShot);
  o->SetPosition({2800, 0, 0});
  o->SetActive(true);
  auto* laser = o->GetComponent<Projectile>();
  laser->thisWeaponRanged = w;
  laser->projectileWeaponType = Projectile::kLaser;
  laser->SetProjectileWeaponStats();
  laser->ShootWithPierce({3100, 0}, 1000);

  Object* shell = map_->ReturnOrCreateEffect(EffectId::kFallingAcornShell);
  shell->SetPosition({3000, 600, 0});
  shell->SetActive(true);
  auto* acorn = shell->GetComponent<ArtilleryScript>();
  ASSERT_NE(acorn, nullptr);
  acorn->thisWeaponRanged = w;
  acorn->projectileSpeed = 550;
  Object* shadow = map_->ReturnOrCreateEffect(EffectId::kAcornShellShadow);
  shadow->SetActive(true);
  acorn->shadow_of_projectile = shadow;
  acorn->RainingShell({3000, 0});

  Loadout(c).RemoveWeaponAt(0);
  bool blasted = false;
  for (int f = 0; f < 120; ++f) {
    engine_.Frame(kTestFrame);
    blasted = blasted || ActiveEffects(EffectId::kAcornShellBlast) > 0;
    if (f == 18) {
      EXPECT_FALSE(o->activeSelf()) << "back in the pool at the zombie it reached";
    }
  }
  EXPECT_FLOAT_EQ(z->myCharStats->Health, health);
  EXPECT_FALSE(blasted);
  EXPECT_FALSE(shell->activeSelf());
  EXPECT_FALSE(shadow->activeSelf());
}

// An antler whose deer is gone (the run ended) switches itself off instead of
// hanging in the air until the pool is cleared.
TEST_F(ProjectileFlightTest, AnAntlerWithoutItsCharacterSwitchesOff) {
  CharacterObject* c = Join(kDeer, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kMagicAntlers);
  engine_.Advance(1.1);
  Object* o = map_->ReturnOrCreateEffect(EffectId::kMagicAntlers);
  o->SetPosition({0, 0, 0});
  o->SetActive(true);
  auto* antler = o->GetComponent<Projectile>();
  antler->thisWeaponRanged = w;
  antler->characterObjectAttacking = c;
  antler->projectileWeaponType = Projectile::kAntler;
  antler->projectileLife = 6;
  antler->SetProjectileWeaponStats();
  antler->StartMagicAntlerMoving({200, 0, 0});
  engine_.Advance(0.5);
  ASSERT_TRUE(o->activeSelf()) << "orbiting";
  engine_.Destroy(c->object().parent());
  engine_.Advance(0.1);
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace horde
