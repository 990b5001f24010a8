/*
 * Turns a zone's integer code into a call on the weapon that owns the zone. OnTriggerEnter lets
 * through live zombies, then ApplyEffect looks the code up in two constant tables, the ranged one
 * first, and calls the matching relay through the melee or ranged weapon handle. The Start methods
 * run routines over one shared collider, so weaponIDType and the weapon handle have to be set
 * before a window opens. Disabled puts the collider back to the state seen in Created.
 */
#include "weapons/AreaDamage.h"

#include <iterator>

#include "core/GameManager.h"
#include "core/Item.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/Time.h"
#include "weapons/PlaceableObject.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {

constexpr const char* kEnemyTag = "enemy";

// What a zombie entering a zone of each code gets: the weapon's relay, a punch sound
// before it, one wear of the placed object after it. The ranged codes answer through
// the ranged weapons' relays (kRangedRules).
struct ZoneRule {
  int32_t code;
  void (WeaponMelee::*relay)(Collider*);
  bool punchSoundFirst;
  bool wearAfter;
};
// The lookup returns the first match, so a code needs one row at most, and a code that is also in
// kRangedRules would never reach this table. The null relay of 137 means that the contact wears
// the placed object and calls no weapon.
constexpr ZoneRule kZoneRules[] = {
    {4, &WeaponMelee::HitWithStomp, false, false},
    {5, &WeaponMelee::HitWithBearMaul, false, false},
    {6, &WeaponMelee::HitWithStompSplash, false, false},
    {7, &WeaponMelee::HitWithNeckSwing, false, false},
    {11, &WeaponMelee::HitWithGroundSlam, false, false},
    {12, &WeaponMelee::HitWithCaltrops, false, true},
    {13, &WeaponMelee::HitHornedRampage, false, false},
    {122, &WeaponMelee::HitWithToxicGas, false, false},
    {128, &WeaponMelee::HitWithPawPunch, true, false},
    {129, &WeaponMelee::HitWithQuickback, true, false},
    {134, &WeaponMelee::HitWithArcaneRune, false, false},
    {137, nullptr, false, true},
    {138, &WeaponMelee::HitWithCactus, false, true},
};

struct RangedZoneRule {
  int32_t code;
  void (WeaponRanged::*relay)(Collider*);
};
constexpr RangedZoneRule kRangedRules[] = {
    {WeaponRanged::kZoneAcornShell, &WeaponRanged::HitWithAcornArtilleryShell},
    {WeaponRanged::kZoneVenom, &WeaponRanged::HitWithVenomSpitSnake},
    {WeaponRanged::kZoneCarrotExplosive, &WeaponRanged::HitWithCarrotExplosive},
    {WeaponRanged::kZoneFishToss, &WeaponRanged::HitWithFishToss},
    {WeaponRanged::kZoneRepulse, &WeaponRanged::HitWithRepulse},
};

const RangedZoneRule* FindRangedRule(int32_t code) {
  for (const RangedZoneRule& r : kRangedRules)
    if (r.code == code) return &r;
  return nullptr;
}

const ZoneRule* FindRule(int32_t code) {
  for (const ZoneRule& r : kZoneRules)
    if (r.code == code) return &r;
  return nullptr;
}

}  // namespace

// Remembers whether the collider was on at creation, because Disabled restores that state. Without
// a collider the flag stays false and SetCollider does nothing.
void AreaDamage::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  collider_ = GetComponent<Collider>();
  if (Collider* c = collider_.get()) colliderOnInTemplate_ = c->enabled();
}

// A window cut short by the object going off would leave the collider on for the
// next use, which would then hit with the last code before its own window opens.
void AreaDamage::Disabled() { SetCollider(colliderOnInTemplate_); }

void AreaDamage::SetCollider(bool on) {
  if (Collider* c = collider_.get()) c->SetEnabled(on);
}

// Windows share the one collider and do not count each other: if two overlap, the first to end
// closes it for both.
Routine AreaDamage::Window(float seconds) {
  SetCollider(true);
  co_await Wait{seconds};
  SetCollider(false);
}

void AreaDamage::StartGenericAreaDamage() { StartRoutine(Window(kGenericWindow), "GenericEffectDamage"); }

void AreaDamage::StartExplosionSize(float size) {
  // Scaled before the window opens, so the zone does not start hitting at the size left by an
  // earlier use.
  object().SetLocalScale({size, size, 1});
  StartGenericAreaDamage();
}

void AreaDamage::StartUntilEffectDisables() { SetCollider(true); }

void AreaDamage::StartAreaDamageWithTimer(float timeOnCollider) {
  StartRoutine(Window(timeOnCollider), "EffectDamageWithTimerCollider");
}

void AreaDamage::StartStompSplash(int32_t weaponLevel) {
  StartRoutine(StartStompSplashCycle(weaponLevel), "StartStompSplashCycle");
}

void AreaDamage::StartVenomSpitEfect() { StartRoutine(Window(kVenomWindow), "VenomSpitEffectDamage"); }
void AreaDamage::StartPawPunch() { StartRoutine(Window(kPawPunchWindow), "GPawPunchEffect"); }
void AreaDamage::StartArcaneRuneExplosion() { StartRoutine(Window(kRuneBlastWindow), "ArcaneRuneExplosion"); }
void AreaDamage::StartRepulse() { StartRoutine(RepulseAnimation(), "RepulseAnimation"); }

Routine AreaDamage::StartStompSplashCycle(int32_t weaponLevel) {
  SetCollider(true);
  // The cast gives null for a missing collider or another shape, which then keeps its size. For a
  // circle, level 1 gives a radius of 100 and level 10 a radius of 200.
  if (auto* circle = dynamic_cast<CircleCollider*>(collider_.get()))
    circle->SetRadius(LevelBlend(kSplashRadiusFrom, kSplashRadiusTo, weaponLevel));
  if (Object* particles = object().GetChild(0)) {
    // The size is written before the child is switched on, so the particles do not start at the
    // size of the previous use.
    if (auto* ps = particles->GetComponentInChildren<ParticleSystem>(true))
      ps->startSize = LevelBlend(kSplashParticlesFrom, kSplashParticlesTo, weaponLevel);
    particles->SetActive(true);
  }
  co_await Wait{kStompSplashWindow};
  SetCollider(false);
  object().SetActive(false);
}

// Grows the scale linearly with time: with rangeToSet 400, 0.125 s gives 400 * 0.5 = 200. It
// leaves the collider alone, so the wave hits only if the collider is already on.
Routine AreaDamage::RepulseAnimation() {
  float elapsed = 0;
  while (true) {
    elapsed += Time::deltaTime();
    if (elapsed >= kRepulseGrowth) break;
    const float s = rangeToSet * math::Clamp01(elapsed / kRepulseGrowth);
    object().SetLocalScale({s, s, 1});
    co_await NextFrame{};
  }
  // The loop leaves before drawing its last step, so this line is what brings the wave to its
  // exact final size at any frame rate.
  object().SetLocalScale({rangeToSet, rangeToSet, 1});
}

void AreaDamage::OnTriggerEnter(const Contact& c) {
  if (!c.OtherHasTag(kEnemyTag) || !c.other) return;
  const ZombieObject* z = c.other->GetComponent<ZombieObject>();
  if (!z || !z->IsAlive()) return;
  ApplyEffect(c.otherCollider);
}

// Does not repeat the tag and life checks of OnTriggerEnter, so a direct caller has to make them
// first. A code found in neither table does nothing.
void AreaDamage::ApplyEffect(Collider* enemy) {
  if (const RangedZoneRule* ranged = FindRangedRule(weaponIDType)) {
    if (WeaponRanged* weapon = thisWeaponRanged.get()) (weapon->*(ranged->relay))(enemy);
    // Returns even when the ranged weapon is gone, so a ranged code never falls through to the
    // melee table.
    return;
  }
  const ZoneRule* rule = FindRule(weaponIDType);
  if (!rule) return;
  // A weapon removed from its loadout leaves its zones behind: they hurt no more.
  if (rule->relay) {
    if (WeaponMelee* weapon = thisWeapon.get()) {
      if (rule->punchSoundFirst) PlaySoundGroupPawPunch();
      (weapon->*(rule->relay))(enemy);
    }
  }
  // Outside the weapon check on purpose of the rule: with code 12 and no weapon left, the relay is
  // skipped but the placed object still takes its wear.
  if (rule->wearAfter) WornPlaceableObject();
}

void AreaDamage::PlaySoundGroupPawPunch() {
  if (GameManager* gm = manager.get()) gm->PlayRandom(gm->pawPunchSounds);
}

void AreaDamage::WornPlaceableObject() {
  if (PlaceableObject* placed = GetComponent<PlaceableObject>()) placed->GetHit();
}

}  // namespace horde
