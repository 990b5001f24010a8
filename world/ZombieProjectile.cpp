/*
 * Carries a zombie's shot from its start to a target point and settles what it hits. Shoot fixes
 * the path and starts MoveProjectile, which tests for touches each frame and ends either in a hit
 * or, at the target, in FadeOutAndDisable. A blast stays put instead: StartGenericAreaDamage opens
 * the collider for a moment and the contacts come through OnTriggerEnter. Both ways meet in Touch.
 * The row found by projectileType picks flight, end marks and burst, so the type and
 * projectileSpeed must be set before Shoot.
 */
#include "world/ZombieProjectile.h"

#include <algorithm>
#include <cmath>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "weapons/PlaceableObject.h"
#include "world/BarrierBoxes.h"
#include "world/MapManager.h"
#include "world/ZombieAttackKinds.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {

constexpr float kSortScale = -5;  // the sorting value of a y position

// Gives the low bound on each call, so the stat block built in the constructor gets no random
// number from it.
int NoRandom(int lo, int /*hi*/) { return lo; }

}  // namespace

ZombieProjectile::ZombieProjectile() : characterAttacking(-1, NoRandom) {}

// Without a map manager the handle stays empty: a shot then finds no players and places no
// effects, but still meets barriers through its own list.
void ZombieProjectile::Created() {
  Engine& e = engine();
  if (Object* o = e.FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = e.FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  spriteRenderer = GetComponent<SpriteRenderer>();
  reach_ = GetComponent<CircleCollider>();
}

Collider* ZombieProjectile::MyCollider() const { return GetComponent<Collider>(); }

void ZombieProjectile::SetColliderOn(bool on) {
  if (Collider* c = MyCollider()) c->SetEnabled(on);
}

// Covers a switch-off from outside as well: the shot cannot hit again until the next Shoot sets
// canHit_.
void ZombieProjectile::Disabled() { canHit_ = false; }

// Asked every frame of a flight: the circle is found once (and again if it went).
float ZombieProjectile::Reach() {
  const CircleCollider* circle = reach_.get();
  if (!circle) reach_ = GetComponent<CircleCollider>();
  circle = reach_.get();
  return circle ? circle->radius() : 0.0f;
}

void ZombieProjectile::Shoot(Vec2 target, float maxRadius) {
  SetColliderOn(false);  // its reach is looked up each frame instead
  canHit_ = true;
  if (SpriteRenderer* s = spriteRenderer.get()) s->color = Color::White();
  startPosition = object().position().xy();
  const Vec2 delta = target - startPosition;
  float d = delta.Length();
  // A target on top of the start gives a zero direction instead of a division by zero.
  direction = d > kNoDistance ? delta / d : Vec2{};
  // Shortens the path but keeps its direction: from (0,0) to (600,800) with maxRadius 500, d is
  // 1000, the direction (0.6,0.8) and the new target (300,400). At speed 250 the flight then takes
  // 2 s.
  if (d > maxRadius) {
    target = startPosition + direction * maxRadius;
    d = maxRadius;
  }
  isMoving = true;
  targetPosition = target;
  // With travelTime 0 the flight loop is skipped, so nothing divides by it and the shot lands at
  // once.
  travelTime = projectileSpeed > 0 ? d / projectileSpeed : 0.0f;
  const ZombieShotRow* row = FindZombieShot(projectileType);
  if (!row || row->flight == ZombieFlight::kNone) return;
  StartRoutine(MoveProjectile(row->flight == ZombieFlight::kSpinning),
               row->flight == ZombieFlight::kSpinning ? "MoveProjectileAndRotate" : "MoveProjectile");
}

Routine ZombieProjectile::MoveProjectile(bool spinning) {
  if (CheckTouches()) co_return;
  float elapsed = 0;
  while (elapsed < travelTime) {
    const float dt = Time::deltaTime();
    elapsed += dt;
    // The last frame may overshoot: 0.52 s of a 0.5 s flight counts as 1, not 1.04.
    const float u = std::clamp(elapsed / travelTime, 0.0f, 1.0f);
    const Vec2 p = startPosition + (targetPosition - startPosition) * u;
    object().SetPosition({p.x, p.y, 0});
    // Scaled by travelTime, so a short and a long flight both turn by about kSpinDegrees in all.
    if (spinning) object().SetRotation(object().rotation() * Quat::Euler(0, 0, dt * kSpinDegrees / travelTime));
    // On a hit GenericDisable has already stopped the routines and switched the object off, so
    // nothing may follow here.
    if (CheckTouches()) co_return;
    co_await NextFrame{};
  }
  object().SetPosition({targetPosition.x, targetPosition.y, 0});
  isMoving = false;
  const ZombieShotRow* row = FindZombieShot(projectileType);
  if (row && row->marksItsEnd) {
    const Vec3 end{targetPosition.x, targetPosition.y, 0};
    PlaceEffect(EffectId::kBulletEnd, end, false, 0);
    PlaceEffect(EffectId::kBulletEndSpark, end, false, 0);
  }
  if (row && row->bursts) BurstFatBall();
  StartRoutine(FadeOutAndDisable(), "FadeOutAndDisable");
}

// A missed shot fades where it ended and can still hit during the fade.
Routine ZombieProjectile::FadeOutAndDisable() {
  SpriteRenderer* s = spriteRenderer.get();
  const Color base = s ? s->color : Color::White();
  float elapsed = 0;
  while (elapsed < fadeDuration) {
    if (s) s->color = {base.r, base.g, base.b, 1 - elapsed / fadeDuration};
    if (CheckTouches()) co_return;
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
  // The loop can end with some alpha left, so it is set to 0 here; Shoot restores white.
  if (s) s->color = {base.r, base.g, base.b, 0};
  canHit_ = false;
  SetColliderOn(false);
  object().SetActive(false);
}

// Players first, then placed barriers, as their contacts would come.
bool ZombieProjectile::CheckTouches() {
  if (!canHit_) return false;
  const Vec2 at = object().position().xy();
  const float reach = Reach();
  if (MapManager* map = mapManager.get()) {
    // Touch returns false only when it changed nothing, so the list stays good.
    for (const CharacterBoxes::Entry& e : map->characterBoxes.Of(map->playerObjects))
      if (e.box && e.box->isActiveAndEnabled() && CircleTouches(at, reach, e.extent) && Touch(*e.character))
        return true;
  }
  // A barrier always takes the shot (Touch), so the first one touched is the one.
  MapManager* map = mapManager.get();
  Object* barrier = (map ? map->barrierBoxes : barriers_).FirstTouching(engine(), at, reach);
  return barrier && Touch(*barrier);
}

void ZombieProjectile::StartGenericAreaDamage() { StartRoutine(GenericEffectDamage(), "GenericEffectDamage"); }

// Does not look at canHit_: during the window the collider alone decides what is hit.
Routine ZombieProjectile::GenericEffectDamage() {
  SetColliderOn(true);
  co_await Wait{kBlastWindow};
  SetColliderOn(false);
}

void ZombieProjectile::GenericDisable() {
  // Leaving early keeps the collider on, so one blast can hit a player and several zombies.
  if (projectileType == kShotGrenadeBlast) return;  // it hurts all that enter its window
  const ZombieShotRow* row = FindZombieShot(projectileType);
  if (row && row->bursts) BurstFatBall();
  canHit_ = false;
  SetColliderOn(false);
  StopAllRoutines();
  isMoving = false;
  object().SetActive(false);
}

void ZombieProjectile::BurstFatBall() {
  const Vec3 p = object().position();
  // A lower y gives a higher order: y 100 gives -499, y -20 gives 101. The 1 lifts the splash just
  // above the sorting value of its own y.
  const int32_t order = math::RoundToInt(kSortScale * p.y) + 1;
  PlaceEffect(EffectId::kFatBallSplash, p, true, order);
  PlaceEffect(EffectId::kPukePuddle, {p.x, p.y - kPuddleDrop, p.z}, false, 0);
}

void ZombieProjectile::PlaceEffect(int number, Vec3 at, bool sorted, int32_t order) {
  MapManager* map = mapManager.get();
  if (!map) return;
  Object* effect = sorted ? map->ReturnOrCreateEffect(number, order) : map->ReturnOrCreateEffect(number);
  if (!effect) return;
  // Switched on last, so the effect starts at its new place.
  effect->SetPosition(at);
  effect->SetActive(true);
}

// The blast's contacts; a flying shot finds its own (CheckTouches).
void ZombieProjectile::OnTriggerEnter(const Contact& c) {
  if (c.other && object().activeInHierarchy()) Touch(*c.other);
}

// True means the hit was taken; on false the caller goes on looking.
bool ZombieProjectile::Touch(Object& other) {
  if (other.CompareTag("Player")) {
    // A "Player" object that is no character lets the shot through.
    CharacterObject* character = other.GetComponent<CharacterObject>();
    if (!character) return false;
    character->GetHitByProjectileFromZombie(characterAttacking, objectAttacker.get());
    GenericDisable();
    return true;
  }
  if (other.CompareTag("barrier")) {
    WearBarrier(other);
    GenericDisable();
    return true;
  }
  if (other.CompareTag("enemy") && projectileType == kShotGrenadeBlast) {
    ZombieObject* zombie = other.GetComponentInParent<ZombieObject>();
    // The spared zombie is matched by the object holding its ZombieObject, so a hit on a child
    // collider spares it too.
    if (!zombie || &zombie->object() == objectSpared.get()) return false;
    zombie->GetHitByExplosionGeneric();
    GenericDisable();
    return true;
  }
  return false;
}

void ZombieProjectile::WearBarrier(Object& barrier) {
  // A barrier without a PlaceableObject above it takes no wear but still stops the shot.
  if (PlaceableObject* placed = barrier.GetComponentInParent<PlaceableObject>()) placed->GetHit();
}

}  // namespace horde
