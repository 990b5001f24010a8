/*
 * Runs a ranged weapon for its carrier, from finding a target to passing damage on to the zombie
 * hit. StartWeapon stores the item and the carrier, sizes the trigger circle and starts
 * AutoAttack, which repeats the untargeted kinds by cooldown and ends for the others. Those attack
 * from trigger contacts, which maintain collidersInTrigger and pick closestEnemy from it. Hits
 * come back through the HitWith methods, which guard the enemy for a short time before they act on
 * it. The isAttacking flag is shared by the loop, the contacts and the deploys, and holds back
 * automatic attacks while it is set.
 */
#include "weapons/WeaponRanged.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "weapons/Projectile.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {
constexpr const char* kEnemyTag = "enemy";
// Room for every zombie a run allows inside one circle, and for the zombies a
// pierce or a burst hits within one guard.
constexpr size_t kTriggerRoom = 400, kGuardRoom = 64;
}  // namespace

// Reserving spares reallocations during play; it sets no limit, and the lists can still grow past
// it.
WeaponRanged::WeaponRanged() {
  hitEnemies.reserve(kGuardRoom);
  collidersInTrigger.reserve(kTriggerRoom);
  taken_.reserve(32);
}

void WeaponRanged::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  // Both are required: with either one missing the component switches itself off.
  if (!manager || !mapManager) {
    log::Error("WeaponRanged: Missing GameManager or MapManager. Disabling script.");
    SetEnabled(false);
  }
}

// The routines end with the object. An attack or deploy cut short must leave the
// weapon neither busy nor with its manual deploy shut for its next start.
void WeaponRanged::Disabled() {
  isAttacking = false;
  deploysRunning_ = 0;
  weaponCooldownValueForAction = 0;
  closestEnemy = nullptr;
  // The guards in hitEnemies are left alone, since each carries its own end time and lapses by
  // itself.
  collidersInTrigger.clear();
}

// The fields are stored before UpdateWeaponRange because it works from the item and the stats.
// When either is null the fields are still set, but the range stays as it was and no loop starts.
void WeaponRanged::StartWeapon(const ItemRef& setWithWeaponItem, std::shared_ptr<CharacterStats> thisCharacterAttacking,
                               Object* thisCharacter, CharacterObject* thisCharacterObject) {
  thisWeapon = setWithWeaponItem;
  weaponID = thisWeapon ? thisWeapon->ItemID : 0;
  characterAttacking = std::move(thisCharacterAttacking);
  characterObjectAttacking = thisCharacterObject;
  playerObject = thisCharacter ? thisCharacter->parent() : nullptr;
  if (!thisWeapon || !characterAttacking) return;
  UpdateWeaponRange();
  StartRoutine(AutoAttack(), "AutoAttack");
}

// Maps the range linearly onto the radius: 0 gives MIN_RADIUS, half of INPUT_MAX_RANGE adds half
// of AVAILABLE_RANGE, and anything above INPUT_MAX_RANGE counts as the maximum.
float WeaponRanged::RangeRadius(float totalRange) {
  // Written as a negated comparison so that NaN ends here along with negative ranges; "totalRange
  // < 0" would let NaN through.
  if (!(totalRange >= 0)) return MIN_RADIUS;
  const float r = MIN_RADIUS + AVAILABLE_RANGE * std::min(totalRange, INPUT_MAX_RANGE) / INPUT_MAX_RANGE;
  return math::Clamp(r, MIN_RADIUS, MAX_RADIUS);
}

// The radius is worked out only when this is called, so a change to the item's or the carrier's
// range needs another call to reach the circle.
void WeaponRanged::UpdateWeaponRange() {
  if (!thisWeapon || !characterAttacking) return;
  finalRadius = RangeRadius(characterAttacking->GetCharacterTotalRange() + thisWeapon->Range);
  if (CircleCollider* circle = RangeCircle()) circle->SetRadius(finalRadius);
}

void WeaponRanged::StopWeapon() { StopAllRoutines(); }

// --- helpers ------------------------------------------------------------------------------

bool WeaponRanged::CarrierAlive() const { return characterAttacking && characterAttacking->Health > 0; }
int32_t WeaponRanged::CarrierId() const { return characterAttacking ? characterAttacking->ID_character : -1; }
int32_t WeaponRanged::Level() const { return thisWeapon ? thisWeapon->WeaponLevel : 1; }
float WeaponRanged::LevelFactor() const { return LevelBlend(0, 1, Level()); }

// Prefers the carrier object's total, then the total from its stats, and falls back to the item's
// plain cooldown when there is no carrier.
float WeaponRanged::Cooldown() const {
  if (!thisWeapon) return 0;
  if (const CharacterObject* c = characterObjectAttacking.get()) return c->GetTotalCooldown(*thisWeapon);
  return characterAttacking ? characterAttacking->GetTotalCooldown(*thisWeapon, false) : thisWeapon->Cooldown;
}

Object* WeaponRanged::TakeEffect(int number) const {
  MapManager* map = mapManager.get();
  return map ? map->ReturnOrCreateEffect(number) : nullptr;
}

// Falls back to the weapon's own position once the carrier object is gone.
Vec3 WeaponRanged::CarrierPosition() const {
  const CharacterObject* c = characterObjectAttacking.get();
  return c ? c->object().position() : object().position();
}

Vec3 WeaponRanged::WeaponPosition() const { return object().position(); }

// Searches the parents too, because the collider may sit on a child of the zombie.
ZombieObject* WeaponRanged::ZombieOf(const Collider* c) {
  return c ? c->GetComponentInParent<ZombieObject>() : nullptr;
}

bool WeaponRanged::IsAliveEnemy(const Collider* c) {
  const ZombieObject* z = ZombieOf(c);
  return z && z->IsAlive();
}

// Must agree with the switch in AutoAttack: the kinds excluded here are the ones the loop starts
// itself. A kind missing from both would never attack by itself, one in both would attack from two
// sides.
bool WeaponRanged::IsTargeted() const {
  return weaponID != kQuack && weaponID != kCarrotExplosive && weaponID != kRepulse;
}

CircleCollider* WeaponRanged::RangeCircle() const { return GetComponent<CircleCollider>(); }

// Follows the target while it lives and afterwards keeps returning the last position seen, so a
// shot already under way still has somewhere to go.
Vec3 WeaponRanged::TrackedTarget::Position() {
  if (const Collider* c = collider.get())
    if (IsAliveEnemy(c)) last = c->object().position();
  return last;
}

void WeaponRanged::PlaySoundGroup(SoundGroup GameManager::*group) {
  if (GameManager* gm = manager.get()) gm->PlayRandom(gm->*group);
}

void WeaponRanged::PlaySound(const char* sound) {
  if (GameManager* gm = manager.get()) gm->PlaySound(sound);
}

// Gives null when the effect cannot be had or carries no Projectile; in the second case the object
// is switched off again so that it does not stay in the scene. With setLevel false the
// projectile's level is left untouched.
Projectile* WeaponRanged::TakeProjectile(int effect, Vec3 at, int32_t kind, bool setLevel) {
  Object* o = TakeEffect(effect);
  if (!o) return nullptr;
  o->SetPosition(at);
  o->SetActive(true);
  auto* p = o->GetComponent<Projectile>();
  if (!p) {
    log::Warning("WeaponRanged: effect {} carries no Projectile", effect);
    o->SetActive(false);
    return nullptr;
  }
  p->thisWeaponRanged = this;
  p->projectileWeaponType = kind;
  if (setLevel) p->weaponLevel = Level();
  return p;
}

// --- hit guard and targets ------------------------------------------------------------------------

bool WeaponRanged::InHitGuard(const Collider* enemy) const {
  if (!enemy) return false;
  const float now = Time::time();
  for (const GuardEntry& e : hitEnemies)
    if (e.until > now && e.enemy == enemy) return true;
  return false;
}

// Despite its name this adds the enemy to the guard list, for the given delay. An enemy still
// under guard keeps its old end time, so repeated hits do not prolong it.
void WeaponRanged::RemoveFromHitList(Collider* enemy, float delay) {
  if (!enemy) return;
  const float now = Time::time();
  // Ended guards and zombies gone for good leave no entry behind.
  std::erase_if(hitEnemies, [now](const GuardEntry& e) { return !(e.until > now) || !e.enemy; });
  for (const GuardEntry& e : hitEnemies)
    if (e.enemy == enemy) return;
  hitEnemies.push_back({Handle<Collider>(enemy), now + delay});
}

void WeaponRanged::UpdateClosestEnemy() {
  closestEnemy = nullptr;
  // Destroyed colliders may leave empty handles behind; they are dropped here before the search.
  std::erase_if(collidersInTrigger, [](const Handle<Collider>& h) { return !h; });
  float best = std::numeric_limits<float>::max();
  const Vec2 me = WeaponPosition().xy();
  for (const Handle<Collider>& h : collidersInTrigger) {
    Collider* c = h.get();
    // Enemies under guard are passed over, so the next attack goes to another one in range, or to
    // none.
    if (!c || !c->object().CompareTag(kEnemyTag) || InHitGuard(c) || !IsAliveEnemy(c)) continue;
    const float d = Vec2::Distance(me, c->object().position().xy());
    // The strict comparison keeps the enemy that entered first when two are equally far away.
    if (d < best) {
      best = d;
      closestEnemy = c;
    }
  }
}

// --- contacts ---------------------------------------------------------------------------------------

void WeaponRanged::OnTriggerEnter(const Contact& c) {
  if (!c.OtherHasTag(kEnemyTag) || !c.otherCollider) return;
  Collider* other = c.otherCollider;
  // One entry per collider, because OnTriggerExit removes a single one; a duplicate would remain
  // as a target after the enemy has left.
  if (std::find(collidersInTrigger.begin(), collidersInTrigger.end(), Handle<Collider>(other)) ==
      collidersInTrigger.end())
    collidersInTrigger.emplace_back(other);
  // The quack's growing ring hits what it reaches.
  if (weaponID != kQuack || !HasStarted() || InHitGuard(other) || !CarrierAlive() || !IsAliveEnemy(other)) return;
  RemoveFromHitList(other, kHitGuard);
  LifeSteal(HitZombie(other));
}

// The contact only gives the occasion: the attack goes to the closest enemy in the list, which may
// be a different one from the enemy touching now.
void WeaponRanged::OnTriggerStay(const Contact& c) {
  if (!HasStarted() || isAttacking || !IsTargeted()) return;
  if (!c.OtherHasTag(kEnemyTag) || InHitGuard(c.otherCollider) || !CarrierAlive()) return;
  UpdateClosestEnemy();
  Collider* target = closestEnemy.get();
  if (target && IsAliveEnemy(target)) StartAttackAt(target);
}

void WeaponRanged::OnTriggerExit(const Contact& c) {
  Collider* other = c.otherCollider;
  auto at = std::find(collidersInTrigger.begin(), collidersInTrigger.end(), Handle<Collider>(other));
  // Erased before the new search below, which could otherwise choose the enemy that has just left.
  if (at != collidersInTrigger.end()) collidersInTrigger.erase(at);
  if (other && closestEnemy == other) {
    closestEnemy = nullptr;
    UpdateClosestEnemy();
  }
}

// --- the loop and the manual deploy -----------------------------------------------------------------

Routine WeaponRanged::AutoAttack() {
  // While the carrier is dead or the weapon is busy, a pass only waits, and the loop tries again
  // after the next cooldown. The cooldown is read anew on each pass, so changes take effect
  // without a restart.
  while (true) {
    if (!isAttacking && CarrierAlive()) {
      switch (weaponID) {
        case kRepulse: StartRoutine(SetRepulseWave(false), "SetRepulseWave"); break;
        case kCarrotExplosive: StartRoutine(SetCarrotExplosive(false), "SetCarrotExplosive"); break;
        case kQuack: StartRoutine(QuackRoutine(), "QuackRoutine"); break;
        default: co_return;  // the targeted kinds attack from their contacts
      }
    }
    co_await Wait{Cooldown()};
  }
}

void WeaponRanged::InitiateWeaponByPressAction() {
  const GameManager* gm = manager.get();
  // A positive weaponCooldownValueForAction shuts the gate for further presses. It is set before
  // the routine starts and goes back to 0 in EndDeploy for a press-started deploy, or in Disabled.
  if (!gm || gm->autoDeployAllAbilities != 0 || weaponCooldownValueForAction > 0) return;
  if (!HasStarted() || !object().activeInHierarchy()) return;
  switch (weaponID) {
    case kRepulse:
      weaponCooldownValueForAction = Cooldown();
      StartRoutine(SetRepulseWave(true), "SetRepulseWave");
      break;
    case kCarrotExplosive:
      weaponCooldownValueForAction = Cooldown();
      StartRoutine(SetCarrotExplosive(true), "SetCarrotExplosive");
      break;
    default: break;
  }
}

// A press may deploy while a deploy of the loop still waits: the weapon stays busy
// until the last of them ends, and only a press-started one opens the gate again.
void WeaponRanged::BeginDeploy() {
  ++deploysRunning_;
  isAttacking = true;
}

void WeaponRanged::EndDeploy(bool byPress) {
  // Disabled may have reset the count already, so it is kept from going below zero.
  deploysRunning_ = std::max(deploysRunning_ - 1, 0);
  isAttacking = deploysRunning_ > 0;
  if (byPress) weaponCooldownValueForAction = 0;
  SetForCooldownReadyOnChar();
}

// --- damage relays ---------------------------------------------------------------------------------

float WeaponRanged::HitZombie(Collider* enemy) {
  ZombieObject* z = ZombieOf(enemy);
  if (!z || !characterAttacking || !thisWeapon) return 0;
  return z->GetHit(*characterAttacking, *thisWeapon, enemy, characterObjectAttacking.get());
}

void WeaponRanged::LifeSteal(float damageDealt) {
  if (CharacterObject* c = characterObjectAttacking.get()) c->ApplyLifeSteal(damageDealt);
}

// The relays do not ask the guard: whatever a projectile or zone reaches is hit.
void WeaponRanged::Relay(Collider* enemy) {
  if (!enemy) return;
  // Adds the guard that holds back new targeting of this enemy; one already running does not stop
  // the hit below.
  RemoveFromHitList(enemy, kHitGuard);
  LifeSteal(HitZombie(enemy));
}

void WeaponRanged::HitWithCarrot(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithSlingshot(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithLaser(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithFeatherRain(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithAcornArtilleryShell(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithShellTurtle(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithCarrotExplosive(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithQuillShot(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithFishToss(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitMagicAntler(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitSpikeEruption(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithBanana(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithEgg(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithThrowSpear(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithBoomerang(Collider* enemy) { Relay(enemy); }
void WeaponRanged::HitWithMagicShard(Collider* enemy) { Relay(enemy); }

// The ordinary hit comes first, for whichever carrier. Poison follows only for the kSnake
// character, and a zombie with a negative timePoisoned is left out of it.
void WeaponRanged::HitWithVenomSpitSnake(Collider* enemy) {
  Relay(enemy);
  ZombieObject* z = ZombieOf(enemy);
  if (!z || CarrierId() != kSnake || z->timePoisoned < 0) return;
  const MapManager* map = mapManager.get();
  // Set, not added up: a further hit writes the current level again, or 1 when there is no map.
  z->timePoisoned = map ? map->currentLevel : 1;
  z->StartPoisonEffect();
}

// Pushes the zombie without calling GetHit, so no life steal follows. The guard is still set, as
// for the other hits.
void WeaponRanged::HitWithRepulse(Collider* enemy) {
  if (!enemy) return;
  RemoveFromHitList(enemy, kHitGuard);
  ZombieObject* z = ZombieOf(enemy);
  if (!z || !characterAttacking || !thisWeapon) return;
  z->ApplyKnockback(*characterAttacking, *thisWeapon, enemy, characterObjectAttacking.get());
}

}  // namespace horde
