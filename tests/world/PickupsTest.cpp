// Orbs, loot pickups and butterflies on a dressed map: what a collector, a touch or
// the clock does to them. The scene is "gameplay" with its real effect pool; players
// are joined the way a run sets them up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "player/CharacterObject.h"
#include "scenes/DevReady.h"
#include "scenes/GameplayScene.h"
#include "tests/support/JoinPlayers.h"
#include "weapons/AreaDamage.h"
#include "tests/support/TempProfileFolder.h"
#include "world/ButterflyScript.h"
#include "world/EssenceEffect.h"
#include "world/EssenceScript.h"
#include "world/LootEffect.h"
#include "world/LootScript.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr int32_t kSheep = 0;
constexpr int kOrb = EffectId::kEssenceOrb, kOrbFlash = EffectId::kEssenceGrabFlash, kButterfly = EffectId::kButterfly;
constexpr double kFrame = 1.0 / 60.0;
// Far from every tree of the dressing: the pickups' tests run in a clearing.
constexpr Vec3 kClearing{5000, 5000, 0};

class PickupsTest : public ::testing::Test {
 public:
  void SetUp() override {
    SeedGameRandom(3);
    RegisterGameplayScene(engine_);
    engine_.LoadScene("gameplay");
    engine_.Advance(0.1);
    gm_ = engine_.FindWithTag("manager")->GetComponent<GameManager>();
    map_ = gm_->mapManager.get();
    ASSERT_NE(map_, nullptr);
    pool_ = map_->effectManager.get();
    ASSERT_NE(pool_, nullptr);
    gm_->currentMapChoose = 1;
  }

  std::vector<CharacterObject*> Join(std::initializer_list<int32_t> ids) {
    std::vector<CharacterObject*> out = JoinPlayers(engine_, *gm_, *map_, ids);
    for (size_t i = 0; i < out.size(); ++i) out[i]->object().SetPosition(kClearing + Vec3{400.0f * i, 0, 0});
    engine_.Advance(kFrame);
    return out;
  }
  void SetMagnet(CharacterObject& c, float radius) {
    c.myEssenceMagnet->SetRadius(radius);
    engine_.Advance(kFrame);
  }
  Object* DropOrb(Vec3 at, float amount) {
    Object* orb = map_->ReturnOrCreateEffect(kOrb);
    orb->GetComponent<EssenceScript>()->SetEssenceValue(amount);
    orb->SetPosition(at);
    orb->SetActive(true);
    return orb;
  }
  Object* DropLoot(int effect, Vec3 at, int amount) {
    Object* pickup = map_->ReturnOrCreateEffect(effect);
    pickup->GetComponent<LootScript>()->SetLootValue(amount);
    pickup->SetPosition(at);
    pickup->SetActive(true);
    return pickup;
  }
  int Active(int effect) const {
    int n = 0;
    for (const Handle<Object>& h : pool_->effectConfigs[static_cast<size_t>(effect)].effectList)
      n += h && h->activeSelf();
    return n;
  }
  Object* FirstActive(int effect) const {
    for (const Handle<Object>& h : pool_->effectConfigs[static_cast<size_t>(effect)].effectList)
      if (h && h->activeSelf()) return h.get();
    return nullptr;
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine_.Advance(kFrame);
  }

  TempProfileFolder profile_{"pickups"};
  Engine engine_;
  HeadlessBackend backend_{engine_};
  GameManager* gm_ = nullptr;
  MapManager* map_ = nullptr;
  EffectManager* pool_ = nullptr;
};

// An orb drawn in by a magnet flies at 525 units a second, is taken within 15 units
// and pays its essence to the team's essence and XP exactly once, even with two
// magnets on it; a flash marks the collection.
TEST_F(PickupsTest, OrbFliesToItsCollectorAndPaysTeamEssenceAndXpOnce) {
  const struct {
    float distance, amount;
    double notYet, taken;  // seconds: still flying, then gone
  } cases[] = {
      {200, 7, 0.25, 0.45},  // (200 - 15) / 525 = 0.35 s
      {10, 3, 0.0, 0.05},    // already within reach
      {380, 12, 0.6, 0.8},
  };
  std::vector<CharacterObject*> c = Join({kSheep, kSheep});
  SetMagnet(*c[0], 400);
  SetMagnet(*c[1], 400);
  for (const auto& k : cases) {
    const float essence = map_->totalEssenceCollectedUponLevelUp, xp = map_->currentXP;
    const float before0 = c[0]->essenceCollected, before1 = c[1]->essenceCollected;
    // Between the two characters: both magnets reach the orb.
    const Vec3 at = c[0]->object().position() + Vec3{k.distance, 0, 0};
    Object* orb = DropOrb(at, k.amount);
    if (k.notYet > 0) {
      Run(k.notYet);
      EXPECT_TRUE(orb->activeSelf()) << k.distance;
      EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, essence);
    }
    Run(k.taken - k.notYet);
    EXPECT_FALSE(orb->activeSelf()) << k.distance;
    Run(1.0);
    EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, essence + k.amount) << k.distance;
    EXPECT_FLOAT_EQ(map_->currentXP, xp + k.amount) << k.distance;
    EXPECT_FLOAT_EQ(c[0]->essenceCollected + c[1]->essenceCollected, before0 + before1 + k.amount);
  }
  // A collection flash: the grab sparkle shows.
  Object* orb = DropOrb(c[0]->object().position(), 1);
  engine_.Advance(kFrame);
  EXPECT_FALSE(orb->activeSelf());
  Object* flash = FirstActive(kOrbFlash);
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->GetComponent<EssenceEffect>()->isToGrab);
  EXPECT_TRUE(flash->GetChild(0)->activeSelf());
  Run(0.5);
  EXPECT_FALSE(flash->activeSelf()) << "the flash ends by itself";
}

// Orbs level the team up and open the level-up pause; once every player is marked
// ready, play resumes and the new level's events follow (the bank tree at level 2).
TEST_F(PickupsTest, CollectedOrbsLevelTheTeamUp) {
  std::vector<CharacterObject*> c = Join({kSheep});
  SetMagnet(*c[0], 300);
  const float need = map_->RequiredXP(1);
  DropOrb(c[0]->object().position() + Vec3{100, 0, 0}, need + 1);
  Run(0.5);
  EXPECT_EQ(map_->currentLevel, 2);
  EXPECT_FLOAT_EQ(map_->currentXP, 0);
  EXPECT_TRUE(gm_->isLevelUpPause);
  EXPECT_EQ(Time::timeScale(), 0.0f);

  DevReady::MarkAllReady(*gm_);
  Run(0.2);
  EXPECT_FALSE(gm_->isLevelUpPause);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Active(EffectId::kBankTree), 1) << "the bank tree comes at level 2";
  SetMagnet(*c[0], 300);  // the resume sized the magnet from the stats again
  DropOrb(c[0]->object().position() + Vec3{100, 0, 0}, map_->RequiredXP(2));
  Run(0.5);
  EXPECT_EQ(map_->currentLevel, 3) << "the run went on";
}

// However an orb stands when its 45 s of play run out, it is switched off and goes
// back to the pool: lying, stopped by a collector without character, stopped because
// its target went away, or left by a dead character's magnet. Time in a level-up
// pause does not count.
TEST_F(PickupsTest, AnOrbNotCollectedEndsAtFortyFiveSecondsWhateverItsState) {
  struct Case {
    const char* name;
    std::function<void(PickupsTest&, CharacterObject&, Object& orb)> act;
    bool dissolveFlash;
  };
  const Case cases[] = {
      {"lying", [](PickupsTest&, CharacterObject&, Object&) {}, true},
      {"collector without character",
       [](PickupsTest& t, CharacterObject&, Object& orb) {
         Object* stray = t.engine_.CreateObject("StrayCollector");
         stray->SetTag("collector");
         stray->SetPosition(orb.position());
         stray->AddComponent<RigidBody>()->SetGravityScale(0);
         auto* circle = stray->AddComponent<CircleCollider>();
         circle->SetTrigger(true);
         circle->SetRadius(30);
         t.Run(0.2);
         EXPECT_TRUE(orb.GetComponent<EssenceScript>()->wasCollected);
         stray->SetActive(false);
       },
       false},
      {"target went away in flight",
       [](PickupsTest& t, CharacterObject& c, Object& orb) {
         t.SetMagnet(c, 600);
         orb.SetPosition(c.object().position() + Vec3{550, 0, 0});
         t.Run(0.3);
         EXPECT_TRUE(orb.GetComponent<EssenceScript>()->wasCollected);
         c.object().SetActive(false);
         t.Run(0.5);
         c.object().SetActive(true);
         t.SetMagnet(c, 40);
       },
       false},
      {"dead character's magnet",
       [](PickupsTest& t, CharacterObject& c, Object& orb) {
         c.myCharStats->Health = 0;
         c.SetDeathStuff();
         orb.SetPosition(c.object().position() + Vec3{10, 0, 0});
         t.Run(1.0);
         EXPECT_FALSE(orb.GetComponent<EssenceScript>()->wasCollected) << "a dead magnet swallows nothing";
         EXPECT_FLOAT_EQ(t.map_->totalEssenceCollectedUponLevelUp, 0);
       },
       true},
      {"level-up pause of 20 s",
       [](PickupsTest& t, CharacterObject&, Object&) {
         Object* panel = t.engine_.CreateObject("ChooseUpgradesPanel");
         t.gm_->ChooseUpgradesPanel = panel;
         t.gm_->SetLevelUpPanel();
         t.Run(20);  // real time; the game stands
         t.gm_->ContinueGameAfterAllReady();
         t.gm_->ChooseUpgradesPanel = Handle<Object>();
       },
       true},
  };
  for (const Case& k : cases) {
    std::vector<CharacterObject*> c = Join({kSheep});
    const float start = Time::time();
    Object* orb = DropOrb(kClearing + Vec3{0, 800, 0}, 5);
    k.act(*this, *c[0], *orb);
    const float played = Time::time() - start;
    Run(44.8 - played);
    EXPECT_TRUE(orb->activeSelf()) << k.name;
    Run(0.4);
    EXPECT_FALSE(orb->activeSelf()) << k.name;
    Object* flash = FirstActive(kOrbFlash);
    EXPECT_EQ(flash != nullptr, k.dissolveFlash) << k.name;
    if (flash) {
      EXPECT_FALSE(flash->GetComponent<EssenceEffect>()->isToGrab) << k.name;
    }
    EXPECT_EQ(map_->ReturnOrCreateEffect(kOrb), orb) << k.name << ": back in the pool";
    Run(0.5);
    gm_->ResetPlayers();
    map_->totalEssenceCollectedUponLevelUp = 0;
    engine_.Advance(kFrame);
  }
}

// A character's touch takes a pickup with its kind's operation and flash; a magnet is
// left while that character's super magnet runs; an unknown kind stays.
TEST_F(PickupsTest, TouchTakesThePickupOfEachKind) {
  std::vector<CharacterObject*> c = Join({kSheep});
  const struct {
    int32_t kind;
    float superMagnet;
    bool taken;
  } cases[] = {
      {LootScript::kCoins, 0, true},       {LootScript::kApple, 0, true},
      {LootScript::kMedkit, 0, true},      {LootScript::kFreeCoupon, 0, true},
      {LootScript::kMagnet, 0, true},      {LootScript::kMagnet, 3, false},
      {LootScript::kPills, 0, true},       {LootScript::kAdrenaline, 0, true},
      {LootScript::kFlamethrower, 0, true}, {LootScript::kAssaultRifle, 0, true},
      {9, 0, false},
  };
  for (const auto& k : cases) {
    const LootScript::KindRow* row = LootScript::Row(k.kind == 9 ? 0 : k.kind);
    c[0]->timeWithMagneticGrab = k.superMagnet;
    const int loot = map_->totalLootCollectedUponLevelUp;
    Object* pickup = DropLoot(row->pickupEffect, c[0]->object().position() + Vec3{300, 0, 0}, 4);
    pickup->GetComponent<LootScript>()->TypeOfLoot = k.kind;
    engine_.Advance(kFrame);
    pickup->SetPosition(c[0]->object().position());
    Run(0.1);
    EXPECT_EQ(!pickup->activeSelf(), k.taken) << k.kind;
    EXPECT_EQ(Active(row->flashEffect) > 0, k.taken) << k.kind;
    if (k.taken) {
      Object* flash = FirstActive(row->flashEffect);
      EXPECT_TRUE(flash->GetComponent<LootEffect>()->isToGrab);
      EXPECT_NEAR(flash->position().x - pickup->position().x, row->flashOffsetX, 1e-3f) << k.kind;
    }
    EXPECT_EQ(map_->totalLootCollectedUponLevelUp, loot + (k.kind == LootScript::kCoins ? 4 : 0)) << k.kind;
    pickup->SetActive(false);
    Run(0.5);
  }
}

// The giraffe's neck swing (a zone tagged "altcol") draws orbs to its giraffe and
// takes coins and apples, leaving every other pickup; pickups that have lain long
// enough to fall asleep are met all the same, and so is an orb by a growing magnet.
TEST_F(PickupsTest, GiraffeNeckTakesOrbsCoinsAndApplesOnly) {
  constexpr int32_t kGiraffe = 8;
  std::vector<CharacterObject*> c = Join({kGiraffe});
  const Vec3 spot = c[0]->object().position() + Vec3{600, 0, 0};
  Object* orb = DropOrb(spot + Vec3{-30, 0, 0}, 6);
  const struct {
    int effect;
    bool taken;
  } pickups[] = {{EffectId::kCoinsPickup, true},    {EffectId::kApplePickup, true},
                 {EffectId::kMedkitPickup, false},  {EffectId::kMagnetPickup, false},
                 {EffectId::kPillsPickup, false},   {EffectId::kFreeCouponPickup, false}};
  std::vector<Object*> dropped;
  float dx = 0;
  for (const auto& p : pickups) dropped.push_back(DropLoot(p.effect, spot + Vec3{dx += 8, 20, 0}, 3));
  Run(2.0);  // long enough to fall asleep
  EXPECT_FALSE(orb->GetComponent<RigidBody>()->isAwake()) << "a resting orb costs no step";
  EXPECT_FALSE(dropped[0]->GetComponent<RigidBody>()->isAwake());

  Object* neck = map_->ReturnOrCreateEffect(EffectId::kNeckSwing);
  neck->SetTag("altcol");
  neck->GetComponent<AreaDamage>()->characterObjectAttacking = c[0];
  neck->SetPosition(spot);
  neck->SetActive(true);
  neck->GetComponent<CircleCollider>()->SetEnabled(true);
  Run(0.1);
  neck->SetActive(false);
  Run(1.5);
  EXPECT_FALSE(orb->activeSelf());
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, 6);
  EXPECT_EQ(map_->totalLootCollectedUponLevelUp, 3) << "the coins";
  for (size_t i = 0; i < std::size(pickups); ++i)
    EXPECT_EQ(!dropped[i]->activeSelf(), pickups[i].taken) << pickups[i].effect;

  // An orb asleep on the ground meets a magnet that grows onto it.
  Object* late = DropOrb(c[0]->object().position() + Vec3{250, 0, 0}, 2);
  Run(2.0);
  SetMagnet(*c[0], 300);
  Run(1.0);
  EXPECT_FALSE(late->activeSelf());
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, 8);
}

// A resting butterfly pays 5 essence without XP once and flies off; one in flight
// cannot be touched. Its draws fall back as they should.
TEST_F(PickupsTest, ButterflyPaysOncePerRestAndFallsBackWhenDrawsFail) {
  std::vector<CharacterObject*> c = Join({kSheep});
  map_->GenerateButterFlies(1);
  Object* b = FirstActive(kButterfly);
  ASSERT_NE(b, nullptr);
  auto* butterfly = b->GetComponent<ButterflyScript>();
  EXPECT_TRUE(butterfly->isMoving);
  b->SetPosition(c[0]->object().position() + Vec3{0, 5, 0});
  Run(0.2);
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, 0) << "in flight it cannot be touched";

  butterfly->StopMovement();
  b->SetPosition(c[0]->object().position() + Vec3{0, 5, 0});
  Run(0.2);
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, ButterflyScript::kTouchEssence);
  EXPECT_FLOAT_EQ(map_->currentXP, 0);
  EXPECT_TRUE(butterfly->isMoving) << "it flies off at once";
  Run(0.5);
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, ButterflyScript::kTouchEssence);

  butterfly->spawnExclusionMin = {-4000, -4000};
  butterfly->spawnExclusionMax = {4000, 4000};
  butterfly->spawnRangeMin = {-3000, -3000};
  butterfly->spawnRangeMax = {3000, 3000};
  const Vec2 spawn = butterfly->SpawnPosition();
  EXPECT_EQ(spawn.x, butterfly->moveBoundsMin.x);
  EXPECT_EQ(spawn.y, butterfly->moveBoundsMin.y);
  butterfly->minMoveDistance = 800;  // longer than any offset the disc gives
  const Vec2 next = butterfly->NearbyPoint({0, 0});
  EXPECT_FLOAT_EQ(next.x, 800);
  EXPECT_FLOAT_EQ(next.y, 0);
}

}  // namespace
}  // namespace horde
