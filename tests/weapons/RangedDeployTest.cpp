// Self-deployed and chained attacks keep to their bounds: a hand deploy is refused
// while the weapons deploy themselves and while its own cooldown runs, the loop's
// deploys neither reopen that gate nor end a hand deploy's busy time, a hit guard
// ends by its own time on a weapon switched off, the turtle's re-throws end, and a
// burst at a zombie that died keeps to where it fell.
#include <vector>

#include "tests/weapons/RangedScene.h"
#include "world/PickupLinks.h"

namespace horde {
namespace {

using RangedDeployTest = RangedScene;

constexpr int kSheep = 0, kRabbit = 2, kEagle = 6, kTurtle = 9, kPelican = 17;

// One gate, opened only by the deploy a press started.
TEST_F(RangedDeployTest, TheHandDeployGateOpensOnlyAfterItsOwnCooldown) {
  CharacterObject* c = Join(kSheep, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kRepulse);
  const float cooldown = c->GetTotalCooldown(*Loadout(c).weapons[0]);
  ASSERT_FLOAT_EQ(cooldown, 3);
  engine_.Advance(1.1);  // the loop deployed at 1 s: busy until 4 s
  ASSERT_TRUE(w->isAttacking);
  ASSERT_EQ(w->hasToBePlaced, 0);

  gm_->autoDeployAllAbilities = 1;
  c->PressedActioA();
  EXPECT_FLOAT_EQ(w->weaponCooldownValueForAction, 0) << "refused: the weapons deploy themselves";

  gm_->autoDeployAllAbilities = 0;
  c->PressedActioA();  // at 1.1 s: deploys beside the loop's, busy until 4.1 s
  EXPECT_FLOAT_EQ(w->weaponCooldownValueForAction, cooldown);
  EXPECT_EQ(ActiveEffects(EffectId::kRepulseWave), 2);

  engine_.Advance(2.95);  // 4.05 s: the loop's deploy has ended
  EXPECT_TRUE(w->isAttacking) << "the hand deploy is still under way";
  EXPECT_FLOAT_EQ(w->weaponCooldownValueForAction, cooldown) << "the loop's end does not open the gate";
  c->PressedActioA();
  engine_.Frame(kTestFrame);
  EXPECT_EQ(ActiveEffects(EffectId::kRepulseWave), 0) << "refused within its cooldown";

  engine_.Advance(0.15);  // 4.2 s: the hand deploy has ended
  EXPECT_FALSE(w->isAttacking);
  EXPECT_FLOAT_EQ(w->weaponCooldownValueForAction, 0);
  c->PressedActioA();
  EXPECT_FLOAT_EQ(w->weaponCooldownValueForAction, cooldown) << "open again";
  EXPECT_EQ(ActiveEffects(EffectId::kRepulseWave), 1);
}

// A guard entry holds its zombie for 0.1 s of game time, whether or not the weapon
// runs meanwhile, and a second hit does not stretch a guard that runs.
TEST_F(RangedDeployTest, AHitGuardEndsByItsOwnTimeOnASwitchedOffWeapon) {
  CharacterObject* c = Join(kRabbit, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kThrowCarrots);
  engine_.Advance(1.1);
  ZombieObject* z = Zombie({3000, 0, 0});
  Collider* zc = ColliderOf(z);
  w->RemoveFromHitList(zc, WeaponRanged::kHitGuard);
  engine_.Advance(0.05);
  w->RemoveFromHitList(zc, WeaponRanged::kHitGuard);
  EXPECT_TRUE(w->InHitGuard(zc));
  w->object().SetActive(false);
  engine_.Advance(0.06);
  EXPECT_FALSE(w->InHitGuard(zc)) << "ended 0.1 s after the first hit";
  w->object().SetActive(true);
  EXPECT_FALSE(w->InHitGuard(zc));
}

// With Luck 200 or more every re-throw roll succeeds; one attack still ends after
// its bounded chain of shells.
TEST_F(RangedDeployTest, TheTurtlesRethrowChainIsBounded) {
  CharacterObject* c = Join(kTurtle, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kShellThrow);
  c->myCharStats->Luck = 1000;
  engine_.Advance(1.1);
  Zombie({150, 0, 0});
  while (!w->isAttacking && engine_.gameTime() < 10) engine_.Frame(kTestFrame);
  const double started = engine_.gameTime();
  engine_.Advance(0.1 * (WeaponRanged::kMaxShellRethrows + 2));
  EXPECT_EQ(ActiveEffects(EffectId::kShell), 1 + WeaponRanged::kMaxShellRethrows);
  // Nothing more until the next attack, a cooldown after the first re-throw.
  const double next = started + 0.1 + c->GetTotalCooldown(*w->thisWeapon);
  engine_.Advance(next - engine_.gameTime() - 0.05);
  EXPECT_EQ(ActiveEffects(EffectId::kShell), 1 + WeaponRanged::kMaxShellRethrows);
}

// A feather rain whose zombie dies mid-burst (and is moved off to return elsewhere)
// keeps landing where the zombie fell instead of chasing it across the map.
TEST_F(RangedDeployTest, ABurstKeepsTheLastLivingPositionOfItsTarget) {
  CharacterObject* c = Join(kEagle, {0, 0, 0});
  WeaponRanged* w = Arm(c, WeaponRanged::kFeatherRain, 10);
  engine_.Advance(1.1);
  const Vec3 fell{150, 0, 0};
  ZombieObject* z = Zombie(fell);
  while (ActiveEffects(EffectId::kFeatherLandingMark) == 0 && engine_.gameTime() < 10) engine_.Frame(kTestFrame);
  ASSERT_TRUE(w->isAttacking);
  z->myCharStats->Health = 0;
  z->object().SetPosition({3500, 3500, 0});
  int marks = 0;
  for (int f = 0; f < 90; ++f) {
    engine_.Frame(kTestFrame);
    for (const Handle<Object>& h :
         map_->effectManager->effectConfigs[EffectId::kFeatherLandingMark].effectList)
      if (h && h->activeSelf()) {
        ++marks;
        EXPECT_LE(Vec2::Distance(h->position().xy(), fell.xy()), 150 * 1.415f + 10 + 0.01f);
      }
  }
  EXPECT_GT(marks, 0);
}

// The pelican's fish collects essence for the pelican; anyone else's fish does not.
TEST_F(RangedDeployTest, OnlyThePelicansFishIsACollector) {
  struct Case {
    int animal;
    const char* tag;
    bool collects;
  };
  const Case cases[] = {{kPelican, "fishcol", true}, {kRabbit, "Untagged", false}};
  float x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.animal);
    x += 3000;
    CharacterObject* c = Join(k.animal, {x, 0, 0});
    Arm(c, WeaponRanged::kFishToss);
    engine_.Advance(1.1);
    ZombieObject* z = Zombie({x + 150, 0, 0});
    // An orb on the fish's way, beyond the thrower's own magnet.
    Object* orb = map_->ReturnOrCreateEffect(EffectId::kEssenceOrb);
    orb->SetPosition({x + 70, 0, 0});
    orb->SetActive(true);
    Projectile* fish = nullptr;
    for (int f = 0; f < 60 && !fish; ++f) {
      engine_.Frame(kTestFrame);
      for (Projectile* p : ActiveProjectiles(EffectId::kFish))
        if (p->characterObjectAttacking == c) fish = p;
    }
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->object().tag(), k.tag);
    EXPECT_EQ(PickupLinks::AttackerOf(fish->object()), c) << "the tag alone decides whether it collects";
    engine_.Advance(1.5);
    EXPECT_EQ(c->GetEssenceCollected() > 0, k.collects);
    orb->SetActive(false);
    Loadout(c).StopAllWeaponsAttacks();
    z->object().SetActive(false);
  }
}

}  // namespace
}  // namespace horde
