// Edges of the run director and the zombies across lives and runs: each case below
// failed before its fix. The scene is "gameplay" with its real zombie templates;
// players are joined and given their animals the way a run sets them up.
#include <gtest/gtest.h>

#include <vector>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "scenes/GameplayScene.h"
#include "tests/support/JoinPlayers.h"
#include "tests/support/GameplayTest.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {
namespace {

constexpr int32_t kSheep = 0, kZombie = 100;
constexpr double kFrame = 1.0 / 60.0;

class RunEdgeTest : public GameplayTest {
 protected:
  RunEdgeTest() : GameplayTest({.seed = 5, .map = 1, .noHitValues = true}) {}
  // Joined players who picked these animals, their characters made as a run does it.
  std::vector<CharacterObject*> Join(std::initializer_list<int32_t> charIds) {
    return JoinPlayers(engine_, *gm_, *map_, charIds);
  }
  std::vector<ZombieObject*> ActiveZombies(int32_t kind) const {
    std::vector<ZombieObject*> out;
    for (const Handle<Object>& h : map_->zombiePool)
      if (h && h->activeSelf())
        if (auto* z = h->GetComponent<ZombieObject>(); z && z->myCharacterID == kind) out.push_back(z);
    return out;
  }
};

// A run starts by placing its zombies and only then resets the team level, so the
// starting zombies of a run after one that ended at the boss stage must not put on
// the last run's metal armour.
TEST_F(RunEdgeTest, StartingZombiesOfANewRunWearNoArmourOfTheLastRun) {
  Join({kSheep});
  map_->currentLevel = 30;  // where the last run ended
  map_->GenerateStartingZombies(1);
  map_->ResetGameStats();
  map_->RefreshXP();
  engine_.Advance(kFrame);
  const std::vector<ZombieObject*> zombies = ActiveZombies(kZombie);
  ASSERT_EQ(zombies.size(), 5u);
  for (ZombieObject* z : zombies) {
    EXPECT_FALSE(z->hasMetalProtection);
    EXPECT_FALSE(z->hasWoodProtection);
    EXPECT_NEAR(z->myCharStats->Health, z->myCharStats->HealthInitial * 0.75f, 1e-3f);
    EXPECT_NE(z->spriteRenderersOfCharacter[0]->sprite, "zombie_torso_metal");
  }
}

// A handed-out zombie chases the living player nearest to where it enters play,
// not the one nearest to the parking place it was taken from.
TEST_F(RunEdgeTest, HandedOutZombieChasesThePlayerNearestToItsEntry) {
  const std::vector<CharacterObject*> players = Join({kSheep, kSheep});
  Object& first = players[0]->object();
  Object& second = players[1]->object();
  first.SetPosition({1500, 0, 0});  // zombies enter around the first player
  second.SetPosition({-1500, 0, 0});
  map_->GenerateStartingZombies(1);
  const std::vector<ZombieObject*> zombies = ActiveZombies(kZombie);
  ASSERT_EQ(zombies.size(), 5u);
  int chasingFirst = 0;
  for (ZombieObject* z : zombies) {
    const Vec3 p = z->object().position();
    const bool firstNearer = (first.position() - p).xy().SqrLength() <= (second.position() - p).xy().SqrLength();
    EXPECT_EQ(z->playerTarget.get(), firstNearer ? &first : &second);
    chasingFirst += z->playerTarget.get() == &first ? 1 : 0;
  }
  EXPECT_GT(chasingFirst, 0);
}

// A zombie killed far from its target stays dead until its return 5.2 s later: the
// off-screen check must not bring the body back to life in the meantime.
TEST_F(RunEdgeTest, OffScreenCheckLeavesADeadZombieToItsReturn) {
  CharacterObject* who = Join({kSheep})[0];
  map_->GenerateStartingZombies(1);
  ZombieObject* z = ActiveZombies(kZombie)[0];
  z->object().SetPosition({1700, 0, 0});
  engine_.Advance(0.2);
  ItemRef weapon = MakeItem(112);
  weapon->WeaponDamage = 1e6f;
  weapon->Knockback = 0;
  CharacterStats stats(kSheep, [](int lo, int) { return lo; });
  stats.Knockback = 0;
  z->GetHit(stats, *weapon, nullptr, who);
  ASSERT_FALSE(z->IsAlive());
  ASSERT_GT(Vec3::Distance(z->object().position(), who->object().position()), ZombieObject::kStrayDistance);
  for (int i = 0; i < 50; ++i) {
    engine_.Advance(0.1);
    ASSERT_FALSE(z->IsAlive()) << "back at " << (i + 1) * 0.1 << " s";
  }
  engine_.Advance(0.3);
  EXPECT_TRUE(z->IsAlive());
}

// A freeze or a confusion begun before a reset (the return after death, a
// relocation) must not end the one of the next life early.
TEST_F(RunEdgeTest, StatusBeforeAResetDoesNotCutTheNextOneShort) {
  CharacterObject* who = Join({kSheep})[0];
  map_->GenerateStartingZombies(1);
  ZombieObject* z = ActiveZombies(kZombie)[0];
  engine_.Advance(0.2);
  auto attacker = [](int32_t charId) {
    CharacterStats s(charId, [](int lo, int) { return lo; });
    s.Luck = 300;  // the status always takes hold
    s.CriticalChance = 150;
    s.CriticalDamage = s.Knockback = 0;
    return s;
  };
  const CharacterStats sheep = attacker(kSheep), duck = attacker(3);
  ItemRef ice = MakeItem(136);  // ice shards level 4: 9 s at this critical chance
  ice->WeaponLevel = 4;
  ItemRef quack = MakeItem(103);  // the duck's quack: 5 s
  for (Item* w : {ice.get(), quack.get()}) {
    w->WeaponDamage = 1;
    w->Knockback = w->CriticalDamage = 0;
  }
  auto keepNear = [&] { z->object().SetPosition(who->object().position() + Vec3{300, 0, 0}); };

  // A freeze across the return after death.
  z->myCharStats->Health = 1000;
  z->GetHit(sheep, *ice, nullptr, who);
  ASSERT_TRUE(z->isFrozen);
  engine_.Advance(0.5);
  z->myCharStats->Health = 1;
  z->GetHitByExplosionGeneric();
  engine_.Advance(5.3);  // back in play, 5.8 s into the first freeze
  ASSERT_TRUE(z->IsAlive());
  ASSERT_FALSE(z->isFrozen);
  keepNear();
  z->GetHit(sheep, *ice, nullptr, who);
  ASSERT_TRUE(z->isFrozen);
  engine_.Advance(4.0);  // the first freeze is over
  EXPECT_TRUE(z->isFrozen) << "the second freeze runs its 9 s";
  engine_.Advance(5.5);
  EXPECT_FALSE(z->isFrozen);

  // A confusion across a relocation.
  keepNear();
  z->GetHit(duck, *quack, nullptr, who);
  ASSERT_TRUE(z->isConfused);
  engine_.Advance(1.0);
  z->RelocateZombie();
  ASSERT_FALSE(z->isConfused);
  keepNear();
  z->GetHit(duck, *quack, nullptr, who);
  engine_.Advance(4.5);  // the first confusion is over
  EXPECT_TRUE(z->isConfused) << "the second confusion runs its 5 s";
  engine_.Advance(1.0);
  EXPECT_FALSE(z->isConfused);
}

}  // namespace
}  // namespace horde
