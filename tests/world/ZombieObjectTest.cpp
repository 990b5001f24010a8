// Zombies in the scene "gameplay": the hand-out with health, armour and looks, the
// chase, contact hits, the hits taken with their status effects, the kill with its
// orb, the return after death and the brute's win. Zombies are copied from their
// templates and handed out the way the run director does it; players are joined
// and given their animals the way a run sets them up.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/GameplayScene.h"
#include "scenes/ZombieTemplates.h"
#include "tests/support/GameplayTest.h"
#include "weapons/WeaponManager.h"
#include "world/MapManager.h"
#include "world/ZombieChatWindow.h"
#include "world/ZombieKinds.h"
#include "world/ZombieObject.h"

namespace horde {
namespace {

constexpr int kSheep = 0, kDuck = 3, kGorilla = 11, kRhino = 14;
constexpr int kZombie = 100, kAngry = 102, kBrute = 108, kBomber = 111;
constexpr double kFrame = 1.0 / 60.0;

class ZombieObjectTest : public GameplayTest {
 protected:
  ZombieObjectTest() : GameplayTest({.seed = 11, .map = 1, .noHitValues = true}) {}
  // A joined player with the animal charId made under it at pos.
  CharacterObject* Join(int charId, Vec3 pos) {
    Object* player = engine_.CreateObject("Player");
    auto* ui = player->AddComponent<PlayerUISetup>();
    ui->myPlayerNumber = static_cast<int32_t>(map_->playerObjects.size());
    map_->playerObjects.emplace_back(player);
    map_->playerInputTypes.emplace_back("Keyboard");
    Object* o = engine_.Instantiate(AnimalTemplate(charId), pos);
    auto* c = o->GetComponent<CharacterObject>();
    c->SetNewCharacter(charId);
    // The hits these tests deal are the only ones: the animal's own weapons go.
    if (auto* loadout = o->GetComponent<WeaponManager>())
      while (!loadout->weapons.empty()) loadout->RemoveWeaponAt(0);
    o->SetParent(player);
    ui->MyCharacter = o;
    return c;
  }
  // A copy of the kind's template, handed out as the run director does it.
  ZombieObject* Copy(int kind, Vec3 pos) {
    Object* o = engine_.Instantiate(ZombieTemplate(kind), pos);
    return o ? o->GetComponent<ZombieObject>() : nullptr;
  }
  static void HandOut(ZombieObject* z, int kind, Vec3 pos) {
    z->SetupMainVars();
    z->SetNewCharacter(kind);
    z->RelocateZombie();
    z->object().SetPosition(pos);
    z->object().SetActive(true);
  }
  ZombieObject* Spawn(int kind, Vec3 pos) {
    ZombieObject* z = Copy(kind, pos);
    HandOut(z, kind, pos);
    return z;
  }
  // An attacker's stat block with none of its animal's bonuses.
  static CharacterStats Attacker(int charId) {
    CharacterStats s(charId, [](int lo, int) { return lo; });
    s.BonusMelee = s.BonusRanged = s.BonusMagic = s.Wildsmithing = 0;
    s.CriticalChance = s.CriticalDamage = s.Knockback = s.Luck = 0;
    return s;
  }
  static ItemRef Weapon(int id, float damage) {
    ItemRef w = MakeItem(id);
    w->WeaponDamage = damage;
    w->CriticalChance = w->CriticalDamage = w->Knockback = w->Luck = 0;
    return w;
  }
  static Vec2 Velocity(const ZombieObject* z) { return z->myRigidBody->velocity(); }
};

// Every kind's template must hold the layout the component reads by position, or
// the sorting, the eyes and the boss bar write the wrong parts.
TEST_F(ZombieObjectTest, EveryTemplateKeepsTheLayoutTheZombieReads) {
  const int zombiesLayer = engine_.physics().NameToLayer("zombies");
  for (const ZombieTemplateRow& row : ZombieTemplateRows()) {
    SCOPED_TRACE(row.name);
    ZombieObject* z = Copy(row.id, {row.id * 200.0f, 3000, 0});
    ASSERT_NE(z, nullptr);
    Object& o = z->object();
    EXPECT_FALSE(o.activeSelf()) << "a copy waits switched off";
    EXPECT_TRUE(o.CompareTag("enemy"));
    EXPECT_EQ(o.layer(), zombiesLayer);
    for (int i = 0; i < 3; ++i) HandOut(z, row.id, {row.id * 200.0f, 3000, 0});
    engine_.Advance(kFrame);
    const ZombieKindRow* kind = FindZombieKind(row.id);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(z->spriteRenderersOfCharacter.size(), ZombieSortOffsets(kind->sortGroup).size())
        << "one entry per renderer, however often it is handed out";
    EXPECT_EQ(&z->spriteRendererOfShadow->object(), o.GetChild(1));
    EXPECT_EQ(z->myRigidBody->mass(), kind->mass);
    EXPECT_EQ(z->myEyes.size(), kind->hasLooks ? 2u : 0u);
    EXPECT_EQ(static_cast<bool>(z->healthBar), row.id == kBrute);
    EXPECT_FALSE(z->myCharStats->Name.empty());
  }
}

// Health = base × (map factor + 0.2 per extra player) × armour; the armour comes
// from the level of this hand-out, never from the run the object first served in.
TEST_F(ZombieObjectTest, HealthFollowsMapPlayersAndTheArmourOfThisHandOut) {
  struct HealthCase {
    int map = 1, players = 1, level = 1, kind = kZombie;
    float factor = 1;
    bool wood = false, metal = false;
    int servedAtLevel = 0;  // the same object handed out before at this level, 0 for a new copy
  };
  const HealthCase cases[] = {
      {.map = 1, .players = 1, .level = 1, .factor = 0.75f},
      {.map = 3, .players = 3, .level = 1, .factor = 1.7f, .servedAtLevel = 1},
      {.map = 3, .players = 3, .level = 12, .factor = 1.7f * 2.5f, .wood = true, .servedAtLevel = 1},
      {.map = 5, .players = 2, .level = 25, .factor = 2.0f * 3.5f, .metal = true, .servedAtLevel = 12},
      {.map = 1, .players = 1, .level = 1, .factor = 0.75f, .servedAtLevel = 25},
      {.map = 9, .players = 1, .level = 25, .kind = kAngry, .factor = 0.8f},
      {.map = 2, .players = 4, .level = 20, .kind = kBrute, .factor = 1.6f},
  };
  for (const HealthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << c.map << " players " << c.players << " level " << c.level);
    map_->playerObjects.clear();
    map_->playerInputTypes.clear();
    for (int p = 0; p < c.players; ++p) {
      map_->playerObjects.emplace_back(engine_.CreateObject("Joined"));
      map_->playerInputTypes.emplace_back("Keyboard");
    }
    gm_->currentMapChoose = c.map;
    ZombieObject* z = nullptr;
    if (c.kind == kZombie) {
      z = Copy(kZombie, {0, 2000, 0});
      for (int level : {c.servedAtLevel, c.level}) {
        if (level == 0) continue;
        map_->currentLevel = level;
        z->object().SetActive(false);
        HandOut(z, c.kind, {0, 2000, 0});
      }
    } else {
      map_->currentLevel = c.level;
      z = Spawn(c.kind, {0, 2500, 0});
    }
    EXPECT_EQ(z->hasWoodProtection, c.wood);
    EXPECT_EQ(z->hasMetalProtection, c.metal);
    EXPECT_NEAR(z->myCharStats->Health, z->myCharStats->HealthInitial * c.factor, 1e-3f);
    EXPECT_NEAR(z->myCharStats->MaxHealth, z->myCharStats->MaxHealthInitial * c.factor, 1e-3f);
    engine_.Advance(kFrame);
    const std::string torso = z->spriteRenderersOfCharacter[0]->sprite;
    if (c.kind == kZombie) {
      EXPECT_EQ(torso == "zombie_torso_wood", c.wood) << torso;
      EXPECT_EQ(torso == "zombie_torso_metal", c.metal) << torso;
    }
  }
}

// The zombie chases the nearest living character (the lower player number on a
// tie), picks another when its target dies, and stands still once nobody lives.
TEST_F(ZombieObjectTest, ChasesTheNearestLivingPlayerAndStopsWhenNoneIsLeft) {
  CharacterObject* first = Join(kSheep, {-600, 0, 0});
  CharacterObject* second = Join(kSheep, {600, 0, 0});
  ZombieObject* z = Spawn(kZombie, {0, 0, 0});
  EXPECT_EQ(z->playerTarget.get(), &first->object()) << "equal distance: the earlier player";
  engine_.Advance(0.3);
  const float v = z->speed * (1 + z->GetCharacterSpeedIncrease() / 100);
  EXPECT_NEAR(Velocity(z).x, -v, 0.5f);
  EXPECT_NEAR(Velocity(z).y, 0, 0.5f);

  first->myCharStats->Health = 0;
  engine_.Advance(0.1);
  EXPECT_EQ(z->playerTarget.get(), &second->object());
  EXPECT_GT(Velocity(z).x, 0) << "turned to the living player";
  EXPECT_GT(Quat::Angle(z->object().GetChild(0)->localRotation(), Quat::Identity()), 179.0f)
      << "faces right while walking right";

  second->myCharStats->Health = 0;
  engine_.Advance(0.1);
  EXPECT_FALSE(z->playerTarget);
  EXPECT_EQ(Velocity(z), Vec2{}) << "a zombie with nobody to chase does not slide on";
}

// An angry zombie beyond 250 units aims 15 × v ahead of a walking player; within
// 250 it runs straight at the player.
TEST_F(ZombieObjectTest, AngryZombieLeadsAWalkingPlayerOnlyFromAfar) {
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  ZombieObject* z = Spawn(kAngry, {0, -260, 0});
  engine_.Advance(kFrame);
  const float v = z->speed * (1 + z->GetCharacterSpeedIncrease() / 100);
  const struct { float y; Vec2 chased; } cases[] = {{-260, {15 * v, 0}}, {-200, {0, 0}}};
  for (const auto& c : cases) {
    player->directionMoving = {1, 0};
    z->object().SetPosition({0, c.y, 0});
    z->UpdateMovement();
    const Vec2 expected = (Vec2{c.chased.x, c.chased.y} - Vec2{0, c.y}).Normalized();
    EXPECT_NEAR(z->moveDirection.x, expected.x, 1e-4f) << c.y;
    EXPECT_NEAR(z->moveDirection.y, expected.y, 1e-4f) << c.y;
  }
}

// Draw order: s = -5 × y rounded half to even, the shadow 4 below, the parts at
// their group's offsets.
TEST_F(ZombieObjectTest, SortsItsPartsFromItsHeight) {
  ZombieObject* z = Spawn(kBomber, {0, 0.5f, 0});
  engine_.Advance(kFrame);
  z->object().SetPosition({0, 0.5f, 0});
  z->UpdateSortingOrderAndOthers();
  EXPECT_EQ(z->currentSortingValue, -2);
  EXPECT_EQ(z->spriteRendererOfShadow->sortingOrder, -6);
  const std::span<const int32_t> offsets = ZombieSortOffsets(ZombieSortGroup::kArmed);
  for (size_t i = 0; i < offsets.size(); ++i)
    EXPECT_EQ(z->spriteRenderersOfCharacter[i]->sortingOrder, -2 + offsets[i]) << i;
}

// Every kind follows the rules of its row in the kind table, and only those: the
// spitters stand off to spit, the angry kinds lead a walking player from afar and
// have red eyes, the plain zombie wears armour from team level 10 on.
TEST_F(ZombieObjectTest, EveryKindFollowsItsRowOfTheKindTable) {
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  map_->currentLevel = 10;
  for (const ZombieKindRow& row : ZombieKindRows()) {
    SCOPED_TRACE(row.id);
    ZombieObject* z = Spawn(row.id, {0, -300, 0});
    engine_.Advance(kFrame);
    EXPECT_EQ(z->hasWoodProtection, row.wearsArmour);
    for (const Handle<Object>& eye : z->myEyes)
      EXPECT_EQ(eye->GetComponent<SpriteRenderer>()->color == (Color{1, 0, 0, 1}), row.redEyes);
    player->directionMoving = {1, 0};
    // A spit would hold the spitter still for its length: only the walking is looked at.
    z->isReadyToSpitt = false;
    z->object().SetPosition({0, -300, 0});
    z->UpdateMovement();
    EXPECT_EQ(z->moveDirection.x > 0.01f, row.leads) << "aims ahead of the walker";
    z->object().SetPosition({0, -200, 0});
    z->UpdateMovement();
    EXPECT_EQ(z->moveDirection == Vec2{}, row.spits) << "stands off within 250";
    z->object().SetActive(false);
  }
}

// A zombie on a player hits at most once per its Cooldown, and not at all while frozen.
TEST_F(ZombieObjectTest, ContactHitsOncePerCooldownAndNeverWhileFrozen) {
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  ZombieObject* z = Spawn(kZombie, {60, 0, 0});
  const float cooldown = z->myCharStats->Cooldown;
  const float perHit = PlayerHitDamage(z->myCharStats->zombieAttack, player->myCharStats->GetCharacterTotalDefense());
  std::vector<double> hits;
  float taken = 0;
  for (int i = 0; i < 150; ++i) {
    engine_.Advance(0.02, 0.02);
    if (player->GetTotalDmgTaken() > taken) hits.push_back(engine_.gameTime());
    taken = player->GetTotalDmgTaken();
  }
  ASSERT_GE(hits.size(), 2u) << "the zombie reached the player";
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], cooldown - 1e-3) << i;
  EXPECT_NEAR(taken, perHit * static_cast<float>(hits.size()), 1e-4f);

  z->isFrozen = true;
  engine_.Advance(2.0, 0.02);
  EXPECT_EQ(player->GetTotalDmgTaken(), taken);
}

// A zombie that strays 1500 units from its target is put back into play at its
// next check; from team level 30 on it is switched off instead.
TEST_F(ZombieObjectTest, StrayingZombieIsSwitchedOffFromLevelThirty) {
  Join(kSheep, {0, 0, 0});
  map_->currentLevel = 30;
  ZombieObject* near = Spawn(kZombie, {900, 0, 0});
  ZombieObject* far = Spawn(kZombie, {3000, 0, 0});
  ZombieObject* brute = Spawn(kBrute, {0, 3000, 0});
  engine_.Advance(4.3);
  EXPECT_TRUE(near->object().activeSelf());
  EXPECT_FALSE(far->object().activeSelf());
  EXPECT_TRUE(far->isHibernating);
  EXPECT_EQ(far->object().position(), kActorParkPosition);
  EXPECT_TRUE(brute->object().activeSelf()) << "the brute is never brought back";
}

struct HitCase {
  const char* name;
  int attacker = kSheep, item = 0, kind = kZombie;
  float damage = 0;
  int level = 1;
  float classBonus = 0, critChance = 0, critDamage = 0, knockback = 0, luck = 0;
  float expected = 0;         // health lost
  float holdSeconds = 0;      // movement hold of the knockback, 0 for none
  float frozenSeconds = 0;    // 0 for none
  float confusedSeconds = 0;  // 0 for none
};

const HitCase kHitCases[] = {
    {.name = "melee rounds 14.5 down", .item = 112, .damage = 10, .classBonus = 4.5f, .expected = 14},
    {.name = "melee rounds 15.5 up", .item = 112, .damage = 10, .classBonus = 5.5f, .expected = 16},
    {.name = "negative damage deals 1", .item = 112, .damage = -3, .expected = 1},
    {.name = "critical doubles", .item = 112, .damage = 10, .critChance = 250, .critDamage = 2, .expected = 20},
    {.name = "critical without factor", .item = 112, .damage = 10, .critChance = 250, .expected = 10},
    {.name = "critical factor below 1 never weakens", .item = 112, .damage = 10, .critChance = 250,
     .critDamage = 0.2f, .expected = 10},
    {.name = "critical factor 1.5", .item = 112, .damage = 10, .critChance = 250, .critDamage = 1.5f, .expected = 15},
    {.name = "ranged multiplier", .item = 105, .damage = 10, .classBonus = 5, .expected = 13},
    {.name = "placeable wildsmithing / 5, caltrops tenth", .item = 118, .damage = 3, .classBonus = 10,
     .knockback = 20, .expected = 5, .holdSeconds = 0.118f},
    {.name = "knockback holds", .item = 112, .damage = 1, .knockback = 50, .expected = 1, .holdSeconds = 0.55f},
    {.name = "toxic cloud never knocks back", .item = 122, .damage = 1, .knockback = 50, .expected = 1},
    {.name = "rhino doubles horned charge", .attacker = kRhino, .item = 120, .damage = 1, .knockback = 30,
     .expected = 1, .holdSeconds = 0.64f},
    {.name = "horned charge of another", .item = 120, .damage = 1, .knockback = 30, .expected = 1,
     .holdSeconds = 0.37f},
    {.name = "ice shards level 4 crit 150", .item = 136, .damage = 5, .level = 4, .critChance = 150, .luck = 100,
     .expected = 5, .frozenSeconds = 9},
    {.name = "brute never frozen or pushed", .item = 136, .kind = kBrute, .damage = 5, .level = 4,
     .critChance = 150, .knockback = 50, .luck = 100, .expected = 5},
    {.name = "duck's quack confuses 5 s", .attacker = kDuck, .item = 103, .damage = 2, .luck = 300, .expected = 2,
     .confusedSeconds = 5},
    {.name = "gorilla's slam confuses 3 s", .attacker = kGorilla, .item = 116, .damage = 2, .luck = 300,
     .expected = 2, .confusedSeconds = 3},
    {.name = "another's quack never confuses", .item = 103, .damage = 2, .luck = 300, .expected = 2},
};

// Each row of the hit table in a scene of its own.
class ZombieHitTest : public ZombieObjectTest, public ::testing::WithParamInterface<HitCase> {};

// The hit table: damage with its rounding, critical hits, the knockback by weapon
// and attacker, freezing and confusion by weapon, attacker and kind.
TEST_P(ZombieHitTest, GivesDamageKnockbackAndStatus) {
  const HitCase& c = GetParam();
  SCOPED_TRACE(c.name);
  CharacterObject* who = Join(c.attacker, {-150, 5000, 0});
  ZombieObject* z = Spawn(c.kind, {0, 5000, 0});
  engine_.Advance(kFrame);
  z->myCharStats->Health = 100000;
  CharacterStats stats = Attacker(c.attacker);
  ItemRef w = Weapon(c.item, c.damage);
  w->WeaponLevel = c.level;
  w->Knockback = c.knockback;
  stats.CriticalChance = c.critChance;
  stats.CriticalDamage = c.critDamage;
  stats.Luck = c.luck;
  switch (w->ClassWeapon()) {
    case Item::WeaponClass::MELEE: stats.BonusMelee = c.classBonus; break;
    case Item::WeaponClass::RANGED: stats.BonusRanged = c.classBonus; break;
    case Item::WeaponClass::MAGIC: stats.BonusMagic = c.classBonus; break;
    case Item::WeaponClass::PLACEABLE: stats.Wildsmithing = c.classBonus; break;
  }
  const float dealt = z->GetHit(stats, *w, z->GetComponent<CircleCollider>(), who);
  EXPECT_EQ(dealt, c.expected);
  EXPECT_EQ(z->myCharStats->Health, 100000 - c.expected);
  EXPECT_EQ(who->GetTotalDmgDone(), c.expected);
  EXPECT_EQ(!z->canMove, c.holdSeconds > 0);
  if (c.holdSeconds > 0) {
    const float a = c.holdSeconds > 0 ? (c.holdSeconds - 0.1f) / 0.009f : 0;
    EXPECT_NEAR(Velocity(z).x, a * z->KnockbackMultiplier / z->myRigidBody->mass(), 1.0f) << "pushed away";
  }
  EXPECT_EQ(z->isFrozen, c.frozenSeconds > 0);
  EXPECT_EQ(z->isConfused, c.confusedSeconds > 0);
  const float until = std::max({c.holdSeconds, c.frozenSeconds, c.confusedSeconds});
  if (until > 0) {
    engine_.Advance(until - 0.05);
    EXPECT_EQ(!z->canMove, c.holdSeconds > 0.06f);
    EXPECT_EQ(z->isFrozen, c.frozenSeconds > 0);
    EXPECT_EQ(z->isConfused, c.confusedSeconds > 0);
    engine_.Advance(0.1);
    EXPECT_TRUE(z->canMove);
    EXPECT_FALSE(z->isFrozen);
    EXPECT_FALSE(z->isConfused);
  }
}

INSTANTIATE_TEST_SUITE_P(HitTable, ZombieHitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Fault guarded: the freeze and confusion overlays were never placed. Each is taken
// from the pool, hung under its zombie (50 below for ice, 100 above for confusion)
// and drawn 3 above the zombie's sorting value.
TEST_F(ZombieObjectTest, StatusOverlaysHangUnderTheirZombie) {
  const struct { const char* what; int attacker, item, effect; float yOffset; } cases[] = {
      {"ice shards freeze", kSheep, 136, EffectId::kFrozenOverlay, -50},
      {"the duck's quack confuses", kDuck, 103, EffectId::kConfusionOverlay, 100},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 at{600.0f * static_cast<float>(row++), 40, 0};
    CharacterObject* who = Join(c.attacker, at + Vec3{-150, 0, 0});
    ZombieObject* z = Spawn(kZombie, at);
    engine_.Advance(kFrame);
    z->myCharStats->Health = 1000;
    z->UpdateSortingOrderAndOthers();
    ASSERT_EQ(z->currentSortingValue, -200);
    CharacterStats stats = Attacker(c.attacker);
    stats.Luck = 300;
    z->GetHit(stats, *Weapon(c.item, 1), nullptr, who);
    ASSERT_TRUE(z->isFrozen || z->isConfused);
    Object* overlay = nullptr;
    for (const Handle<Object>& h : map_->effectManager->effectConfigs[static_cast<size_t>(c.effect)].effectList)
      if (h && h->parent() == &z->object()) overlay = h.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->position(), (at + Vec3{0, c.yOffset, 0}));
    EXPECT_EQ(overlay->GetComponent<SpriteRenderer>()->sortingOrder, -197);
    who->myCharStats->Health = 0;  // out of the next row's chase
  }
}

// Fault guarded: the angry kinds showed white eyes all through their first life and
// turned red only after their first return.
TEST_F(ZombieObjectTest, AngryKindsHaveRedEyesFromTheirFirstHandOut) {
  const struct { int kind; bool red; } cases[] = {{102, true}, {106, true}, {100, false}, {104, false}};
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ZombieObject* z = Spawn(c.kind, {300.0f * static_cast<float>(row++), 2000, 0});
    engine_.Advance(kFrame);
    ASSERT_EQ(z->myEyes.size(), 2u);
    for (const Handle<Object>& eye : z->myEyes)
      EXPECT_EQ(eye->GetComponent<SpriteRenderer>()->color == (Color{1, 0, 0, 1}), c.red);
  }
}

// Fault guarded: the desire balloon was never built. A zombie coming back while no
// zombie has been spawned on kills shows one, 45 right of and 120 above it, that
// follows it while it walks and switches off when it dies.
TEST_F(ZombieObjectTest, DesireBalloonFollowsItsZombieUntilItDies) {
  CharacterObject* who = Join(kSheep, {-900, 0, 0});
  ZombieObject* z = Spawn(kZombie, {0, 0, 0});
  engine_.Advance(kFrame);
  map_->currentZombies = 0;
  z->GetHit(Attacker(kSheep), *Weapon(112, 1000), nullptr, who);
  engine_.Advance(5.3);
  ASSERT_TRUE(z->IsAlive()) << "back again";
  EXPECT_TRUE(z->hasSpecialDesire);
  const auto& balloons = map_->effectManager->effectConfigs[EffectId::kDesireBalloon].effectList;
  ASSERT_EQ(balloons.size(), 1u);
  Object* balloon = balloons[0].get();
  ASSERT_TRUE(balloon->activeSelf());
  const ZombieChatWindow* window = balloon->GetComponent<ZombieChatWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->targetZombie.get(), z);
  EXPECT_FALSE(balloon->GetChild(0)->GetComponent<SpriteRenderer>()->sprite.empty()) << "a food is shown";
  for (int i = 0; i < 3; ++i) {
    z->object().SetPosition({100.0f * static_cast<float>(i), -40, 0});
    engine_.Advance(kFrame);
    EXPECT_EQ(balloon->position(), (z->object().position() + Vec3{45, 120, 0})) << i;
  }

  z->GetHit(Attacker(kSheep), *Weapon(112, 100000), nullptr, who);
  engine_.Advance(kFrame);
  EXPECT_FALSE(balloon->activeSelf());
}

// A balloon asked to follow nothing, something that is no zombie, or a dead zombie
// switches itself off at once, and so does one missing its food picture.
TEST_F(ZombieObjectTest, DesireBalloonRefusesWhatItCannotFollow) {
  ZombieObject* z = Spawn(kZombie, {0, 600, 0});
  ZombieObject* dead = Spawn(kZombie, {0, 0, 0});
  engine_.Advance(kFrame);
  dead->SetDeathValues();
  Object* plain = engine_.CreateObject("Rock");
  for (Object* target : {static_cast<Object*>(nullptr), plain, &dead->object()}) {
    Object* balloon = map_->ReturnOrCreateEffect(EffectId::kDesireBalloon);
    ASSERT_NE(balloon, nullptr);
    balloon->SetActive(true);
    balloon->GetComponent<ZombieChatWindow>()->SetChatBaloon(target);
    EXPECT_FALSE(balloon->activeSelf()) << (target ? target->name : "none");
  }

  // A balloon without its food picture says so and stays off.
  log::Capture capture;
  Object* bare = engine_.CreateObject("BareBalloon");
  bare->SetActive(false);
  bare->AddComponent<ZombieChatWindow>();
  bare->SetActive(true);
  EXPECT_FALSE(bare->activeSelf());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "ZombieChatWindow: "));
  bare->SetActive(true);
  bare->GetComponent<ZombieChatWindow>()->SetChatBaloon(&z->object());
  EXPECT_FALSE(bare->activeSelf());
}

// A frozen or dead zombie stands where it is instead of sliding on at its chase velocity.
TEST_F(ZombieObjectTest, FrozenAndDeadZombiesStopInsteadOfSliding) {
  CharacterObject* who = Join(kSheep, {-800, 0, 0});
  ZombieObject* frozen = Spawn(kZombie, {0, 0, 0});
  ZombieObject* dead = Spawn(kZombie, {0, 400, 0});
  engine_.Advance(0.5);
  ASSERT_LT(Velocity(frozen).x, -1) << "chasing";
  CharacterStats stats = Attacker(kSheep);
  stats.Luck = 300;
  frozen->myCharStats->Health = 1000;
  frozen->GetHit(stats, *Weapon(136, 1), nullptr, who);
  ASSERT_TRUE(frozen->isFrozen);
  dead->GetHit(stats, *Weapon(112, 1000), nullptr, who);
  ASSERT_FALSE(dead->IsAlive());
  engine_.Advance(kFrame);
  const Vec3 f = frozen->object().position(), d = dead->object().position();
  engine_.Advance(1.0);
  EXPECT_EQ(frozen->object().position(), f);
  EXPECT_EQ(dead->object().position(), d);
}

// Overlapping movement holds end with the last of them, not the first.
TEST_F(ZombieObjectTest, OverlappingMovementHoldsEndWithTheLast) {
  ZombieObject* z = Spawn(kZombie, {0, 0, 0});
  engine_.Advance(kFrame);
  z->DisableMovementFor(1.0f);
  engine_.Advance(0.2);
  z->DisableMovementFor(0.3f);
  engine_.Advance(0.5);  // the second ended at 0.5, the first runs to 1.0
  EXPECT_FALSE(z->canMove);
  engine_.Advance(0.35);
  EXPECT_TRUE(z->canMove);
}

// Two venom chains tick side by side: 2 damage a second, the counter falls by 2 and
// can end below 0.
TEST_F(ZombieObjectTest, PoisonChainsTickSideBySide) {
  ZombieObject* z = Spawn(kZombie, {0, 0, 0});
  engine_.Advance(kFrame);
  z->myCharStats->Health = 100;
  for (int i = 0; i < 2; ++i) {
    z->timePoisoned = 3;
    z->StartPoisonEffect();
  }
  engine_.Advance(1.01);
  EXPECT_EQ(z->myCharStats->Health, 98);
  engine_.Advance(3.0);
  EXPECT_EQ(z->myCharStats->Health, 96);
  EXPECT_EQ(z->timePoisoned, -1);
}

// A kill counts once for the attacker, drops exactly one orb, switches the body
// off for hits and leaves every later hit at 0.
TEST_F(ZombieObjectTest, KillCountsOnceAndDropsOneOrb) {
  CharacterObject* who = Join(kSheep, {-300, 0, 0});
  ZombieObject* z = Spawn(kZombie, {0, 0, 0});
  engine_.Advance(kFrame);
  const int orbs = ActiveEffects(EffectId::kEssenceOrb);
  const CharacterStats stats = Attacker(kSheep);
  const ItemRef w = Weapon(112, 1000);
  EXPECT_EQ(z->GetHit(stats, *w, nullptr, who), 1000);
  EXPECT_EQ(z->GetHit(stats, *w, nullptr, who), 0) << "already dead";
  EXPECT_EQ(z->GetHitFlamethrower(who), 0);
  EXPECT_EQ(who->GetZombiesKilled(), 1);
  EXPECT_EQ(ActiveEffects(EffectId::kEssenceOrb), orbs + 1);
  EXPECT_FALSE(z->GetComponent<CircleCollider>()->enabled());
  EXPECT_FALSE(z->canMove);
  EXPECT_EQ(z->myCharStats->Health, 0);
}

// The orb's essence: the kind's base plus the level adjustment, never below 0.
TEST(ZombieKinds, EssenceByKindAndLevelIsNeverNegative) {
  const struct { int kind, level, essence; } cases[] = {
      {100, 1, 5}, {100, 8, 3}, {100, 15, 2}, {100, 20, 4}, {100, 25, 1}, {110, 30, 7},
      {108, 30, 497}, {111, 3, 2}, {111, 8, 0}, {111, 15, 0}, {111, 25, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ZombieEssence(c.kind, c.level), c.essence) << c.kind << " at " << c.level;
}

TEST(ZombieKinds, HitNumbersFollowTheDisplaySetting) {
  const struct { int setting; bool normal, critical; } cases[] = {
      {0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {7, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ShowsHitNumber(c.setting, false), c.normal) << c.setting;
    EXPECT_EQ(ShowsHitNumber(c.setting, true), c.critical) << c.setting;
  }
}

// A killed zombie lives again with full health 5.2 s after its death; from team
// level 30 on it is parked for good instead.
TEST_F(ZombieObjectTest, ReturnsFivePointTwoSecondsAfterDeathBelowLevelThirty) {
  CharacterObject* who = Join(kSheep, {-400, 0, 0});
  for (int level : {29, 30}) {
    SCOPED_TRACE(level);
    map_->currentLevel = level;
    ZombieObject* z = Spawn(kZombie, {0, (level - 29) * 300.0f, 0});
    engine_.Advance(kFrame);
    const float full = z->myCharStats->MaxHealth;
    z->GetHit(Attacker(kSheep), *Weapon(112, 1000), nullptr, who);
    engine_.Advance(5.1);
    EXPECT_FALSE(z->IsAlive());
    EXPECT_TRUE(z->object().activeSelf());
    engine_.Advance(0.15);
    if (level < 30) {
      EXPECT_TRUE(z->object().activeSelf());
      EXPECT_EQ(z->myCharStats->Health, full);
      EXPECT_TRUE(z->GetComponent<CircleCollider>()->enabled());
      EXPECT_EQ(z->spriteRenderersOfCharacter[0]->color, Color::White()) << "the fade is undone";
    } else {
      EXPECT_FALSE(z->object().activeSelf());
      EXPECT_TRUE(z->isHibernating);
    }
  }
}

// The brute killed at team level 30 wins the run once, however often it is hit after.
TEST_F(ZombieObjectTest, BruteKilledAtLevelThirtyWinsOnce) {
  CharacterObject* who = Join(kSheep, {-600, 0, 0});
  map_->currentLevel = 30;
  map_->totalEssenceCollectedUponLevelUp = 7;
  const int64_t banked = gm_->totalEssenceToSpend;
  ZombieObject* brute = Spawn(kBrute, {0, 0, 0});
  engine_.Advance(kFrame);
  const int orbs = ActiveEffects(EffectId::kEssenceOrb);
  const ItemRef w = Weapon(112, 1e7f);
  brute->GetHit(Attacker(kSheep), *w, nullptr, who);
  brute->GetHit(Attacker(kSheep), *w, nullptr, who);
  brute->GetHitByExplosionGeneric();
  EXPECT_TRUE(gm_->wasWon);
  EXPECT_EQ(gm_->totalEssenceToSpend, banked + 7) << "banked once";
  EXPECT_EQ(ActiveEffects(EffectId::kEssenceOrb), orbs + 1);
  EXPECT_FALSE(brute->healthBar->activeSelf());
}

// Below level 30 the brute's death wins nothing.
TEST_F(ZombieObjectTest, BruteKilledBelowLevelThirtyWinsNothing) {
  CharacterObject* who = Join(kSheep, {-600, 0, 0});
  map_->currentLevel = 29;
  ZombieObject* brute = Spawn(kBrute, {0, 0, 0});
  engine_.Advance(kFrame);
  brute->GetHit(Attacker(kSheep), *Weapon(112, 1e7f), nullptr, who);
  EXPECT_FALSE(gm_->wasWon);
}

}  // namespace
}  // namespace horde
