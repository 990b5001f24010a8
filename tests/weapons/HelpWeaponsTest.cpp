// The pickups' effects on a character, the team-wide boosts and the two help
// weapons, on the scene "gameplay" with characters and zombies set up as a run does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/EffectId.h"
#include "player/CharacterParts.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/services/GamesService.h"
#include "platform/services/Services.h"
#include "tests/weapons/WeaponScene.h"
#include "weapons/AssaultRifleWeapon.h"
#include "world/TreeScript.h"

namespace horde {
namespace {

class HelpWeaponsTest : public WeaponScene {
 protected:
  void TearDown() override { GamesService::Set(std::make_unique<LocalGamesService>()); }

  void Run(double seconds) {
    const long frames = static_cast<long>(seconds / kTestFrame + 0.5);
    for (long f = 0; f < frames; ++f) engine_.Frame(kTestFrame);
  }
  // Game seconds until running() turns false, at most limit.
  template <class F>
  double RunWhile(F running, double limit = 30) {
    const double t0 = engine_.gameTime();
    while (running() && engine_.gameTime() - t0 < limit) engine_.Frame(kTestFrame);
    return engine_.gameTime() - t0;
  }
  // A joined animal with an ordinary health, its own weapons taken off so only the
  // help weapons hurt.
  CharacterObject* Plain(int charId, Vec3 pos, float health = 100) {
    CharacterObject* c = Join(charId, pos);
    WeaponManager& w = Loadout(c);
    while (!w.weapons.empty()) w.RemoveWeaponAt(0);
    c->myCharStats->MaxHealth = c->myCharStats->Health = health;
    return c;
  }
  Object* PillsOverlay() const { return Camera::main()->object().GetChild(0); }
};

// Every boost and help weapon lasts its upgrade level plus its base, in game time.
TEST_F(HelpWeaponsTest, DurationsFollowTheUpgrades) {
  struct Case {
    const char* name;
    int32_t GameManager::*upgrade;
    int32_t level;
    double seconds;
    void (*start)(CharacterObject&, GameManager&);
    bool (*running)(const CharacterObject&, const GameManager&);
  };
  const Case cases[] = {
      {"adrenaline", &GameManager::adrenalineBoostTimer, 4, 10,
       [](CharacterObject& c, GameManager& gm) { gm.currentAdrenalineBoostCollected = 1; c.UseAdrenaline(); },
       [](const CharacterObject&, const GameManager& gm) { return gm.timeWithAdrenalineBoost > 0; }},
      {"pills", &GameManager::pillsBoostTimer, 0, 6,
       [](CharacterObject& c, GameManager& gm) { gm.currentPillsBoostCollected = 1; c.UsePills(); },
       [](const CharacterObject&, const GameManager& gm) { return gm.timeWithPillsBoost > 0; }},
      {"super magnet", &GameManager::superMagnetTimer, 2, 8,
       [](CharacterObject& c, GameManager&) { c.PickUpMagneticGrab(); },
       [](const CharacterObject& c, const GameManager&) { return c.GetTimeWithMagneticGrab() > 0; }},
      {"flamethrower", &GameManager::flamethrowerExtraTimer, 3, 10,
       [](CharacterObject& c, GameManager&) { c.PickFlameThrower(); },
       [](const CharacterObject& c, const GameManager&) { return c.GetTimeWithFlamethrower() > 0; }},
  };
  CharacterObject* c = Plain(1, {0, 0, 0});
  for (const Case& k : cases) {
    gm_->*k.upgrade = k.level;
    k.start(*c, *gm_);
    ASSERT_TRUE(k.running(*c, *gm_)) << k.name;
    EXPECT_NEAR(RunWhile([&] { return k.running(*c, *gm_); }), k.seconds, 2 * kTestFrame) << k.name;
    Run(0.1);
  }
  gm_->assaultRifleExtraTimer = 5;
  c->PickAssaultRifle();
  EXPECT_EQ(c->GetAssaultRifleRounds(), 150);
}

// While a boost runs it acts on every character, and its end puts everything back:
// adrenaline (speed, mass, aura, lens), pills (0.2 s cooldowns, eyes, overlay), the
// super magnet (radius 1200) and the flame.
TEST_F(HelpWeaponsTest, BoostsChangeTheWholeTeamAndEndClean) {
  CharacterObject* user = Plain(1, {0, 0, 0});
  CharacterObject* other = Plain(2, {400, 0, 0});
  const float restMass = other->GetComponent<RigidBody>()->mass();
  const float restUserMass = user->GetComponent<RigidBody>()->mass();
  other->MoveChar({1, 0});
  const float restSpeed = other->GetComponent<RigidBody>()->velocity().x;

  gm_->currentAdrenalineBoostCollected = 1;
  user->UseAdrenaline();
  EXPECT_EQ(gm_->currentAdrenalineBoostCollected, 0);
  EXPECT_FLOAT_EQ(user->GetComponent<RigidBody>()->mass(), CharacterParts::kAdrenalineMass);
  EXPECT_EQ(ActiveEffects(EffectId::kAdrenalineAura), 1);
  other->MoveChar({1, 0});
  EXPECT_GT(other->GetComponent<RigidBody>()->velocity().x, restSpeed) << "the whole team runs faster";
  Run(6.2);
  EXPECT_EQ(gm_->timeWithAdrenalineBoost, 0);
  EXPECT_EQ(ActiveEffects(EffectId::kAdrenalineAura), 0);
  EXPECT_FLOAT_EQ(user->GetComponent<RigidBody>()->mass(), restUserMass);
  EXPECT_FLOAT_EQ(other->GetComponent<RigidBody>()->mass(), restMass);

  const ItemRef cooldownItem = MakeItem(101);
  const Item& cooldownOf = *cooldownItem;
  const float restCooldown = other->GetTotalCooldown(cooldownOf);
  const Vec3 restEye = user->originalScales[0];
  gm_->currentPillsBoostCollected = 1;
  user->UsePills();
  EXPECT_FLOAT_EQ(other->GetTotalCooldown(cooldownOf), 0.2f) << "every weapon of every character";
  EXPECT_TRUE(PillsOverlay()->activeSelf());
  EXPECT_FLOAT_EQ(user->GetEyes()[0]->localScale().x, restEye.x + 0.5f);
  Run(6.2);
  EXPECT_FALSE(PillsOverlay()->activeSelf());
  EXPECT_FLOAT_EQ(other->GetTotalCooldown(cooldownOf), restCooldown);
  EXPECT_FLOAT_EQ(user->GetEyes()[0]->localScale().x, restEye.x);

  const float restRadius = user->myEssenceMagnet->radius();
  user->PickUpMagneticGrab();
  EXPECT_FLOAT_EQ(user->myEssenceMagnet->radius(), 1200);
  EXPECT_EQ(ActiveEffects(EffectId::kSuperMagnetEffect), 1);
  Run(6.2);
  EXPECT_FLOAT_EQ(user->myEssenceMagnet->radius(), restRadius);
  EXPECT_EQ(ActiveEffects(EffectId::kSuperMagnetEffect), 0);
}

// A boost button does nothing, and keeps the stock, without stock, while that boost
// runs, or for a dead character.
TEST_F(HelpWeaponsTest, BoostUseRefused) {
  struct Boost {
    const char* name;
    int32_t GameManager::*stock;
    float GameManager::*timer;
    void (CharacterObject::*use)();
  };
  const Boost boosts[] = {
      {"adrenaline", &GameManager::currentAdrenalineBoostCollected, &GameManager::timeWithAdrenalineBoost,
       &CharacterObject::UseAdrenaline},
      {"pills", &GameManager::currentPillsBoostCollected, &GameManager::timeWithPillsBoost, &CharacterObject::UsePills},
  };
  enum Why { kNoStock, kRunning, kDead };
  CharacterObject* alive = Plain(1, {0, 0, 0});
  CharacterObject* dead = Plain(2, {300, 0, 0});
  dead->myCharStats->Health = 0;
  dead->SetDeathStuff();
  for (const Boost& b : boosts)
    for (Why why : {kNoStock, kRunning, kDead}) {
      gm_->*b.stock = why == kNoStock ? 0 : 2;
      gm_->*b.timer = why == kRunning ? 3.0f : 0.0f;
      ((why == kDead ? dead : alive)->*b.use)();
      EXPECT_EQ(gm_->*b.stock, why == kNoStock ? 0 : 2) << b.name << " " << why;
      EXPECT_FLOAT_EQ(gm_->*b.timer, why == kRunning ? 3.0f : 0.0f) << b.name << " " << why;
      EXPECT_FALSE(alive->DrivesAdrenaline() || alive->DrivesPills()) << b.name << " " << why;
      gm_->*b.timer = 0;
    }
}

// A character that goes away (switched off or destroyed) while it drives a boost
// ends it for the whole team: nobody else would ever lower its timer.
TEST_F(HelpWeaponsTest, AGoneCharacterEndsTheBoostsItDrives) {
  for (bool destroy : {false, true}) {
    CharacterObject* user = Plain(1, {0, 0, 0});
    CharacterObject* other = Plain(2, {300, 0, 0});
    const float restMass = other->GetComponent<RigidBody>()->mass();
    gm_->currentAdrenalineBoostCollected = gm_->currentPillsBoostCollected = 1;
    user->UseAdrenaline();
    user->UsePills();
    Run(1);
    ASSERT_GT(gm_->timeWithAdrenalineBoost, 0);
    Object* player = user->object().parent();
    if (destroy)
      engine_.Destroy(player);
    else
      player->SetActive(false);
    Run(0.1);
    EXPECT_EQ(gm_->timeWithAdrenalineBoost, 0) << destroy;
    EXPECT_EQ(gm_->timeWithPillsBoost, 0) << destroy;
    EXPECT_FALSE(PillsOverlay()->activeSelf()) << destroy;
    EXPECT_FLOAT_EQ(other->GetTotalCooldown(*MakeItem(101)), other->myCharStats->GetTotalCooldown(*MakeItem(101), false));
    EXPECT_FLOAT_EQ(other->GetComponent<RigidBody>()->mass(), restMass);
    gm_->currentAdrenalineBoostCollected = 1;
    other->UseAdrenaline();
    EXPECT_GT(gm_->timeWithAdrenalineBoost, 0) << "the team can boost again";
    gm_->timeWithAdrenalineBoost = 0;
    Run(0.1);
    engine_.Destroy(other->object().parent());
    Run(0.1);
  }
}

// Apples heal 10 + 2 per upgrade and turn overeating into essence without team XP;
// medkits heal 100; a coupon is one more free reroll; nothing for the dead.
TEST_F(HelpWeaponsTest, InstantPickups) {
  CharacterObject* c = Plain(1, {0, 0, 0});
  gm_->appplesMoreHp = 3;
  c->myCharStats->Health = 50;
  c->RestoreHealthApple();
  EXPECT_FLOAT_EQ(c->myCharStats->Health, 66);
  gm_->overeatingEssence = 2;
  c->myCharStats->Health = c->myCharStats->MaxHealth;
  const float xp = map_->currentXP, essence = c->GetEssenceCollected();
  c->RestoreHealthApple();
  EXPECT_FLOAT_EQ(c->GetEssenceCollected(), essence + 6);
  EXPECT_FLOAT_EQ(map_->currentXP, xp);
  c->myCharStats->Health = 10;
  c->RestoreHealthMedkit();
  EXPECT_FLOAT_EQ(c->myCharStats->Health, 100);
  const int32_t rerolls = gm_->currentFreeRerolls;
  c->PickUpFreeCoupon();
  EXPECT_EQ(gm_->currentFreeRerolls, rerolls + 1);
  c->myCharStats->Health = 0;
  c->SetDeathStuff();
  const int32_t apples = gm_->numberOfEatenApples;
  c->RestoreHealthApple();
  c->RestoreHealthMedkit();
  c->PickUpFreeCoupon();
  EXPECT_EQ(c->myCharStats->Health, 0);
  EXPECT_EQ(gm_->numberOfEatenApples, apples);
  EXPECT_EQ(gm_->currentFreeRerolls, rerolls + 1);
}

// Each pickup achievement goes out once per key and launch, whatever the apples
// eaten after it or the boosts used again.
TEST_F(HelpWeaponsTest, PickupAchievementsOncePerKey) {
  auto owned = std::make_unique<LocalGamesService>();
  LocalGamesService* service = owned.get();
  GamesService::Set(std::move(owned));
  service->SignIn([](SignInStatus) {});
  engine_.Advance(0.1);
  CharacterObject* c = Plain(1, {0, 0, 0});
  log::Capture logs;
  gm_->numberOfEatenApples = 8;
  for (int i = 0; i < 5; ++i) c->RestoreHealthApple();  // 9 to 13
  gm_->numberOfEatenApples = 99;
  for (int i = 0; i < 3; ++i) c->RestoreHealthApple();  // 100 to 102
  for (int i = 0; i < 2; ++i) {
    gm_->currentAdrenalineBoostCollected = gm_->currentPillsBoostCollected = 1;
    c->UseAdrenaline();
    c->UsePills();
    c->PickUpMagneticGrab();
    Run(0.1);
    gm_->timeWithAdrenalineBoost = gm_->timeWithPillsBoost = 0;
    c->timeWithMagneticGrab = 0;
    Run(0.1);
  }
  const ServiceSettings settings = LoadServiceSettings();
  for (const char* key : {"achievement_delicious", "achievement_too_delicious", "achievement_super_magnet",
                          "achievement_adrenaline", "achievement_junkie"})
    EXPECT_EQ(service->Progress(settings.AchievementId(key)), GamesService::kFullProgress) << key;
  EXPECT_EQ(service->Progress(settings.AchievementId("achievement_thats_enough")), 0);
  int reports = 0;
  for (const LogEntry& e : logs.entries()) reports += e.text.find("report progress") != std::string::npos;
  EXPECT_EQ(reports, 5) << "one per key";
}

// The rifle shoots the nearest living zombie at most once per 0.1 s, one round a
// shot; a second pickup sets the full count (not added) for both rifles; out of
// rounds, both switch themselves off.
TEST_F(HelpWeaponsTest, RifleRateTargetAndRounds) {
  CharacterObject* c = Plain(1, {0, 0, 0});
  ZombieObject* far = Zombie({350, 0, 0});
  ZombieObject* near = Zombie({-150, 50, 0});
  ZombieObject* deadNearest = Zombie({60, 0, 0});
  deadNearest->myCharStats->Health = 0;
  (void)far;
  (void)near;
  c->PickAssaultRifle();
  Object* rifle = ActiveEffect(EffectId::kAssaultRifle);
  ASSERT_NE(rifle, nullptr);
  EXPECT_EQ(c->GetAssaultRifleRounds(), 100);
  std::vector<double> shots;
  float rounds = c->GetAssaultRifleRounds();
  for (int f = 0; f < 120; ++f) {
    engine_.Frame(kTestFrame);
    if (c->GetAssaultRifleRounds() < rounds) shots.push_back(engine_.gameTime());
    EXPECT_GE(rounds - c->GetAssaultRifleRounds(), 0);
    EXPECT_LE(rounds - c->GetAssaultRifleRounds(), 1) << "one shot at a time";
    rounds = c->GetAssaultRifleRounds();
  }
  ASSERT_GE(shots.size(), 12u);
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 0.1 - 1e-6);
  // Turned toward the nearest living zombie: atan2(50, -150) + 180 degrees.
  const float expected = std::atan2(50.0f, -150.0f) * kRad2Deg + 180;
  EXPECT_NEAR(rifle->rotation().EulerAngles().z, std::fmod(expected, 360.0f), 0.5f);

  c->PickAssaultRifle();
  EXPECT_EQ(c->GetAssaultRifleRounds(), 100) << "the full count, not added";
  EXPECT_EQ(ActiveEffects(EffectId::kAssaultRifle), 2);
  c->roundWithAssaultRifle = 3;
  Run(1);
  EXPECT_LE(c->GetAssaultRifleRounds(), 0);
  EXPECT_EQ(ActiveEffects(EffectId::kAssaultRifle), 0);
}

// A rifle switched off in the middle of a shot fires again when it is handed out
// again; one whose character died fires no more and goes off.
TEST_F(HelpWeaponsTest, RifleHandedOutAgainStartsWithoutAShot) {
  CharacterObject* c = Plain(1, {0, 0, 0});
  Zombie({-200, 0, 0});
  c->PickAssaultRifle();
  Object* rifle = ActiveEffect(EffectId::kAssaultRifle);
  ASSERT_NE(rifle, nullptr);
  while (c->GetAssaultRifleRounds() == 100) engine_.Frame(kTestFrame);
  ASSERT_TRUE(rifle->GetComponent<AssaultRifleWeapon>()->isAttacking);
  map_->DisableAllEffects();
  Run(0.5);
  c->PickAssaultRifle();
  ASSERT_EQ(ActiveEffect(EffectId::kAssaultRifle), rifle) << "the same pooled rifle";
  Run(0.5);
  EXPECT_LT(c->GetAssaultRifleRounds(), 100) << "it fires again";

  c->myCharStats->Health = 0;
  c->SetDeathStuff();
  const float rounds = c->GetAssaultRifleRounds();
  Run(0.5);
  EXPECT_EQ(c->GetAssaultRifleRounds(), rounds);
  EXPECT_FALSE(rifle->activeSelf());
}

// A zombie in the flame takes a flame hit 0.2 s after its turn, once per 0.85 s;
// one that leaves within those 0.2 s still takes it; a tree in the flame catches
// fire unless a character waits on it. Two flames end with the first one's time.
TEST_F(HelpWeaponsTest, FlameBurnsZombiesAndTrees) {
  CharacterObject* c = Plain(1, {0, 0, 0});
  ZombieObject* z = Zombie({-120, 0, 0});
  ZombieObject* leaving = Zombie({-120, 60, 0});
  TreeScript* tree = map_->GroundTreeList[0]->GetComponent<TreeScript>();
  TreeScript* waiting = map_->GroundTreeList[1]->GetComponent<TreeScript>();
  waiting->hasCharacterOnTree = true;
  for (auto [t, y] : {std::pair{tree, -40.0f}, std::pair{waiting, 40.0f}}) {
    t->object().SetActive(false);
    t->object().SetPosition({-180, y, 0});
    t->object().SetActive(true);
  }
  c->PickFlameThrower();
  const double t0 = engine_.gameTime();
  // The leaving zombie is taken out of the flame right after its turn.
  engine_.Frame(kTestFrame);
  engine_.Frame(kTestFrame);
  leaving->object().SetPosition({2000, 2000, 0});
  const float leavingHealth = leaving->myCharStats->Health;
  const std::vector<double> hits = HitTimes(z, 2.0);
  ASSERT_GE(hits.size(), 2u);
  EXPECT_NEAR(hits[0] - t0, 0.2, 3 * kTestFrame);
  EXPECT_NEAR(hits[1] - hits[0], 0.85, 2 * kTestFrame);
  EXPECT_LT(leaving->myCharStats->Health, leavingHealth);
  EXPECT_TRUE(tree->IsBurning());
  EXPECT_FALSE(waiting->IsBurning());

  Run(4);  // the first flame (7 s) has 1 s left
  c->PickFlameThrower();
  EXPECT_EQ(ActiveEffects(EffectId::kFlamethrower), 2);
  Run(1.1);
  EXPECT_EQ(ActiveEffects(EffectId::kFlamethrower), 0);
}

// The won run ends the super magnet, both boosts, the overlay and the flame at
// their next frame; the rifle keeps its rounds.
TEST_F(HelpWeaponsTest, WonRunEndsRunningEffects) {
  CharacterObject* c = Plain(1, {0, 0, 0});
  gm_->currentAdrenalineBoostCollected = gm_->currentPillsBoostCollected = 1;
  c->UseAdrenaline();
  c->UsePills();
  c->PickUpMagneticGrab();
  c->PickFlameThrower();
  c->PickAssaultRifle();
  Run(0.5);
  c->DisableAllEffectsEnding();
  Run(0.1);
  EXPECT_EQ(gm_->timeWithAdrenalineBoost, 0);
  EXPECT_EQ(gm_->timeWithPillsBoost, 0);
  EXPECT_EQ(c->GetTimeWithMagneticGrab(), 0);
  EXPECT_EQ(c->GetTimeWithFlamethrower(), 0);
  EXPECT_FALSE(PillsOverlay()->activeSelf());
  for (int e : {EffectId::kFlamethrower, EffectId::kSuperMagnetEffect, EffectId::kAdrenalineAura})
    EXPECT_EQ(ActiveEffects(e), 0) << e;
  EXPECT_EQ(c->GetAssaultRifleRounds(), 100);
}

}  // namespace
}  // namespace horde
