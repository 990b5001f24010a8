/*
 * Decides when a melee weapon strikes and carries its damage to the zombies. StartWeapon stores
 * the item and carrier and starts AutoAttack, which once per cooldown launches the looped strike
 * or deploy of the weapon id. Contact kinds start from OnTriggerStay instead: it settles on
 * closestEnemy, guards it and launches that id's cycle. Loop and stay contacts both hold back
 * while isAttacking is set, and a strike's cycle clears it when done. Damage goes through
 * HitZombie, whose result feeds the carrier's life steal, while hitEnemies keeps one zombie from
 * being struck again at once.
 */
#include "weapons/WeaponMelee.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "weapons/AreaDamage.h"
#include "weapons/MeleeEffect.h"
#include "weapons/MudEffect.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {
// Positions in the child order of the character and of its body root; reordering those children
// changes what BodyRoot and AttackPose return.
constexpr int kChildBodyRoot = 0, kBodyRootAttackPose = 2;
constexpr const char* kEnemyTag = "enemy";
constexpr size_t kGuardRoom = 16;
}  // namespace

WeaponMelee::WeaponMelee() { hitEnemies.reserve(kGuardRoom); }

void WeaponMelee::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  attackHitbox = GetComponent<Collider>();
  if (!manager || !mapManager) {
    log::Error("WeaponMelee: Missing GameManager or MapManager. Disabling script.");
    SetEnabled(false);
  }
}

// The loop and the cycles end with the object; a strike cut short must not leave the
// weapon marked busy for its next start.
void WeaponMelee::Disabled() {
  isAttacking = false;
  closestEnemy = nullptr;
  // Pending guard removals are routines of this object as well, so entries left here would have no
  // timer to release them after a restart.
  hitEnemies.clear();
}

// The fields are filled before the early return. Without an item the id is 0 and HasStarted stays
// false; with an item but no stat block the weapon counts as started, yet no loop runs and
// CarrierAlive refuses its contacts.
void WeaponMelee::StartWeapon(const ItemRef& setWithWeaponItem, std::shared_ptr<CharacterStats> thisCharacterAttacking,
                              Object* thisCharacter, CharacterObject* thisCharacterObject) {
  thisWeapon = setWithWeaponItem;
  weaponID = thisWeapon ? thisWeapon->ItemID : 0;
  characterAttacking = std::move(thisCharacterAttacking);
  characterObjectAttacking = thisCharacterObject;
  playerObject = thisCharacter ? thisCharacter->parent() : nullptr;
  if (weaponID == kKickback) object().SetLocalRotation(Quat::Identity());
  if (!thisWeapon || !characterAttacking) return;
  StartRoutine(AutoAttack(), "AutoAttack");
}

// --- helpers ---------------------------------------------------------------------------

bool WeaponMelee::CarrierAlive() const { return characterAttacking && characterAttacking->Health > 0; }
// The fallback is -1 because 0 is a real character id, the sheep, and would hand out its perks.
int32_t WeaponMelee::CarrierId() const { return characterAttacking ? characterAttacking->ID_character : -1; }

// Dereferences thisWeapon on each path, so it may be called only once an item is set. The carrier
// object's figure comes first, then the stat block's, then the item's own cooldown.
float WeaponMelee::Cooldown() const {
  if (const CharacterObject* c = characterObjectAttacking.get()) return c->GetTotalCooldown(*thisWeapon);
  return characterAttacking ? characterAttacking->GetTotalCooldown(*thisWeapon, false) : thisWeapon->Cooldown;
}

// Blending between 0 and 1 yields the bare level weight, which the cycles multiply by their own
// per-level amounts. A missing item counts as level 1.
float WeaponMelee::LevelFactor() const { return LevelBlend(0, 1, thisWeapon ? thisWeapon->WeaponLevel : 1); }

Object* WeaponMelee::TakeEffect(int number) const {
  MapManager* map = mapManager.get();
  return map ? map->ReturnOrCreateEffect(number) : nullptr;
}

// The order falls as y rises, so things lower on the screen cover those above. At y = 12 it is -60
// + 20 = -40, against -60 for an actor there; the extra 20 equals 4 units of height.
Object* WeaponMelee::TakeEffect(int number, Vec3 drawnAt) const {
  MapManager* map = mapManager.get();
  return map ? map->ReturnOrCreateEffect(number, math::RoundToInt(kSortScale * drawnAt.y) + kVisualAboveActors)
             : nullptr;
}

Object* WeaponMelee::BodyRoot() const {
  CharacterObject* c = characterObjectAttacking.get();
  return c ? c->object().GetChild(kChildBodyRoot) : nullptr;
}

Object* WeaponMelee::AttackPose() const {
  Object* root = BodyRoot();
  return root ? root->GetChild(kBodyRootAttackPose) : nullptr;
}

// Falls back to the weapon's own position when the carrier is gone, so angles and placements still
// have an origin.
Vec3 WeaponMelee::CarrierPosition() const {
  CharacterObject* c = characterObjectAttacking.get();
  return c ? c->object().position() : object().position();
}

// Degrees counterclockwise from the positive x axis: a target 10 right and 10 up gives 45, one
// straight to the left gives 180.
float WeaponMelee::AngleFromCarrier(Vec3 to) const {
  const Vec3 from = CarrierPosition();
  return std::atan2(to.y - from.y, to.x - from.x) * kRad2Deg;
}

float WeaponMelee::Jitter() { return GameRandom().Range(-kJitterDeg, kJitterDeg); }

ZombieObject* WeaponMelee::ZombieOf(Collider* c) { return c ? c->GetComponentInParent<ZombieObject>() : nullptr; }

bool WeaponMelee::IsAliveEnemy(Collider* c) {
  const ZombieObject* z = ZombieOf(c);
  return z && z->IsAlive();
}

// An entry whose collider is gone reads as null, so a null argument would match it; pass a real
// collider.
bool WeaponMelee::InHitGuard(const Collider* c) const {
  for (const Handle<Collider>& h : hitEnemies)
    if (h.get() == c) return true;
  return false;
}

// The removal names the collider guarded here, whatever closestEnemy holds by then.
void WeaponMelee::Guard(Collider* c, float seconds) {
  if (!c) return;
  // OnTriggerStay tests the touching collider but may pass on the kept target instead, so the list
  // is checked again here. Doubles must stay out because a removal takes away one entry.
  if (!InHitGuard(c)) hitEnemies.emplace_back(c);
  StartRoutine(RemoveFromHitGuard(Handle<Collider>(c), seconds));
}

Routine WeaponMelee::RemoveFromHitGuard(Handle<Collider> guarded, float seconds) {
  co_await Wait{seconds};
  for (size_t i = 0; i < hitEnemies.size(); ++i)
    if (hitEnemies[i] == guarded) {
      // The order of the guard list carries no meaning, so the last entry fills the gap and
      // nothing has to shift.
      hitEnemies[i] = hitEnemies.back();
      hitEnemies.pop_back();
      break;
    }
  // A guarded zombie handed back to the pool leaves a handle that reads as none.
  std::erase_if(hitEnemies, [](const Handle<Collider>& h) { return !h; });
}

// Tests neither the hit guard nor whether the carrier or zombie still lives; the contact handlers
// do that beforehand. The returned damage is what life steal is worked out from, and 0 stands for
// no hit.
float WeaponMelee::HitZombie(Collider* enemy) {
  ZombieObject* z = ZombieOf(enemy);
  if (!z || !characterAttacking || !thisWeapon) return 0;
  return z->GetHit(*characterAttacking, *thisWeapon, enemy, characterObjectAttacking.get());
}

void WeaponMelee::LifeSteal(float damageDealt) {
  if (CharacterObject* c = characterObjectAttacking.get()) c->ApplyLifeSteal(damageDealt);
}

void WeaponMelee::Relay(Collider* enemy) { LifeSteal(HitZombie(enemy)); }

void WeaponMelee::PlayHitVisual(Object& effect) {
  if (MeleeEffect* visual = effect.GetComponent<MeleeEffect>()) visual->PlayEffect();
}

// --- the attack loop ------------------------------------------------------------------------

Routine WeaponMelee::AutoAttack() {
  while (true) {
    // A strike still running makes the loop skip this turn and wait a whole cooldown again. A dead
    // carrier does not end the loop, so attacks resume if its health rises above 0.
    if (!isAttacking && CarrierAlive()) {
      switch (weaponID) {
        case kHeadBump:
          // Keeps the hitbox off between strikes. The cycle switches it on for a real strike, and
          // a head bump without a direction returns before doing so.
          if (Collider* hitbox = attackHitbox.get()) hitbox->SetEnabled(false);
          StartRoutine(HeadBumpAttackCycle(), "HeadBumpAttackCycle");
          break;
        case kTailWhip:
          if (Collider* hitbox = attackHitbox.get()) hitbox->SetEnabled(false);
          StartRoutine(TailWhipAttackCycle(), "TailWhipAttackCycle");
          break;
        case kHornedCharge:
          StartRoutine(HornedRampageCycle(), "HornedRampageCycle");
          break;
        case kPepperScent:
          StartRoutine(PepperScentCycle(), "PepperScentCycle");
          break;
        default:
          // The contact kinds attack from their contacts.
          if (IsDeployKind(weaponID)) StartDeploy();
          break;
      }
    }
    // The cooldown is worked out anew on each pass, so a changed value counts from the next wait.
    co_await Wait{Cooldown()};
  }
}

// --- contacts ------------------------------------------------------------------------------------

void WeaponMelee::OnTriggerStay(const Contact& c) {
  // Head bump and tail whip deal their hits in OnTriggerEnter, while their hitbox is briefly on.
  if (!HasStarted() || weaponID == kHeadBump || weaponID == kTailWhip) return;
  if (isAttacking || !c.OtherHasTag(kEnemyTag) || InHitGuard(c.otherCollider) || !CarrierAlive()) return;
  // A kept target that has died (or gone back to the pool) gives way to a living one.
  Collider* kept = closestEnemy.get();
  if (kept && !IsAliveEnemy(kept)) {
    closestEnemy = nullptr;
    kept = nullptr;
  }
  const Vec2 me = object().position().xy();
  // A touching enemy replaces the kept one only when strictly nearer: with the kept one at 30
  // units, a contact at 20 takes over and one at 30 does not.
  if (!kept || Vec2::Distance(c.otherCollider->object().position().xy(), me) <
                   Vec2::Distance(kept->object().position().xy(), me))
    closestEnemy = c.otherCollider;
  Collider* target = closestEnemy.get();
  // The contact just chosen can itself be a dead zombie. It then starts nothing and is dropped by
  // the check above on a later contact.
  if (!IsAliveEnemy(target)) return;
  Guard(target, removeHitValue);
  StartContactCycle(target);
}

void WeaponMelee::StartContactCycle(Collider* target) {
  // The position is copied here, so the cycle can place its effects even if the zombie goes back
  // to the pool meanwhile.
  const Vec3 e = target->object().position();
  switch (weaponID) {
    case kBite:
      StartRoutine(BiteAttackCycle(e), "BiteAttackCycle");
      // The bite's cycle opens no zone, so its damage is dealt here. The scratch hits inside its
      // own cycle, and the other kinds hand this weapon to a zone or cone.
      HitWithBite(target);
      break;
    case kStomp: StartRoutine(StompAttackCycle(e), "StompAttackCycle"); break;
    case kMudToss: StartRoutine(MudTossAttackCycle(e), "MudTossAttackCycle"); break;
    case kMaul: StartRoutine(MaulBearAttackCycle(e), "MaulBearAttackCycle"); break;
    case kNeckSwing: StartRoutine(NeckSwingAttackCycle(e), "NeckSwingAttackCycle"); break;
    case kGroundSlam: StartRoutine(GroundSlamCycle(e), "GroundSlamCycle"); break;
    case kFurySwipe: StartRoutine(CatScratchAttackCycle(e), "CatScratchAttackCycle"); break;
    case kToxicCloud: StartRoutine(ToxicCloudAttackCycle(e), "ToxicCloudAttackCycle"); break;
    case kPawPunch: StartRoutine(PawPunchCycle(e), "PawPunchCycle"); break;
    case kKickback: StartRoutine(KickbackCycle(e), "KickbackCycle"); break;
    default: break;
  }
}

void WeaponMelee::OnTriggerEnter(const Contact& c) {
  // isAttacking is deliberately absent from these tests: the strikes that open the hitbox set it
  // for as long as the hitbox is on, so testing it would refuse their hits.
  if (!HasStarted() || (weaponID != kHeadBump && weaponID != kTailWhip && weaponID != kPepperScent)) return;
  Collider* enemy = c.otherCollider;
  if (!c.OtherHasTag(kEnemyTag) || InHitGuard(enemy) || !CarrierAlive() || !IsAliveEnemy(enemy)) return;
  Guard(enemy, kEnterGuard);
  Relay(enemy);
}

// --- damage relays -------------------------------------------------------------------------------------

void WeaponMelee::HitWithBite(Collider* enemy) {
  // The bite strikes the target its contact chose.
  Collider* target = closestEnemy.get();
  // Falls back to the collider passed in when the kept target has gone since the contact.
  if (!target) target = enemy;
  LifeSteal(HitZombie(target));
  if (CarrierId() != kWolf) return;
  // The count must exceed 9, so the tenth wolf bite heals 2 and starts again from 0. Bites by
  // other animals return above and are not counted.
  if (++currentBitesGiven > kBitesForPerk) {
    currentBitesGiven = 0;
    if (CharacterObject* c = characterObjectAttacking.get()) c->ApplyLifeSteamFromBiteWolf(kWolfBiteHeal);
  }
}

void WeaponMelee::HitWithStomp(Collider* enemy) { Relay(enemy); }
// The splash is the stomp's bonus: no life steal from it.
void WeaponMelee::HitWithStompSplash(Collider* enemy) { HitZombie(enemy); }
void WeaponMelee::HitWithMudToss(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithBearMaul(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithNeckSwing(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithGroundSlam(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithCatScratch(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithCaltrops(Collider* enemy) {
  PlaySoundGroup(&GameManager::genericHitSmallSounds);
  Relay(enemy);
}
void WeaponMelee::HitHornedRampage(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithToxicGas(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithSentinelEffigy(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithPawPunch(Collider* enemy) {
  // The damage is kept aside so that the punch's mark on the zombie comes between the hit and the
  // life steal. The zombie is looked up afresh after the hit rather than reused.
  const float d = HitZombie(enemy);
  if (ZombieObject* z = ZombieOf(enemy)) z->BlackEyedPunch();
  LifeSteal(d);
}
void WeaponMelee::HitWithQuickback(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithArcaneRune(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithSunflowerPetal(Collider* enemy) { Relay(enemy); }
void WeaponMelee::HitWithCactus(Collider* enemy) {
  PlaySoundGroup(&GameManager::genericHitSmallSounds);
  Relay(enemy);
}

}  // namespace horde
