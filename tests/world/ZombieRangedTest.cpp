// The zombies' ranged attacks and hazards in the scene "gameplay": the armed kinds'
// loops, the shots' damage, the spitter's glob and its puddle, the fat kinds'
// burst, the bomber's grenade and the brute's helpers. Zombies are handed out the
// way the run director does it; players are joined with their animals unarmed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/CharacterStats.h"
#include "core/EffectId.h"
#include "core/ItemCatalogue.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/ZombieTemplates.h"
#include "tests/support/GameplayTest.h"
#include "weapons/WeaponManager.h"
#include "weapons/PlaceableObject.h"
#include "world/GrenadeBomber.h"
#include "world/SpitScript.h"
#include "world/ZombieAttackKinds.h"
#include "world/ZombieObject.h"
#include "world/ZombieProjectile.h"

namespace horde {
namespace {

constexpr int kSheep = 0;
constexpr int kFat = 101, kEliteFat = 105, kBrute = 108, kCop = 109, kMilitary = 110, kBomber = 111;
constexpr double kFrame = 1.0 / 60.0;
constexpr int32_t kBarrierWeapon = 119;

class ZombieRangedTest : public GameplayTest {
 protected:
  explicit ZombieRangedTest(int32_t map = 1) : GameplayTest({.seed = 5, .map = map, .noHitValues = true}) {}

  CharacterObject* Join(int charId, Vec3 pos) {
    Object* player = engine_.CreateObject("Player");
    auto* ui = player->AddComponent<PlayerUISetup>();
    ui->myPlayerNumber = static_cast<int32_t>(map_->playerObjects.size());
    map_->playerObjects.emplace_back(player);
    map_->playerInputTypes.emplace_back("Keyboard");
    Object* o = engine_.Instantiate(AnimalTemplate(charId), pos);
    auto* c = o->GetComponent<CharacterObject>();
    c->SetNewCharacter(charId);
    if (auto* loadout = o->GetComponent<WeaponManager>())
      while (!loadout->weapons.empty()) loadout->RemoveWeaponAt(0);
    o->SetParent(player);
    ui->MyCharacter = o;
    return c;
  }
  ZombieObject* Spawn(int kind, Vec3 pos) {
    Object* o = engine_.Instantiate(ZombieTemplate(kind), pos);
    auto* z = o->GetComponent<ZombieObject>();
    z->SetupMainVars();
    z->SetNewCharacter(kind);
    z->RelocateZombie();
    z->object().SetPosition(pos);
    z->SetPlayerTarget();
    z->object().SetActive(true);
    return z;
  }
  // Objects of a pool entry that were switched on since the last look.
  friend struct Launches;
  struct Launches {
    std::vector<bool> was;
    int Count(const ZombieRangedTest& t, int number) {
      const auto& list = t.map_->effectManager->effectConfigs[static_cast<size_t>(number)].effectList;
      was.resize(list.size(), false);
      int n = 0;
      for (size_t i = 0; i < list.size(); ++i) {
        const bool on = list[i] && list[i]->activeSelf();
        if (on && !was[i]) ++n;
        was[i] = on;
      }
      return n;
    }
  };
  static void Immortal(CharacterObject* c) { c->myCharStats->MaxHealth = c->myCharStats->Health = 1e9f; }
  int Orbs() const { return ActiveEffects(EffectId::kEssenceOrb); }
};

class ZombieRangedMap2Test : public ZombieRangedTest {
 protected:
  ZombieRangedMap2Test() : ZombieRangedTest(2) {}
};

// Each armed kind fires first after its first wait (plus the 0.11 s start) and then
// at its own gaps, the brute a ring of ten knives at a time.
TEST_F(ZombieRangedTest, ArmedKindsFireAtTheirCadence) {
  struct Case { int kind, effect, perVolley; float first, gapMin, gapMax; };
  const Case cases[] = {
      {kCop, EffectId::kPistolBullet, 1, 5.0f, 2.0f, 3.5f},
      {kMilitary, EffectId::kRifleBullet, 1, 4.0f, 0.3f, 0.8f},
      {kBrute, EffectId::kKnife, kKnivesInRing, 4.0f, 3.0f, 3.5f},
  };
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  Immortal(player);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ZombieObject* z = Spawn(c.kind, {900, 0, 0});
    z->speed = 0;  // it stays where it fires from
    Launches launches;
    launches.Count(*this, c.effect);
    std::vector<double> volleys;
    int shots = 0;
    const double start = engine_.gameTime();
    double lastShot = -10;
    for (int i = 0; i < 60 * 20; ++i) {
      engine_.Advance(kFrame);
      const int n = launches.Count(*this, c.effect);
      if (n == 0) continue;
      shots += n;
      const double now = engine_.gameTime() - start;
      if (now - lastShot > 0.25) volleys.push_back(now);
      lastShot = now;
    }
    ASSERT_GE(volleys.size(), 3u);
    EXPECT_NEAR(volleys[0], c.first + ZombieObject::kStartDelay, 2 * kFrame);
    for (size_t i = 1; i < volleys.size(); ++i) {
      const double gap = volleys[i] - volleys[i - 1];
      EXPECT_GE(gap, c.gapMin - kFrame) << i;
      EXPECT_LE(gap, c.gapMax + 2 * kFrame) << i;
    }
    EXPECT_EQ(shots, static_cast<int>(volleys.size()) * c.perVolley);
    z->object().SetActive(false);
    engine_.Advance(1.0);
  }
}

// A cop frozen when its shot is due skips it and waits its whole first wait again:
// its next shot comes no earlier than 5 s after the one it missed.
TEST_F(ZombieRangedTest, FrozenCopWaitsItsFirstWaitAgain) {
  Immortal(Join(kSheep, {0, 0, 0}));
  ZombieObject* cop = Spawn(kCop, {900, 0, 0});
  cop->speed = 0;
  const double due = engine_.gameTime() + ZombieObject::kStartDelay + 5;
  Launches launches;
  launches.Count(*this, EffectId::kPistolBullet);
  engine_.Advance(4.0);
  cop->isFrozen = true;
  engine_.Advance(1.5);
  cop->isFrozen = false;
  EXPECT_EQ(launches.Count(*this, EffectId::kPistolBullet), 0);
  engine_.Advance(due + 5 - engine_.gameTime() - 2 * kFrame);
  EXPECT_EQ(launches.Count(*this, EffectId::kPistolBullet), 0) << "no shot before 5 s more";
  engine_.Advance(4 * kFrame);
  EXPECT_EQ(launches.Count(*this, EffectId::kPistolBullet), 1);
}

// Before defense a pistol bullet takes 6, a rifle bullet 8, a knife 16.5, a fat ball
// 7 or 13, the grenade blast 11: each shot that touches a player hurts it once.
TEST_F(ZombieRangedTest, EachShotHurtsThePlayerItTouches) {
  struct Case { int kind, type; float attack; };
  const Case cases[] = {
      {kCop, kShotPistol, 6},   {kMilitary, kShotRifle, 8}, {kBrute, kShotKnife, 16.5f},
      {kFat, kShotFatBall, 7},  {kEliteFat, kShotFatBall, 13}, {kBomber, kShotGrenadeBlast, 11},
  };
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  Immortal(player);
  const float defense = player->myCharStats->GetCharacterTotalDefense();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const CharacterStats shooter(c.kind, [](int lo, int) { return lo; });
    Object* shot = map_->ReturnOrCreateEffect(FindZombieShot(c.type)->effect);
    ASSERT_NE(shot, nullptr);
    auto* p = shot->GetComponent<ZombieProjectile>();
    ASSERT_NE(p, nullptr);
    // Each shot meets the player on fresh ground, away from the last one's puddle.
    player->object().SetPosition({0, 1000.0f * static_cast<float>(&c - cases), 0});
    const Vec3 at = player->object().position();
    const float before = player->GetTotalDmgTaken();
    shot->SetPosition({at.x + (c.type == kShotGrenadeBlast ? 30.0f : 300.0f), at.y, 0});
    shot->SetActive(true);
    p->characterAttacking = shooter;
    p->projectileType = c.type;
    p->projectileSpeed = 400;
    if (c.type == kShotGrenadeBlast) p->StartGenericAreaDamage();
    else p->Shoot(at.xy(), 1500);
    // Read at once: a fat ball's puddle hurts from the next step on.
    for (int i = 0; i < 90 && shot->activeSelf() && player->GetTotalDmgTaken() == before; ++i) engine_.Advance(kFrame);
    if (c.type == kShotGrenadeBlast) engine_.Advance(0.15);
    EXPECT_NEAR(player->GetTotalDmgTaken() - before, PlayerHitDamage(c.attack, defense), 1e-4f);
    if (c.type != kShotGrenadeBlast) {
      EXPECT_FALSE(shot->activeSelf()) << "a shot that hit is handed back";
    }
  }
}

// A shot that touches a placed barrier wears it by one and goes back to the pool;
// the blast wears it too and stays open for the rest of its window.
TEST_F(ZombieRangedTest, ShotsWearThePlacedBarrierTheyTouch) {
  CharacterObject* placer = Join(kSheep, {0, 3000, 0});
  Object* barrier = map_->ReturnOrCreateEffect(EffectId::kBarrier);
  auto* placed = barrier->GetComponent<PlaceableObject>();
  ASSERT_NE(placed, nullptr);
  barrier->SetPosition({0, 0, 0});
  barrier->SetActive(true);
  placed->SetupObject(MakeItem(kBarrierWeapon), *placer->myCharStats);
  for (int type : {kShotRifle, kShotKnife, kShotGrenadeBlast}) {
    SCOPED_TRACE(type);
    Object* shot = map_->ReturnOrCreateEffect(FindZombieShot(type)->effect);
    auto* p = shot->GetComponent<ZombieProjectile>();
    shot->SetPosition({type == kShotGrenadeBlast ? 40.0f : 300.0f, 0, 0});
    shot->SetActive(true);
    p->projectileType = type;
    p->projectileSpeed = 450;
    const float health = placed->health;
    if (type == kShotGrenadeBlast) p->StartGenericAreaDamage();
    else p->Shoot({0, 0}, 1500);
    engine_.Advance(1.0);
    EXPECT_EQ(placed->health, health - 1);
    if (type != kShotGrenadeBlast) {
      EXPECT_FALSE(shot->activeSelf());
    }
  }
}

// A bullet that misses lands at its aim (pulled in to its reach), still hurts during
// its fade, and leaves its two end marks.
TEST_F(ZombieRangedTest, MissedBulletLandsAtItsAimAndMarksIt) {
  struct Case { Vec2 aim, end; bool playerSteps; };
  const Case cases[] = {{{400, 300}, {400, 300}, true}, {{3000, 0}, {1500, 0}, false}};
  CharacterObject* player = Join(kSheep, {0, -3000, 0});
  Immortal(player);
  for (const Case& c : cases) {
    Object* shot = map_->ReturnOrCreateEffect(EffectId::kPistolBullet);
    auto* p = shot->GetComponent<ZombieProjectile>();
    shot->SetPosition({0, 0, 0});
    shot->SetActive(true);
    p->projectileType = kShotPistol;
    p->projectileSpeed = 420;
    Launches marks;
    marks.Count(*this, EffectId::kBulletEnd);
    p->Shoot(c.aim, 1500);
    engine_.Advance(c.end.Length() / 420 + 4 * kFrame);
    EXPECT_NEAR(shot->position().x, c.end.x, 1e-2f);
    EXPECT_NEAR(shot->position().y, c.end.y, 1e-2f);
    EXPECT_EQ(marks.Count(*this, EffectId::kBulletEnd), 1);
    ASSERT_TRUE(shot->activeSelf()) << "it fades where it ended";
    if (c.playerSteps) {
      // A player stepping onto it while it fades is still hit.
      player->object().SetPosition({c.end.x, c.end.y, 0});
      engine_.Advance(kFrame);
      EXPECT_GT(player->GetTotalDmgTaken(), 0);
      EXPECT_FALSE(shot->activeSelf());
    }
    engine_.Advance(0.2);
    EXPECT_FALSE(shot->activeSelf());
  }
}

// The brute's ring: ten knives 36° apart, each turned by at most 10°.
TEST_F(ZombieRangedTest, KnifeRingSpreadsTenKnivesEvenly) {
  Immortal(Join(kSheep, {0, 3000, 0}));
  ZombieObject* brute = Spawn(kBrute, {0, 0, 0});
  brute->ShotKnivesBoss();
  engine_.Advance(0.3);
  std::vector<float> angles;
  for (const Handle<Object>& h : map_->effectManager->effectConfigs[EffectId::kKnife].effectList) {
    const auto* p = h->GetComponent<ZombieProjectile>();
    const Vec2 d = p->targetPosition - p->startPosition;
    EXPECT_NEAR(d.Length(), 1000, 0.5f) << "pulled in to the knife's reach";
    angles.push_back(std::atan2(d.y, d.x) * kRad2Deg);
  }
  ASSERT_EQ(angles.size(), 10u);
  for (size_t i = 1; i < angles.size(); ++i) {
    const float step = std::fmod(angles[i] - angles[i - 1] + 720.0f, 360.0f);
    EXPECT_GE(step, 36 - 20.001f);
    EXPECT_LE(step, 36 + 20.001f);
  }
}

// The knives carry the brute's figures, not its weapon record: handed out again
// while they still lie in the pool, the brute fills that same record anew.
TEST_F(ZombieRangedTest, ShotsLeaveTheShooterItsWeaponRecord) {
  Immortal(Join(kSheep, {0, 3000, 0}));
  ZombieObject* brute = Spawn(kBrute, {0, 0, 0});
  const Item* record = brute->myCharStats->WeaponItems.front().get();
  brute->ShotKnivesBoss();
  engine_.Advance(0.3);
  int knives = 0;
  for (const Handle<Object>& h : map_->effectManager->effectConfigs[EffectId::kKnife].effectList) {
    const CharacterStats& carried = h->GetComponent<ZombieProjectile>()->characterAttacking;
    EXPECT_EQ(carried.ID_character, kBrute);
    EXPECT_EQ(carried.zombieAttack, brute->myCharStats->zombieAttack);
    ++knives;
  }
  EXPECT_EQ(knives, kKnivesInRing);
  brute->SetNewCharacter(kCop);
  EXPECT_EQ(brute->myCharStats->WeaponItems.front().get(), record);
}

// The glob flies to its aim without hurting anyone on its way and leaves a puddle
// there; a player standing in it is hurt at most every 0.8 s, for 6 s.
TEST_F(ZombieRangedTest, GlobLandsWhereItAimedAndItsPuddleHurts) {
  struct Case { Vec2 aim, end; };
  const Case cases[] = {{{500, 200}, {500, 200}}, {{2000, 0}, {900, 0}}};
  for (const Case& c : cases) {
    Object* glob = map_->ReturnOrCreateEffect(EffectId::kSpit);
    glob->SetPosition({0, 0, 0});
    glob->SetActive(true);
    auto* spit = glob->GetComponent<SpitScript>();
    spit->Shoot(c.aim);
    while (spit->isMoving) engine_.Advance(kFrame);
    EXPECT_NEAR(glob->position().x, c.end.x, 1e-3f);
    EXPECT_NEAR(glob->position().y, c.end.y, 1e-3f);
    bool puddleThere = false;
    for (const Handle<Object>& h : map_->effectManager->effectConfigs[EffectId::kPukePuddle].effectList)
      puddleThere = puddleThere || (h->activeSelf() && Vec2::Distance(h->position().xy(), c.end) < 1e-3f);
    EXPECT_TRUE(puddleThere);
    engine_.Advance(0.2);
    EXPECT_FALSE(glob->activeSelf());
  }
  // A player under the flight takes nothing; one on the landing point is puked on.
  CharacterObject* under = Join(kSheep, {250, 60, 0});
  Immortal(under);
  Object* glob = map_->ReturnOrCreateEffect(EffectId::kSpit);
  glob->SetPosition({0, 0, 0});
  glob->SetActive(true);
  glob->GetComponent<SpitScript>()->Shoot({500, 0});
  engine_.Advance(0.4);
  EXPECT_EQ(under->GetTotalDmgTaken(), 0) << "the glob never hurts on its way";
  under->object().SetPosition({500, 0, 0});
  float last = 0;
  std::vector<double> hits;
  for (int i = 0; i < 60 * 8; ++i) {
    engine_.Advance(kFrame);
    if (under->GetTotalDmgTaken() > last) hits.push_back(engine_.gameTime());
    last = under->GetTotalDmgTaken();
  }
  ASSERT_GE(hits.size(), 5u);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 0.8 - 1e-3);
  EXPECT_LE(hits.back() - hits.front(), 6.0 + 1e-3) << "the puddle stops hurting after 6 s";
}

// Protective boots lessen a puke hit down to nothing, never into a heal.
TEST_F(ZombieRangedTest, PukeHitNeverHeals) {
  struct Case { int boots; float damage; };
  const Case cases[] = {{0, 3}, {1, 2.4f}, {5, 0}, {6, 0}, {9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boots);
    CharacterObject* player = Join(kSheep, {0, 2000, 0});
    for (int i = 0; i < c.boots; ++i) player->myCharStats->BonusItems.push_back(MakeItem(ItemCatalogue::kProtectiveBoots));
    const float health = player->myCharStats->Health;
    player->GetHitByPuke();
    EXPECT_NEAR(health - player->myCharStats->Health, c.damage, 1e-4f);
  }
}

// A fat kind bursts where it died: the splash, the puddle 20 below, the remains, and
// on maps 2 to 5 a ring of 3 fat balls (6 for the elite); map 1 throws none.
TEST_F(ZombieRangedMap2Test, FatKindsBurstWithTheirRing) {
  struct Case { int map, kind, balls; };
  const Case cases[] = {{1, kFat, 0}, {2, kFat, 3}, {2, kEliteFat, 6}, {5, kEliteFat, 6}};
  Immortal(Join(kSheep, {0, 3000, 0}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.map);
    gm_->currentMapChoose = c.map;
    ZombieObject* z = Spawn(c.kind, {0, 0, 0});
    engine_.Advance(0.2);
    Launches balls, puddles, remains;
    balls.Count(*this, EffectId::kFatBall);
    puddles.Count(*this, EffectId::kPukePuddle);
    remains.Count(*this, EffectId::kFatZombieRemains);
    z->myCharStats->Health = 1;
    z->GetHitByExplosionGeneric();
    engine_.Advance(0.6);
    EXPECT_EQ(balls.Count(*this, EffectId::kFatBall), c.balls);
    EXPECT_EQ(puddles.Count(*this, EffectId::kPukePuddle), 1);
    EXPECT_EQ(remains.Count(*this, EffectId::kFatZombieRemains), 1);
    engine_.Advance(6.0);
    z->object().SetActive(false);
  }
}

class BomberTest : public ZombieRangedTest {
 protected:
  ZombieObject* Bomber(Vec3 at) {
    ZombieObject* z = Spawn(kBomber, at);
    z->speed = 0;  // distances are set by hand
    return z;
  }
  static GrenadeBomber* Grenade(ZombieObject* z) { return z->GetComponent<GrenadeBomber>(); }
};

// The bomber arms only inside 200 units, flashes red at once, swells to twice its
// size, and 3 s later blows up once: one kill, one orb, and the blast hurts the
// players and zombies inside it but not the bomber, which dies of its own blast.
TEST_F(BomberTest, ArmsFlashesAndBlowsUpOnce) {
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  CharacterObject* other = Join(kSheep, {80, 170, 0});
  Immortal(player);
  Immortal(other);
  ZombieObject* bomber = Bomber({200, 0, 0});
  ZombieObject* bystander = Spawn(100, {0, -1500, 0});
  bystander->speed = 0;
  bystander->myCharStats->Health = 1e6f;
  engine_.Advance(1.0);
  GrenadeBomber* g = Grenade(bomber);
  EXPECT_FALSE(g->isGrenadeActivated) << "exactly 200 away does not arm";
  bomber->object().SetPosition({199.5f, 0, 0});
  engine_.Advance(0.55);
  ASSERT_TRUE(g->isGrenadeActivated);
  EXPECT_EQ(g->myGrenade->color, (Color{1, 0, 0, 1})) << "the first flash comes at once";
  const int kills = gm_->numberOfZombiesKilled;
  const int orbs = Orbs();
  Launches blasts;
  blasts.Count(*this, EffectId::kGrenadeBlast);
  engine_.Advance(2.3);
  // About 2.3 s into its 3 s flash: 1 + t² of twice its size.
  EXPECT_NEAR(g->myGrenade->object().localScale().x, 1.6f, 0.05f) << "swelling";
  // Inside the blast, touching nobody.
  bomber->object().SetPosition({0, 110, 0});
  bystander->object().SetPosition({-60, 110, 0});
  engine_.Advance(1.0);
  EXPECT_EQ(blasts.Count(*this, EffectId::kGrenadeBlast), 1);
  EXPECT_FALSE(bomber->IsAlive());
  EXPECT_EQ(gm_->numberOfZombiesKilled, kills + 1);
  EXPECT_EQ(Orbs(), orbs + 1);
  EXPECT_NEAR(player->GetTotalDmgTaken(), PlayerHitDamage(11, player->myCharStats->GetCharacterTotalDefense()), 1e-4f);
  EXPECT_GT(other->GetTotalDmgTaken(), 0);
  EXPECT_EQ(bystander->myCharStats->Health, 1e6f - ZombieObject::kBlastDamage);
  EXPECT_EQ(g->myGrenade->object().localScale(), Vec3::One());
  engine_.Advance(3.0);
  EXPECT_EQ(blasts.Count(*this, EffectId::kGrenadeBlast), 0);
  EXPECT_EQ(Orbs(), orbs + 1);
}

// A bomber killed during its flash does not explode, and a dead one never arms.
TEST_F(BomberTest, KilledBomberNeitherExplodesNorArms) {
  Immortal(Join(kSheep, {0, 0, 0}));
  ZombieObject* bomber = Bomber({150, 0, 0});
  engine_.Advance(0.7);
  ASSERT_TRUE(Grenade(bomber)->isGrenadeActivated);
  Launches blasts;
  blasts.Count(*this, EffectId::kGrenadeBlast);
  const int orbs = Orbs();
  bomber->myCharStats->Health = 1;
  bomber->GetHitByExplosionGeneric();
  engine_.Advance(4.0);
  EXPECT_EQ(blasts.Count(*this, EffectId::kGrenadeBlast), 0);
  EXPECT_EQ(Orbs(), orbs + 1) << "one death, one orb";
  EXPECT_EQ(Grenade(bomber)->myGrenade->color, Color::White());

  ZombieObject* corpse = Bomber({0, 600, 0});
  engine_.Advance(0.2);
  corpse->myCharStats->Health = 1;
  corpse->GetHitByExplosionGeneric();
  corpse->object().SetPosition({0, 50, 0});
  engine_.Advance(1.0);
  EXPECT_FALSE(Grenade(corpse)->isGrenadeActivated) << "a corpse beside a player never arms";
}

// A bomber keeps watching the character it saw first, but once that one is dead it
// watches a living player instead.
TEST_F(BomberTest, WatchesALivingPlayerOnceItsTargetDies) {
  CharacterObject* first = Join(kSheep, {0, 0, 0});
  CharacterObject* second = Join(kSheep, {1000, 0, 0});
  ZombieObject* bomber = Bomber({500, -40, 0});
  engine_.Advance(0.2);
  GrenadeBomber* g = Grenade(bomber);
  ASSERT_EQ(g->playerTarget.get(), &first->object());
  first->myCharStats->Health = 0;
  bomber->object().SetPosition({900, 0, 0});
  engine_.Advance(1.2);
  EXPECT_EQ(g->playerTarget.get(), &second->object());
  EXPECT_TRUE(g->isGrenadeActivated);
}

class BossHelpersTest : public ZombieRangedTest {
 protected:
  BossHelpersTest() : ZombieRangedTest(5) {}
};

// The brute's rings bring helpers on map 5, never more than the bound alive at once;
// helpers that die make room for new ones.
TEST_F(BossHelpersTest, HelpersAreBounded) {
  Immortal(Join(kSheep, {0, 0, 0}));
  map_->currentLevel = 30;
  for (int i = 0; i < 20; ++i) map_->GenerateBossHelpers5();
  EXPECT_EQ(map_->LivingBossHelpers(), MapManager::kMaxBossHelpers);
  int alive = 0;
  for (const Handle<Object>& h : map_->zombiePool)
    if (h && h->activeSelf() && h->GetComponent<ZombieObject>()->IsAlive()) ++alive;
  EXPECT_EQ(alive, MapManager::kMaxBossHelpers);
  for (int i = 0; i < 5; ++i) {
    auto* z = map_->bossHelpers[static_cast<size_t>(i)]->GetComponent<ZombieObject>();
    z->myCharStats->Health = 1;
    z->GetHitByExplosionGeneric();
  }
  map_->GenerateBossHelpers5();
  EXPECT_EQ(map_->LivingBossHelpers(), MapManager::kMaxBossHelpers);
}

}  // namespace
}  // namespace horde
