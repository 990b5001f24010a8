/*
 * Runs the aiming and firing of a placed turret. ResetAll copies carrier, item, id and weapon from
 * the parent's PlaceableObject, sizes the range and starts CheckForEnemies, which scans at each
 * interval and starts ShootAt when a living target is near and the cooldown has passed. ShootAt
 * throws the projectile, then waits out the cooldown. The two routines share isAttacking,
 * nextAttackTime and the scan results. Created has to find the managers and the circle before a
 * shot can be thrown, and the scan loop needs a carrier and an item to keep running.
 */
#include "weapons/TurrentWeapon.h"

#include <algorithm>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "weapons/PlaceableObject.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponMelee.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {

// The shot of each turret kind: its projectile effect and kind, and how far below
// the zombie it aims.
struct ShotRow {
  int32_t itemId;
  int effect;
  int32_t projectileKind;
  float drop;
  bool plantAttacks;  // the sunflower's plant plays its attack
};
constexpr ShotRow kShots[] = {
    {TurrentWeapon::kSentinelEffigy, EffectId::kEffigyDart, Projectile::kEffigyDart, TurrentWeapon::kDartDrop, false},
    {TurrentWeapon::kSunflower, EffectId::kSunflowerPetal, Projectile::kSunflowerPetal, TurrentWeapon::kPetalDrop, true},
};

// Null for an id without a row; ShootAt then throws nothing but still goes through its cooldown.
const ShotRow* FindShot(int32_t id) {
  for (const ShotRow& r : kShots)
    if (r.itemId == id) return &r;
  return nullptr;
}

}  // namespace

// A scan adds at most one entry per overlap result, so room for kMaxOverlaps entries keeps the
// list from growing while the turret runs.
TurrentWeapon::TurrentWeapon() { enemiesInRange.reserve(kMaxOverlaps); }

// Looks up a manager only where the handle is still empty, so one assigned beforehand is kept.
void TurrentWeapon::Created() {
  circleCollider = GetComponent<CircleCollider>();
  if (!manager)
    if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (!mapManager)
    if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  if (!circleCollider) {
    log::Error("TurrentWeapon: {} has no CircleCollider. Disabling script.", object().name);
    SetEnabled(false);
    return;
  }
  if (!manager || !mapManager) {
    log::Error("TurrentWeapon: Missing GameManager or MapManager. Disabling script.");
    SetEnabled(false);
  }
}

// Stopping the routines can cut ShootAt off in its cooldown wait, before it clears isAttacking
// itself. Without the reset here the scan loop would find the flag still set and hold its fire.
void TurrentWeapon::Disabled() {
  StopAllRoutines();
  isAttacking = false;
}

// Can be called again on a running turret: the old scan loop is stopped before a new one starts.
// nextAttackTime is left alone, so a cooldown already running still delays the next shot.
void TurrentWeapon::ResetAll() {
  Object* parent = object().parent();
  PlaceableObject* placed = parent ? parent->GetComponent<PlaceableObject>() : nullptr;
  if (!placed) {
    log::Error("TurrentWeapon: No PlaceableObject found in parent. Disabling script.");
    SetEnabled(false);
    return;
  }
  characterObjectAttacking = placed->characterObjectAttacking;
  thisItem = placed->thisItem;
  myItemID = placed->myItemID;
  thisWeapon = placed->thisWeapon;
  if (!characterObjectAttacking || !thisItem) {
    log::Error("TurrentWeapon: Missing characterObjectAttacking or thisItem after reset. Disabling script.");
    SetEnabled(false);
    return;
  }
  // An earlier failed reset may have disabled the component, and CheckForEnemies ends at once on a
  // disabled one, so this has to come before the routine starts.
  if (!enabled()) SetEnabled(true);
  UpdateWeaponRange();
  closestEnemy = nullptr;
  isAttacking = false;
  enemiesInRange.clear();
  // ShootAt switches the circle off during its cooldown; if it was cut short there, this brings
  // the circle back.
  if (CircleCollider* circle = circleCollider.get()) circle->SetEnabled(true);
  StopRoutine(enemyCheckRoutine);
  enemyCheckRoutine = StartRoutine(CheckForEnemies(), "CheckForEnemies");
}

void TurrentWeapon::UpdateWeaponRange() {
  const CharacterObject* c = characterObjectAttacking.get();
  const float stat = c && c->myCharStats ? c->myCharStats->GetCharacterTotalWildsmithing() : 0.0f;
  const float x = stat + (thisItem ? thisItem->Range : 0.0f);
  // A sum of 30 gives 200 + 6 × 30 = 380; a sum of 150 counts as 100 and gives 800.
  const float r = x < 0 ? kMinRadius : kMinRadius + kRadiusPerPoint * std::min(x, 100.0f);
  finalRadius = std::clamp(r, kMinRadius, kMaxRadius);
  if (CircleCollider* circle = circleCollider.get()) circle->SetRadius(finalRadius);
}

// The pointer leads into enemiesInRange and is good only until the next Scan clears that list.
const TurrentWeapon::EnemyData* TurrentWeapon::Listed(const Collider* c) const {
  for (const EnemyData& e : enemiesInRange)
    if (e.Collider.get() == c) return &e;
  return nullptr;
}

// Rebuilds the list and the nearest target from nothing, so zombies that died or left drop out.
// The list holds colliders, so a zombie with two of them in range appears twice. The query uses
// finalRadius rather than the circle component, which is why it still works while ShootAt has the
// circle switched off.
void TurrentWeapon::Scan() {
  enemiesInRange.clear();
  closestEnemy = nullptr;
  const Vec3 me = object().position();
  const int n = engine().physics().OverlapCircle(me.xy(), finalRadius, kZombiesLayer, overlapResults);
  float best = 0;
  for (int i = 0; i < n; ++i) {
    Collider* c = overlapResults[static_cast<size_t>(i)];
    ZombieObject* z = c ? c->GetComponentInParent<ZombieObject>() : nullptr;
    if (!z || !z->IsAlive()) continue;
    enemiesInRange.push_back({Handle<Collider>(c), Handle<ZombieObject>(z)});
    const Vec3 d = c->object().position() - me;
    const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // best starts at 0, which no squared distance can undercut, so the first living zombie is
    // taken by the empty-handle test. On a tie the earlier result stays.
    if (!closestEnemy || d2 < best) {
      closestEnemy = c;
      best = d2;
    }
  }
}

Routine TurrentWeapon::CheckForEnemies() {
  while (true) {
    // Once the carrier or the item is gone the loop ends for good; only ResetAll starts it again.
    if (!isActiveAndEnabled() || !characterObjectAttacking || !thisItem) {
      log::Warning("TurrentWeapon: Disabled or missing critical components. Stopping enemy checks.");
      co_return;
    }
    Scan();
    if (!isAttacking && Time::time() >= nextAttackTime && closestEnemy) {
      const EnemyData* target = Listed(closestEnemy.get());
      ZombieObject* z = target ? target->Zombie.get() : nullptr;
      if (z && z->IsAlive()) {
        // A turret whose weapon was removed keeps standing but throws nothing.
        if (thisWeapon) StartRoutine(ShootAt(Handle<ZombieObject>(z)), "ShootAt");
      } else {
        Scan();  // once: the next look comes with the next interval
      }
    }
    co_await Wait{updateInterval};
  }
}

// Takes a handle, so the zombie is looked up again at the moment of the throw. The cooldown runs
// whether or not a projectile was thrown.
Routine TurrentWeapon::ShootAt(Handle<ZombieObject> enemy) {
  isAttacking = true;
  const ShotRow* shot = FindShot(myItemID);
  MapManager* map = mapManager.get();
  Object* placed = object().parent();
  if (shot && map && placed) {
    if (Object* fx = map->ReturnOrCreateEffect(shot->effect)) {
      fx->SetPosition(placed->position());
      fx->SetActive(true);
      if (GameManager* gm = manager.get()) gm->PlayRandom(gm->throwCarrotSounds);
      if (shot->plantAttacks)
        if (Object* plant = placed->GetChild(PlaceableObject::kChildPlant))
          if (auto* a = plant->GetComponent<Animator>()) a->Play("sunflower_attack");
      ZombieObject* z = enemy.get();
      if (Projectile* p = fx->GetComponent<Projectile>(); p && z) {
        p->thisWeapon = thisWeapon;
        p->projectileWeaponType = shot->projectileKind;
        if (thisItem) p->weaponLevel = thisItem->WeaponLevel;
        p->SetProjectileWeaponStats();
        const Vec3 at = z->object().position();
        // The aim is a fixed point read once: for a zombie at y 100 a dart goes to y 80 and a
        // petal to y 75. A later move of the zombie does not change the values passed here.
        p->Shoot({at.x, at.y - shot->drop}, finalRadius);
      }
    }
  }
  const CharacterObject* c = characterObjectAttacking.get();
  const float wild = c && c->myCharStats ? c->myCharStats->GetCharacterTotalWildsmithing() : 0.0f;
  // Each Wildsmithing point takes 0.01 s off: cooldown 2 with 50 points waits 1.5 s. Cooldown 0.5
  // with 60 points would be -0.1, so the floor of 0.1 s applies.
  const float s = std::max((thisItem ? thisItem->Cooldown : 0.0f) - wild / 100, kMinShotGap);
  if (CircleCollider* circle = circleCollider.get()) circle->SetEnabled(false);
  nextAttackTime = Time::time() + s;
  co_await Wait{s};
  isAttacking = false;
  if (CircleCollider* circle = circleCollider.get()) circle->SetEnabled(true);
  Scan();
}

}  // namespace horde
