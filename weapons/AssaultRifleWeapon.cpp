/*
 * Fires at the nearest living enemy inside a trigger, one shot at a time. The enter and exit calls
 * keep the list of colliders, and OnTriggerStay drives the shooting: it picks a target, checks the
 * rounds and calls ShootRifleAt, which sets isAttacking until EndShot clears it. The rounds are
 * held by the attached character, so without one nothing is fired.
 */
#include "weapons/AssaultRifleWeapon.h"

#include <algorithm>
#include <cmath>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CharacterObject.h"
#include "weapons/Projectile.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {
// Room reserved up front, not a limit: the list grows beyond it if more enemies enter.
constexpr size_t kEnemyRoom = 64;

// Searches the parents too, so a collider on a child of the zombie counts. A null collider is not
// a living enemy.
bool IsLivingEnemy(const Collider* c) {
  const ZombieObject* z = c ? c->GetComponentInParent<ZombieObject>() : nullptr;
  return z && z->IsAlive();
}

void PlayIfThere(const Handle<AudioSource>& sound) {
  if (AudioSource* s = sound.get()) s->Play();
}
}  // namespace

AssaultRifleWeapon::AssaultRifleWeapon() { collidersInTrigger.reserve(kEnemyRoom); }

void AssaultRifleWeapon::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
}

// A rifle handed out again starts without a shot in progress: one switched off in
// the middle of a shot would otherwise never fire again.
void AssaultRifleWeapon::Enabled() {
  isAttacking = false;
  closestEnemy = nullptr;
}

void AssaultRifleWeapon::Disabled() {
  isAttacking = false;
  closestEnemy = nullptr;
  collidersInTrigger.clear();
}

void AssaultRifleWeapon::ActivateWeapon(CharacterObject* character) {
  // Attached before the object is switched on, so a contact that follows already finds the
  // character.
  characterAttached = character;
  object().SetActive(character != nullptr);
}

void AssaultRifleWeapon::OnTriggerEnter(const Contact& c) {
  if (!c.OtherHasTag(kEnemyTag) || !c.otherCollider) return;
  // Keeps one entry per collider, even if the same one is reported as entering twice.
  for (const Handle<Collider>& h : collidersInTrigger)
    if (h.get() == c.otherCollider) return;
  collidersInTrigger.emplace_back(c.otherCollider);
}

void AssaultRifleWeapon::OnTriggerExit(const Contact& c) {
  const bool wasTarget = closestEnemy.get() == c.otherCollider;
  // Handles whose collider is gone are dropped here as well, so they do not pile up while the
  // rifle stays on.
  std::erase_if(collidersInTrigger, [&c](const Handle<Collider>& h) { return !h || h.get() == c.otherCollider; });
  if (wasTarget) RecomputeTarget();
}

void AssaultRifleWeapon::RecomputeTarget() {
  closestEnemy = nullptr;
  const Vec2 me = object().position().xy();
  float best = 0;
  for (const Handle<Collider>& h : collidersInTrigger) {
    Collider* c = h.get();
    // The tag and life are tested again because either can change after the collider entered the
    // list.
    if (!c || !c->object().CompareTag(kEnemyTag) || !IsLivingEnemy(c)) continue;
    const float d = Vec2::Distance(c->object().position().xy(), me);
    // The first candidate is taken whatever its distance, as best means nothing until then.
    // Distances 80, 50, 50 pick the second entry.
    if (!closestEnemy || d < best) {
      closestEnemy = c;
      best = d;
    }
  }
}

// The contact is only the occasion to fire; the target comes from the whole list. With several
// zombies inside, the first call that shoots sets isAttacking and the others return.
void AssaultRifleWeapon::OnTriggerStay(const Contact& c) {
  CharacterObject* character = characterAttached.get();
  if (!character || isAttacking || !c.OtherHasTag(kEnemyTag)) return;
  if (!character->myCharStats || !(character->myCharStats->Health > 0)) return;
  RecomputeTarget();
  Collider* target = closestEnemy.get();
  if (!target) return;
  // Tested after a target is found, so a rifle without rounds stays on until there is something to
  // shoot at.
  if (character->GetAssaultRifleRounds() <= 0) {
    object().SetActive(false);
    return;
  }
  ShootRifleAt(*target);
}

void AssaultRifleWeapon::ShootRifleAt(Collider& target) {
  isAttacking = true;
  CharacterObject* character = characterAttached.get();
  const Vec3 me = object().position();
  const Vec3 at = target.object().position();
  // The sprite points along -x, hence the half turn: a target straight to the right has angle 0
  // and gives 180. The flip keeps the picture upright when it is turned that way.
  object().SetRotation(Quat::Euler(0, 0, std::atan2(at.y - me.y, at.x - me.x) * kRad2Deg + kTurnDeg));
  if (SpriteRenderer* s = GetComponent<SpriteRenderer>()) s->flipY = at.x > me.x;
  GameManager* gm = manager.get();
  if (gm) PlayIfThere(gm->rifleShotFromZombieSound);
  // A target at (300, 0) is aimed at somewhere between x 200 and 400 and y -100 and 100.
  const Vec2 aim{at.x + GameRandom().Range(-kAimSpread, kAimSpread), at.y + GameRandom().Range(-kAimSpread, kAimSpread)};
  MapManager* map = mapManager.get();
  if (Object* bullet = map ? map->ReturnOrCreateEffect(EffectId::kAssaultRifleBullet) : nullptr) {
    bullet->SetPosition(me);
    bullet->SetActive(true);
    if (gm) PlayIfThere(gm->rifleShotFromPlayerSound);
    if (Projectile* p = bullet->GetComponent<Projectile>()) {
      p->characterObjectAttacking = character;
      p->projectileWeaponType = Projectile::kRifleBullet;
      p->SetProjectileWeaponStats();
      p->Shoot(aim, kBulletReach);
    }
  }
  // The round is spent even when no bullet object could be had.
  if (character) character->TakeOutRoundAssaultRifle();
  StartRoutine(EndShot(), "EndShot");
}

Routine AssaultRifleWeapon::EndShot() {
  co_await Wait{kShotTime};
  closestEnemy = nullptr;
  isAttacking = false;
  const CharacterObject* character = characterAttached.get();
  // The rounds are read after the wait, so those used meanwhile by another rifle of the same
  // character count too.
  if (!character || character->GetAssaultRifleRounds() <= 0) object().SetActive(false);
}

}  // namespace horde
