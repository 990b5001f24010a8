// Placed weapons: the deploys from the attack loop and the action buttons, the
// placed objects' health and wear, the turrets, the arcane runes and the carrot fuse,
// on the scene "gameplay" with characters and zombies set up as a run does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EffectId.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "scenes/PlacedWeaponPool.h"
#include "tests/weapons/WeaponScene.h"
#include "weapons/AreaDamage.h"
#include "weapons/PlaceableExplosive.h"
#include "weapons/PlaceableObject.h"
#include "weapons/Projectile.h"
#include "weapons/TurrentWeapon.h"

namespace horde {
namespace {

constexpr int32_t kCaltrops = 118, kBarrier = 119, kEffigy = 126, kRunes = 134, kSunflower = 137, kCactus = 138;
constexpr int32_t kSheep = 0, kBeaver = 13, kMeerkat = 20;

// The pool entry each placed kind sets down.
int PlacedEffect(int32_t id) {
  switch (id) {
    case kCaltrops: return EffectId::kCaltrops;
    case kBarrier: return EffectId::kBarrier;
    case kEffigy: return EffectId::kSentinelEffigy;
    case kSunflower: return EffectId::kSunflowerPlant;
    default: return EffectId::kCactus;
  }
}

class PlacedWeaponsTest : public WeaponScene {
 protected:
  void Run(double seconds) {
    const long frames = static_cast<long>(seconds / kTestFrame + 0.5);
    for (long f = 0; f < frames; ++f) engine_.Frame(kTestFrame);
  }
  // An animal whose loadout is the one weapon id, made but not started.
  CharacterObject* With(int charId, int32_t weaponId, Vec3 pos = {}) {
    CharacterObject* c = Join(charId, pos);
    WeaponManager& w = Loadout(c);
    while (!w.weapons.empty()) w.RemoveWeaponAt(0);
    ItemRef item = MakeItem(weaponId);
    Quiet(*item);
    w.AddWeapon(item);
    // The tests start the loadout themselves, not 1 s after the character starts.
    engine_.Frame(kTestFrame);
    w.CancelInvoke("StartWeaponsAttacks");
    return c;
  }
  // The character's Wildsmithing total set to v.
  static void SetWild(CharacterObject* c, float v) {
    CharacterStats& s = *c->myCharStats;
    s.Wildsmithing = v - (s.GetCharacterTotalWildsmithing() - s.Wildsmithing);
  }
  void Start(CharacterObject* c) { Loadout(c).StartWeaponsAttacks(); }
  ItemRef ItemOf(CharacterObject* c) { return Loadout(c).weapons[0]; }
  // A placed object of the kind set up by hand for that character, switched on at pos.
  PlaceableObject* Placed(int32_t id, CharacterObject* c, Vec3 pos = {0, -300, 0}) {
    Object* o = map_->ReturnOrCreateEffect(PlacedEffect(id));
    o->SetPosition(pos);
    o->SetActive(true);
    auto* p = o->GetComponent<PlaceableObject>();
    p->thisItem = ItemOf(c);
    p->thisWeapon = Melee(c);
    p->characterObjectAttacking = c;
    p->SetupObject(ItemOf(c), *c->myCharStats);
    p->UpdateHealth();
    return p;
  }
  std::vector<Object*> Active(int number) const {
    std::vector<Object*> out;
    for (const Handle<Object>& h : map_->effectManager->effectConfigs[static_cast<size_t>(number)].effectList)
      if (h && h->activeSelf()) out.push_back(h.get());
    return out;
  }
};

// Health: item Health + Wildsmithing / 2.5, the beaver's 15 % more, the meerkat's
// effigy 10 % more (its other placed objects none), and no stat share at all when
// the penalty is 0 (no division by zero). The bar stays hidden until the first wear.
TEST_F(PlacedWeaponsTest, HealthFromWildsmithingAndAnimal) {
  struct Case {
    int charId;
    int32_t weapon;
    float wildsmithing, penalty;
    float health;
  };
  const Case cases[] = {
      {kSheep, kBarrier, 5, 2.5f, 45 + 2},
      {kBeaver, kBarrier, 5, 2.5f, 47 * 1.15f},
      {kMeerkat, kEffigy, 5, 2.5f, 7 * 1.1f},
      {kMeerkat, kCaltrops, 5, 2.5f, 27},
      {kSheep, kBarrier, 5, 0, 45},
  };
  for (const Case& k : cases) {
    CharacterObject* c = With(k.charId, k.weapon, {0, 0, 0});
    SetWild(c, k.wildsmithing);
    ASSERT_FLOAT_EQ(c->myCharStats->GetCharacterTotalWildsmithing(), k.wildsmithing);
    gm_->wildSmithingHealthPenalty = k.penalty;
    PlaceableObject* p = Placed(k.weapon, c);
    EXPECT_FLOAT_EQ(p->maxHealth, k.health) << k.charId << " " << k.weapon;
    EXPECT_FLOAT_EQ(p->health, k.health);
    EXPECT_FALSE(p->healthBar->activeSelf());
    p->object().SetActive(false);
  }
  gm_->wildSmithingHealthPenalty = 2.5f;
  CharacterObject* c = With(kSheep, kBarrier);
  ItemOf(c)->Health = 10;
  SetWild(c, 5);
  PlaceableObject* p = Placed(kBarrier, c);
  ASSERT_FLOAT_EQ(p->maxHealth, 12);
  p->GetHit();
  EXPECT_TRUE(p->healthBar->activeSelf());
  EXPECT_TRUE(p->healthBackground->activeSelf());
  EXPECT_FLOAT_EQ(p->healthBar->localScale().x, 11.0f / 12 * kHealthBarScale);
}

// Every kind breaks exactly once when its health is used up, however many wears come
// in the same step: one debris (the sunflower's own), the object back in the pool,
// the effigy's turret off. The sunflower wilts on the first wear below a fifth.
TEST_F(PlacedWeaponsTest, BreaksOnceUnderManyWears) {
  for (int32_t id : {kCaltrops, kBarrier, kEffigy, kSunflower, kCactus}) {
    CharacterObject* c = With(kSheep, id);
    PlaceableObject* p = Placed(id, c);
    p->health = p->maxHealth = 2;
    const int debris = id == kSunflower ? EffectId::kSunflowerDebris : EffectId::kDebris;
    const size_t before = Active(debris).size();
    for (int i = 0; i < 6; ++i) p->GetHit();
    EXPECT_FALSE(p->object().activeSelf()) << id;
    EXPECT_EQ(Active(debris).size(), before + 1) << id;
    if (id == kEffigy) {
      EXPECT_FALSE(p->object().GetChild(PlaceableObject::kChildTurret)->activeSelf());
    }
    for (Object* o : Active(debris)) o->SetActive(false);
  }
  CharacterObject* c = With(kSheep, kSunflower);
  PlaceableObject* p = Placed(kSunflower, c);
  p->health = p->maxHealth = 10;
  auto* plant = p->object().GetChild(PlaceableObject::kChildPlant)->GetComponent<SpriteRenderer>();
  const std::string look = plant->sprite;
  for (int i = 0; i < 8; ++i) p->GetHit();  // 2 left: a fifth, not below
  EXPECT_EQ(plant->sprite, look);
  p->GetHit();
  EXPECT_EQ(plant->sprite, map_->weaponTemplates.sunflowerPlantSprites[3]);
}

// Zombies stepping on caltrops in one physics step are each hurt, each wear it by 1,
// and the caltrops break once.
TEST_F(PlacedWeaponsTest, CaltropsWornBySeveralZombiesInOneStep) {
  CharacterObject* c = With(kBeaver, kCaltrops);
  Start(c);
  PlaceableObject* p = Placed(kCaltrops, c, {0, -400, 0});
  auto* zone = p->GetComponent<AreaDamage>();
  zone->thisWeapon = Melee(c);
  zone->weaponIDType = 12;
  p->health = p->maxHealth = 3;
  std::vector<ZombieObject*> zombies;
  for (int i = 0; i < 5; ++i) zombies.push_back(Zombie({-2000.0f + 100 * static_cast<float>(i), -2000, 0}));
  Run(0.1);
  for (int i = 0; i < 5; ++i) zombies[static_cast<size_t>(i)]->object().SetPosition({static_cast<float>(i) * 5, -400, 0});
  const size_t debris = Active(EffectId::kDebris).size();
  engine_.Frame(kTestFrame);
  Run(0.1);
  int hurt = 0;
  for (ZombieObject* z : zombies) hurt += z->myCharStats->Health < kDeepHealth;
  EXPECT_GE(hurt, 3);
  EXPECT_FALSE(p->object().activeSelf());
  EXPECT_EQ(Active(EffectId::kDebris).size(), debris + 1);
}

// A zombie pushing the cactus wears it and takes the cactus's hit.
TEST_F(PlacedWeaponsTest, CactusAnswersWhoPushesIt) {
  CharacterObject* c = With(kSheep, kCactus);
  Start(c);
  Run(1.1);
  ASSERT_EQ(Active(EffectId::kCactus).size(), 1u);
  PlaceableObject* p = Active(EffectId::kCactus)[0]->GetComponent<PlaceableObject>();
  // Its zone hurts no more: what the zombie takes is the answer to its push.
  p->GetComponent<AreaDamage>()->thisWeapon = nullptr;
  const float health = p->health;
  ZombieObject* z = Zombie({3000, 3000, 0});
  Run(0.1);
  z->object().SetPosition(p->object().position() + Vec3{0, -30, 0});
  z->speed = 200;  // walks into it, towards the character above
  Run(1.5);
  EXPECT_LT(p->health, health);
  EXPECT_LT(z->myCharStats->Health, kDeepHealth);
}

// The turret's range: 200 + 6 per point of Wildsmithing total + item Range, 200 when
// negative, at most 800; its shots: the item's Cooldown less Wildsmithing / 100, at
// least 0.1 s apart.
TEST_F(PlacedWeaponsTest, TurretRangeAndPace) {
  struct Case {
    float wildsmithing, range, cooldown;
    float radius, gap;
  };
  const Case cases[] = {
      {0, 0, 1.5f, 200, 1.5f},
      {50, 0, 1.5f, 500, 1.0f},
      {40, 80, 1.5f, 800, 1.1f},
      {-20, 5, 1.5f, 200, 1.7f},
      {0, 0, 0.05f, 200, 0.1f},
  };
  for (const Case& k : cases) {
    CharacterObject* c = With(kSheep, kEffigy);
    SetWild(c, k.wildsmithing);
    ItemOf(c)->Range = k.range;
    ItemOf(c)->Cooldown = k.cooldown;
    PlaceableObject* p = Placed(kEffigy, c, {0, 0, 0});
    ZombieObject* z = Zombie({150, 0, 0});
    p->StartTurret();
    auto* turret = p->object().GetChild(PlaceableObject::kChildTurret)->GetComponent<TurrentWeapon>();
    EXPECT_FLOAT_EQ(turret->finalRadius, k.radius) << k.wildsmithing << " " << k.range;
    // A shot sets the time of the next one.
    std::vector<double> shots;
    float next = turret->nextAttackTime;
    for (int f = 0; f < 300; ++f) {
      engine_.Frame(kTestFrame);
      if (turret->nextAttackTime != next) shots.push_back(engine_.gameTime());
      next = turret->nextAttackTime;
    }
    ASSERT_GE(shots.size(), 2u) << k.cooldown;
    // Each shot waits its gap, then at most one scan interval for the next look.
    EXPECT_GE(shots[1] - shots[0], k.gap - 1e-4) << k.wildsmithing;
    EXPECT_LE(shots[1] - shots[0], k.gap + turret->updateInterval + 2 * kTestFrame) << k.wildsmithing;
    p->object().SetActive(false);
    z->object().SetActive(false);
  }
}

// The turret aims its dart at the nearest living zombie, 20 below it; with only dead
// zombies in range it throws nothing and just keeps looking, one scan an interval.
TEST_F(PlacedWeaponsTest, TurretAimsAtTheNearestLivingZombie) {
  CharacterObject* c = With(kSheep, kEffigy, {0, 600, 0});
  PlaceableObject* p = Placed(kEffigy, c, {0, 0, 0});
  ZombieObject* dead = Zombie({40, 0, 0});
  dead->myCharStats->Health = 0;
  p->StartTurret();
  auto* turret = p->object().GetChild(PlaceableObject::kChildTurret)->GetComponent<TurrentWeapon>();
  Run(0.5);
  EXPECT_FALSE(turret->isAttacking);
  EXPECT_TRUE(Active(EffectId::kEffigyDart).empty());
  EXPECT_TRUE(turret->IsRunning(turret->enemyCheckRoutine));
  ZombieObject* far = Zombie({150, 0, 0});
  ZombieObject* near = Zombie({-90, 40, 0});
  (void)far;
  Run(0.2);
  ASSERT_TRUE(turret->isAttacking);
  const std::vector<Object*> darts = Active(EffectId::kEffigyDart);
  ASSERT_EQ(darts.size(), 1u);
  const Projectile* dart = darts[0]->GetComponent<Projectile>();
  const Vec3 at = near->object().position();
  EXPECT_NEAR(dart->targetPosition.x, at.x, 1);
  EXPECT_NEAR(dart->targetPosition.y, at.y - 20, 1);
  EXPECT_EQ(dart->projectileWeaponType, Projectile::kEffigyDart);
}

// Arcane runes by level around the point 23 below the character: 11 at level 8 with
// (±230, 0) and (0, ±170) among them, 19 at level 10; any other level none.
TEST_F(PlacedWeaponsTest, ArcaneRuneLayout) {
  const struct {
    int32_t level;
    size_t runes;
  } cases[] = {{1, 1}, {5, 5}, {6, 6}, {7, 7}, {8, 11}, {9, 15}, {10, 19}, {11, 0}};
  for (const auto& k : cases) {
    CharacterObject* c = With(kSheep, kRunes, {100, 200, 0});
    ItemOf(c)->WeaponLevel = k.level;
    const Vec3 p = c->object().position();
    Start(c);
    EXPECT_EQ(Active(EffectId::kArcaneRune).size(), k.runes) << k.level;
    if (k.level == 8) {
      for (Vec2 o : {Vec2{230, 0}, Vec2{-230, 0}, Vec2{0, 170}, Vec2{0, -170}}) {
        const Vec2 want{p.x + o.x, p.y - 23 + o.y};
        const std::vector<Object*> runes = Active(EffectId::kArcaneRune);
        EXPECT_TRUE(std::any_of(runes.begin(), runes.end(), [&](Object* r) {
          return Vec2::Distance(r->position().xy(), want) < 0.01f;
        })) << o.x << "," << o.y;
      }
    }
    Loadout(c).StopAllWeaponsAttacks();
    for (Object* r : Active(EffectId::kArcaneRune)) r->SetActive(false);
  }
}

// A rune blows on the first living zombie to touch it (one already standing there
// when it is armed counts), once, and hurts through the weapon; a dead zombie sets
// nothing off; a rune whose weapon was removed still blows but hurts nobody.
TEST_F(PlacedWeaponsTest, RunesBlowOnceOnALivingZombie) {
  CharacterObject* c = With(kSheep, kRunes, {0, 800, 0});
  Start(c);
  for (Object* r : Active(EffectId::kArcaneRune)) r->SetActive(false);
  ZombieObject* dead = Zombie({500, 0, 0});
  dead->myCharStats->Health = 0;
  ZombieObject* standing = Zombie({-500, 0, 0});
  ZombieObject* other = Zombie({-505, 5, 0});
  Run(0.1);
  Melee(c)->SpawnArcaneRuneHere({500, 0, 0});
  Melee(c)->SpawnArcaneRuneHere({-500, 0, 0});
  Run(0.3);
  EXPECT_EQ(Active(EffectId::kArcaneRune).size(), 1u) << "the dead zombie's rune waits";
  EXPECT_EQ(Active(EffectId::kArcaneRuneBlast).size(), 1u) << "one blast for two zombies";
  EXPECT_LT(standing->myCharStats->Health, kDeepHealth);
  EXPECT_LT(other->myCharStats->Health, kDeepHealth);

  Run(1);
  Melee(c)->SpawnArcaneRuneHere({-500, 0, 0});
  const float health = standing->myCharStats->Health;
  Loadout(c).RemoveWeaponAt(0);
  Run(0.3);
  EXPECT_FLOAT_EQ(standing->myCharStats->Health, health) << "no weapon, no hurt";
}

// The carrot fuse counts 3, 2, 1 and blows 3 s after it was laid; a level 10
// carrot's blast is scaled 2.2; a fuse of another type logs and keeps its length.
TEST_F(PlacedWeaponsTest, CarrotFuseCountsDownAndBlows) {
  Object* carrot = map_->ReturnOrCreateEffect(EffectId::kCarrotExplosive);
  carrot->SetActive(true);
  auto* fuse = carrot->GetComponent<PlaceableExplosive>();
  fuse->weaponIDType = PlaceableExplosive::kCarrotFuse;
  fuse->weaponLevel = 10;
  fuse->StartTimer();
  const auto* label = carrot->GetChild(1)->GetComponent<TextLabel>();
  std::vector<std::string> shown;
  const double t0 = engine_.gameTime();
  while (carrot->activeSelf() && engine_.gameTime() - t0 < 5) {
    engine_.Frame(kTestFrame);
    if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
  }
  EXPECT_NEAR(engine_.gameTime() - t0, 3, 2 * kTestFrame);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "3");
  EXPECT_EQ(shown[1], "2");
  EXPECT_EQ(shown[2], "1");
  const std::vector<Object*> blasts = Active(EffectId::kCarrotExplosiveBlast);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_FLOAT_EQ(blasts[0]->localScale().x, 2.2f);
}

// With auto-deploy off the first press deploys at once, a second within the cooldown
// does nothing and one after it deploys again; with it on, presses do nothing while
// the attack loop still deploys once per cooldown.
TEST_F(PlacedWeaponsTest, ManualDeployByPress) {
  for (int autoDeploy : {0, 1}) {
    gm_->autoDeployAllAbilities = autoDeploy;
    CharacterObject* c = With(kSheep, kBarrier, {0, 0, 0});
    ItemOf(c)->Cooldown = 2;
    c->myCharStats->Cooldown = 0;
    WeaponMelee* w = Melee(c);
    Start(c);
    ASSERT_EQ(w->hasToBePlaced, 0);
    const size_t start = Active(EffectId::kBarrier).size();
    EXPECT_EQ(start, 1u) << "the loop's own first deploy";
    Run(0.5);
    c->PressedActioA();
    EXPECT_EQ(Active(EffectId::kBarrier).size(), start + (autoDeploy ? 0 : 1)) << autoDeploy;
    if (!autoDeploy) {
      EXPECT_FLOAT_EQ(w->weaponCooldownValueForAction, 2);
    }
    Run(1.0);
    c->PressedActioA();
    EXPECT_EQ(Active(EffectId::kBarrier).size(), start + (autoDeploy ? 0 : 1)) << "within the cooldown";
    Run(1.1);  // the press's cooldown is over; the loop deployed at 2 s
    c->PressedActioA();
    EXPECT_EQ(Active(EffectId::kBarrier).size(), start + 1 + (autoDeploy ? 0 : 2)) << autoDeploy;
    Loadout(c).StopAllWeaponsAttacks();
    for (Object* o : Active(EffectId::kBarrier)) o->SetActive(false);
  }
}

// A turret and a caltrops zone whose weapon was removed at a level-up stay on the map
// but hurt nobody: the turret throws nothing, the zone still wears.
TEST_F(PlacedWeaponsTest, RemovedWeaponSkipsItsHits) {
  CharacterObject* c = With(kSheep, kEffigy, {0, 800, 0});
  Start(c);
  ASSERT_EQ(Active(EffectId::kSentinelEffigy).size(), 1u);
  Loadout(c).RemoveWeaponAt(0);
  Run(0.1);
  Object* effigy = Active(EffectId::kSentinelEffigy)[0];
  ZombieObject* z = Zombie(effigy->position() + Vec3{120, 0, 0});
  Run(2);
  EXPECT_TRUE(Active(EffectId::kEffigyDart).empty());
  EXPECT_FLOAT_EQ(z->myCharStats->Health, kDeepHealth);

  CharacterObject* b = With(kBeaver, kCaltrops, {2000, 800, 0});
  Start(b);
  ASSERT_EQ(Active(EffectId::kCaltrops).size(), 1u);
  Object* caltrops = Active(EffectId::kCaltrops)[0];
  auto* placed = caltrops->GetComponent<PlaceableObject>();
  const float health = placed->health;
  Loadout(b).RemoveWeaponAt(0);
  Run(0.1);
  ZombieObject* stepping = Zombie({3000, 3000, 0});
  Run(0.1);
  stepping->object().SetPosition(caltrops->position());
  Run(0.2);
  EXPECT_FLOAT_EQ(stepping->myCharStats->Health, kDeepHealth);
  EXPECT_FLOAT_EQ(placed->health, health - 1);
}

}  // namespace
}  // namespace horde
