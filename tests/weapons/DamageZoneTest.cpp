// Damage zones and what the weapons place: a zone hits each zombie once per entry
// during its window, each code's window lasts what it should, sizes grow with the
// weapon level, and a zone or cone cut short or handed back closes with its object.
#include "tests/weapons/WeaponScene.h"

#include <functional>

#include "core/EffectId.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/AreaDamage.h"
#include "weapons/FrozenEffect.h"
#include "weapons/MudEffect.h"

namespace horde {
namespace {

using DamageZoneTest = WeaponScene;

constexpr int kWolf = 1, kRabbit = 2, kElephant = 4, kBear = 7;

// A zone of the bear's maul, code 5, opened over the zombie.
AreaDamage* MaulZone(MapManager& map, WeaponMelee* weapon, Vec3 at) {
  Object* zone = map.ReturnOrCreateEffect(EffectId::kMaul);
  auto* area = zone->GetComponent<AreaDamage>();
  area->weaponIDType = WeaponMelee::kZoneMaul;
  area->thisWeapon = weapon;
  zone->SetPosition(at);
  zone->SetActive(true);
  return area;
}

// A zombie inside a zone when its window opens is hit once; one that walks in
// after the window has closed is not.
TEST_F(DamageZoneTest, AZoneSwitchedOnOverAZombieHitsItOnce) {
  CharacterObject* bear = Join(kBear, {0, 0, 0});
  engine_.Advance(1.1);
  Loadout(bear).StopAllWeaponsAttacks();
  ZombieObject* inside = Zombie({2000, 0, 0});
  ZombieObject* late = Zombie({2600, 0, 0});
  MaulZone(*map_, Melee(bear), inside->object().position())->StartGenericAreaDamage();
  const auto first = HitTimes({inside, late}, 0.15);
  late->object().SetPosition({2010, 0, 0});
  const auto after = HitTimes({inside, late}, 0.3);
  EXPECT_EQ(first[0].size(), 1u);
  EXPECT_TRUE(after[0].empty()) << "staying inside is not a new entry";
  EXPECT_TRUE(first[1].empty() && after[1].empty()) << "the window had closed";
}

struct WindowCase {
  int code, effect;
  std::function<void(AreaDamage&)> open;
  double seconds;
};

// Each code's window keeps the collider on for its own length of game time.
TEST_F(DamageZoneTest, WindowLengthsByCode) {
  const WindowCase cases[] = {
      {4, EffectId::kStomp, [](AreaDamage& a) { a.StartGenericAreaDamage(); }, 0.1},
      {5, EffectId::kMaul, [](AreaDamage& a) { a.StartGenericAreaDamage(); }, 0.1},
      {6, EffectId::kStompSplash, [](AreaDamage& a) { a.StartStompSplash(1); }, 0.1},
      {7, EffectId::kNeckSwing, [](AreaDamage& a) { a.StartGenericAreaDamage(); }, 0.1},
      {11, EffectId::kGroundSlam, [](AreaDamage& a) { a.StartAreaDamageWithTimer(0.02f); }, 0.02},
      {13, EffectId::kHornedCharge, [](AreaDamage& a) { a.StartGenericAreaDamage(); }, 0.1},
      {9, EffectId::kVenomPuddle, [](AreaDamage& a) { a.StartVenomSpitEfect(); }, 0.5},
      {128, EffectId::kPawPunch, [](AreaDamage& a) { a.StartPawPunch(); }, 0.2},
      {129, EffectId::kKickback, [](AreaDamage& a) { a.StartGenericAreaDamage(); }, 0.1},
      {134, EffectId::kArcaneRuneBlast, [](AreaDamage& a) { a.StartArcaneRuneExplosion(); }, 0.2},
  };
  for (const WindowCase& k : cases) {
    SCOPED_TRACE(k.code);
    Object* zone = map_->ReturnOrCreateEffect(k.effect);
    auto* area = zone->GetComponent<AreaDamage>();
    ASSERT_NE(area, nullptr);
    auto* collider = zone->GetComponent<Collider>();
    area->weaponIDType = k.code;
    zone->SetActive(true);
    EXPECT_FALSE(collider->enabled()) << "closed until the window opens";
    const double opened = engine_.gameTime();
    k.open(*area);
    double closed = -1;
    for (int f = 0; f < 60 && closed < 0; ++f) {
      engine_.Frame(kTestFrame);
      if (!collider->enabled()) closed = engine_.gameTime();
    }
    EXPECT_NEAR(closed - opened, k.seconds, kTestFrame + 1e-6);
    zone->SetActive(false);
  }
}

enum class Measure { kScale, kRadius, kParticleSize, kParticleDuration, kCount };

struct SizeCase {
  const char* name;
  int animal, weaponId, effect;
  Measure measure;
  float atLevel1, atLevel10;
};

// Sizes that grow with the weapon level: level 1, 5 and 10 of every cycle that sets one.
TEST_F(DamageZoneTest, LevelScaledSizes) {
  const SizeCase cases[] = {
      {"maul", kRabbit, 112, EffectId::kMaul, Measure::kScale, 0.7f, 1.5f},
      {"neck swing", kRabbit, 113, EffectId::kNeckSwing, Measure::kScale, 1, 1.75f},
      {"horned charge", kRabbit, 120, EffectId::kHornedCharge, Measure::kScale, 1, 2.5f},
      {"paw punch", kRabbit, 128, EffectId::kPawPunch, Measure::kScale, 1, 1.3f},
      {"kickback", kRabbit, 129, EffectId::kKickback, Measure::kScale, 1, 1.7f},
      {"stomp splash radius", kElephant, 104, EffectId::kStompSplash, Measure::kRadius, 100, 200},
      {"stomp splash particles", kElephant, 104, EffectId::kStompSplash, Measure::kParticleSize, 240, 500},
      {"toxic cloud", kRabbit, 122, EffectId::kToxicCloud, Measure::kParticleDuration, 4, 13},
      {"ground slams", kRabbit, 116, EffectId::kGroundSlam, Measure::kCount, 1, 10},
  };
  float x = 0;
  for (const SizeCase& k : cases) {
    for (int level : {1, 5, 10}) {
      SCOPED_TRACE(::testing::Message() << k.name << " at level " << level);
      x += 3000;
      CharacterObject* c = Join(k.animal, {x, 0, 0});
      c->myCharStats->Luck = 1000;  // the elephant's splash every time
      Loadout(c).RemoveWeaponAt(0);
      ItemRef item = MakeItem(k.weaponId);
      Quiet(*item);
      item->WeaponLevel = level;
      c->myCharStats->WeaponItems = {item};
      Loadout(c).AddWeapon(item);
      c->directionMoving = {-1, 0};
      ZombieObject* z = Zombie({x - 120, 0, 0});
      engine_.Advance(1.0);
      for (int f = 0; f < 30 && !ActiveEffect(k.effect); ++f) engine_.Frame(kTestFrame);
      // The slams march on a wait of 0.01 s each, one a frame.
      engine_.Advance(k.measure == Measure::kCount ? 0.2 : 0.02);
      Object* fx = ActiveEffect(k.effect);
      ASSERT_NE(fx, nullptr);
      const float expected = LevelBlend(k.atLevel1, k.atLevel10, level);
      switch (k.measure) {
        case Measure::kScale: EXPECT_FLOAT_EQ(fx->localScale().x, expected); break;
        case Measure::kRadius: EXPECT_FLOAT_EQ(fx->GetComponent<CircleCollider>()->radius(), expected); break;
        case Measure::kParticleSize:
          EXPECT_FLOAT_EQ(fx->GetComponentInChildren<ParticleSystem>(true)->startSize, expected);
          break;
        case Measure::kParticleDuration: EXPECT_FLOAT_EQ(fx->GetComponent<ParticleSystem>()->duration, expected); break;
        case Measure::kCount: EXPECT_EQ(static_cast<float>(ActiveEffects(k.effect)), expected); break;
      }
      Loadout(c).StopAllWeaponsAttacks();
      z->object().SetActive(false);
      map_->DisableAllEffects();
    }
  }
}

// A zone handed back mid-window must not come out of the pool already hurting with
// its last code and weapon.
TEST_F(DamageZoneTest, AZoneSwitchedOffMidWindowClosesItsCollider) {
  CharacterObject* wolf = Join(kWolf, {0, 0, 0});
  engine_.Advance(1.1);
  Loadout(wolf).StopAllWeaponsAttacks();
  ZombieObject* z = Zombie({2000, 0, 0});
  AreaDamage* area = MaulZone(*map_, Melee(wolf), {5000, 5000, 0});
  area->StartGenericAreaDamage();
  engine_.Frame(kTestFrame);
  area->object().SetActive(false);
  EXPECT_FALSE(area->GetComponent<Collider>()->enabled());
  // The next user places it over a zombie and switches it on before opening a window.
  area->object().SetPosition(z->object().position());
  area->object().SetActive(true);
  EXPECT_TRUE(HitTimes(z, 0.2).empty());
}

// The cone ends with its particles; the toxic cloud's cone moves with its thrower.
TEST_F(DamageZoneTest, ConesEndWithTheirParticlesAndTheToxicOneFollows) {
  CharacterObject* c = Join(kRabbit, {0, 0, 0});
  for (int number : {EffectId::kMudCone, EffectId::kToxicCloudCone}) {
    SCOPED_TRACE(number);
    Object* cone = map_->ReturnOrCreateEffect(number);
    auto* mud = cone->GetComponent<MudEffect>();
    ASSERT_NE(mud, nullptr);
    mud->transformToFollow = number == EffectId::kToxicCloudCone ? &c->object() : nullptr;
    cone->SetPosition({300, 300, 0});
    cone->SetActive(true);
    mud->PlayEffect();
    c->object().SetPosition({100, 200, 0});
    engine_.Advance(0.2);
    if (number == EffectId::kToxicCloudCone)
      EXPECT_EQ(cone->position(), (Vec3{100, 185, 0}));
    else
      EXPECT_EQ(cone->position(), (Vec3{300, 300, 0}));
    engine_.Advance(2);
    EXPECT_FALSE(cone->activeSelf()) << "back in the pool";
  }
}

struct OverlayCase {
  float duration;
  double offAfter;  // seconds the overlay stays on
};

// The status overlay lasts its duration; one of no length ends at once.
TEST_F(DamageZoneTest, StatusOverlayLastsItsDuration) {
  const OverlayCase cases[] = {{2, 2.0}, {0.1f, 0.11}, {0, 0}, {-1, 0}};
  for (const OverlayCase& k : cases) {
    SCOPED_TRACE(k.duration);
    Object* overlay = map_->ReturnOrCreateEffect(EffectId::kFrozenOverlay);
    auto* status = overlay->GetComponent<FrozenEffect>();
    ASSERT_NE(status, nullptr);
    const double from = engine_.gameTime();
    status->ActivateEffectNow(k.duration);
    double off = overlay->activeSelf() ? -1 : from;
    for (int f = 0; f < 300 && off < 0; ++f) {
      engine_.Frame(kTestFrame);
      if (!overlay->activeSelf()) off = engine_.gameTime();
    }
    EXPECT_NEAR(off - from, k.offAfter, 3 * kTestFrame);
  }
}

}  // namespace
}  // namespace horde
