/*
 * Drives a projectile from launch to switch-off. A launch method stores start, target and timing
 * in fields and starts a routine that moves the object, or gives its body a velocity and lets the
 * routine keep the clock. Contacts enter through OnTriggerEnter and go to ApplyProjectileEffect,
 * which finds the kind's row in kKinds and runs the relay, sound and end named there; shell, fish
 * and banana then change course. Flights and hits meet in shared state: isMoving, elapsedTime,
 * fadeStarted_ and the collider switch. Objects are reused, so kind, weapon handles and speed must
 * be set before a launch, and the launch must undo what the last flight left behind.
 */
#include "weapons/Projectile.h"

#include <algorithm>
#include <cmath>

#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "weapons/AreaDamage.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {

constexpr const char* kEnemyTag = "enemy";
constexpr const char* kTreeTag = "tree";
constexpr const char* kPlayerTag = "Player";
constexpr const char* kFishStand = "fish_toss_stand";
constexpr const char* kFishDie = "fish_toss_die";
constexpr const char* kFadeRoutine = "FadeOutAndDisable";
constexpr int kFishPicture = 0, kFishShadow = 1;
constexpr int kFishFlying = 0, kFishDying = 1;
// Negative, so objects lower on the screen get the higher sorting value: y = 12 gives -60, y = -12
// gives 60.
constexpr float kSortScale = -5;  // sorting value per unit of y

// Who must still exist for a hit to count.
enum class Owner : uint8_t { kNone, kRanged, kMelee, kCharacter };
enum class HitSound : uint8_t { kNone, kGeneric, kSpear };
// What the projectile does after its hit.
enum class HitEnd : uint8_t { kNone, kDisable, kLaserMark, kPierce, kSplashFirst };

// One row per projectile kind: speed at weapon level 1 and 10 (negative: the kind
// keeps its speed), the relay it hits through, an effect placed at the zombie, the
// sound and the end of the hit.
struct KindRow {
  int32_t kind;
  // Equal values mean a speed that does not depend on the level.
  float speedFrom, speedTo;
  Owner owner;
  // The relay that matches owner must be set: ApplyProjectileEffect calls it without a null check.
  // Rows owned by kNone or kCharacter leave both relays null.
  void (WeaponRanged::*rangedRelay)(Collider*);
  void (WeaponMelee::*meleeRelay)(Collider*);
  // Effect number, or -1 for no effect.
  int markEffect;
  HitSound sound;
  // kNone means that the hit itself does not end the flight; the kind's routine does that later.
  HitEnd end;
};

using R = WeaponRanged;
using M = WeaponMelee;
constexpr auto kG = HitSound::kGeneric;
// clang-format off
constexpr KindRow kKinds[] = {
    {Projectile::kCarrot,        550,  550,  Owner::kRanged,    &R::HitWithCarrot,       nullptr, -1, kG, HitEnd::kDisable},
    {Projectile::kSlingshot,     700,  700,  Owner::kRanged,    &R::HitWithSlingshot,    nullptr, -1, kG, HitEnd::kDisable},
    {Projectile::kLaser,         1200, 1200, Owner::kRanged,    &R::HitWithLaser,        nullptr, -1, HitSound::kNone, HitEnd::kLaserMark},
    {Projectile::kFeather,       350,  350,  Owner::kRanged,    &R::HitWithFeatherRain,  nullptr, -1, kG, HitEnd::kDisable},
    {Projectile::kAcornShell,    550,  550,  Owner::kNone,      nullptr,                 nullptr, -1, HitSound::kNone, HitEnd::kNone},
    {Projectile::kShell,         550,  700,  Owner::kRanged,    &R::HitWithShellTurtle,  nullptr, -1, kG, HitEnd::kNone},
    {Projectile::kQuill,         750,  750,  Owner::kRanged,    &R::HitWithQuillShot,    nullptr, -1, kG, HitEnd::kDisable},
    {Projectile::kFish,          400,  500,  Owner::kRanged,    &R::HitWithFishToss,     nullptr, -1, kG, HitEnd::kNone},
    {Projectile::kAntler,        500,  600,  Owner::kRanged,    &R::HitMagicAntler,      nullptr, -1, kG, HitEnd::kNone},
    {Projectile::kSpike,         -1,   -1,   Owner::kRanged,    &R::HitSpikeEruption,    nullptr, -1, kG, HitEnd::kNone},
    {Projectile::kEffigyDart,    500,  600,  Owner::kMelee,     nullptr, &M::HitWithSentinelEffigy, -1, kG, HitEnd::kDisable},
    {Projectile::kBanana,        400,  550,  Owner::kRanged,    &R::HitWithBanana,       nullptr, -1, kG, HitEnd::kNone},
    {Projectile::kEgg,           400,  400,  Owner::kRanged,    &R::HitWithEgg,          nullptr, -1, kG, HitEnd::kSplashFirst},
    {Projectile::kSpear,         550,  700,  Owner::kRanged,    &R::HitWithThrowSpear,   nullptr, -1, HitSound::kSpear, HitEnd::kPierce},
    // Heavier with its level: it slows down as it grows.
    {Projectile::kBoomerang,     500,  400,  Owner::kRanged,    &R::HitWithBoomerang,    nullptr, EffectId::kBoomerangHit, kG, HitEnd::kNone},
    {Projectile::kIceShard,      500,  750,  Owner::kRanged,    &R::HitWithMagicShard,   nullptr, -1, kG, HitEnd::kDisable},
    {Projectile::kSunflowerPetal, 650, 750,  Owner::kMelee,     nullptr, &M::HitWithSunflowerPetal, -1, kG, HitEnd::kDisable},
    {Projectile::kRifleBullet,   900,  900,  Owner::kCharacter, nullptr,                 nullptr, -1, kG, HitEnd::kDisable},
};
// clang-format on

const KindRow* FindKind(int32_t kind) {
  // The kinds run from 0 to 16 and then jump to 200, so the table is searched by kind and a row's
  // position carries no meaning.
  for (const KindRow& r : kKinds)
    if (r.kind == kind) return &r;
  // An unknown kind gives null, which callers take as no stats and no hit.
  return nullptr;
}

int32_t SortingValue(float y) { return math::RoundToInt(kSortScale * y); }

// Accepts null, so a fade can keep running on a handle whose sprite is gone.
void SetAlpha(SpriteRenderer* s, float a) {
  if (s) s->color.a = a;
}

void MakeOpaqueWhite(SpriteRenderer* s) {
  if (s) s->color = Color::White();
}

// Angle from the positive x axis, counterclockwise: (0, 1) gives 90 and (-1, 0) gives 180.
float AngleDeg(Vec2 v) { return std::atan2(v.y, v.x) * kRad2Deg; }

// The reverse of AngleDeg. The result has length 1, so callers multiply it by the speed they want.
Vec2 UnitAt(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }

// The boomerang's and egg's path: x straight (clamped), y with a parabola on top.
Vec2 ArcPoint(Vec2 from, Vec2 to, float u, float height) {
  // The extra term is 0 at both ends and equals height at u = 0.5: with height 60, u = 0.25 adds
  // 45 and u = 0.5 adds 60. In the frame where u passes 1, y runs on along the curve; the flight
  // routines set the exact end position on their next step.
  return {from.x + (to.x - from.x) * math::Clamp01(u), from.y + u * (to.y - from.y) + 4 * height * u * (1 - u)};
}

}  // namespace

Projectile::Projectile() = default;

// The two managers are looked up once by tag and kept as handles. Every use checks the handle, so
// without them the projectile still flies, but without sounds, effects or sprite changes.
void Projectile::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  collider_ = GetComponent<Collider>();
  spriteRenderer = GetComponent<SpriteRenderer>();
}

// Every flight ends with the object; nothing of it must look busy at the next launch.
void Projectile::Disabled() {
  isMoving = false;
  fadeStarted_ = false;
}

// --- helpers ----------------------------------------------------------------------------

bool Projectile::HitOwnerExists() const {
  // Which handle counts depends on the row's owner: a boomerang is judged by thisWeaponRanged,
  // although it also uses characterObjectAttacking for its way back. An unknown kind counts as
  // having no owner.
  const KindRow* row = FindKind(projectileWeaponType);
  if (!row) return false;
  switch (row->owner) {
    case Owner::kNone: return false;
    case Owner::kRanged: return static_cast<bool>(thisWeaponRanged);
    case Owner::kMelee: return static_cast<bool>(thisWeapon);
    case Owner::kCharacter: return static_cast<bool>(characterObjectAttacking);
  }
  return false;
}

void Projectile::SetCollider(bool on) {
  if (Collider* c = collider_.get()) c->SetEnabled(on);
}

// The fish, banana and antler are drawn by this child instead of the object's own sprite, so their
// launches and fades work on it.
Object* Projectile::FirstChild() const { return object().GetChild(0); }

SpriteRenderer* Projectile::FirstChildSprite() const {
  Object* child = FirstChild();
  return child ? child->GetComponent<SpriteRenderer>() : nullptr;
}

RigidBody* Projectile::Body() const { return GetComponent<RigidBody>(); }

// Taking a pointer to member lets callers name a sound group without touching the manager; it is
// read only once the handle has given a live one.
void Projectile::PlayRandomOf(SoundGroup GameManager::*group) {
  if (GameManager* gm = manager.get()) gm->PlayRandom(gm->*group);
}

void Projectile::PlayHitSound() { PlayRandomOf(&GameManager::genericHitSmallSounds); }

// May return null. Callers place the effect before they activate it, so it does not show at its
// previous position.
Object* Projectile::TakeEffect(int number) const {
  MapManager* map = mapManager.get();
  return map ? map->ReturnOrCreateEffect(number) : nullptr;
}

// Unit vector from one point to the other: a difference of (3, 4) has length 5 and gives (0.6,
// 0.8). Points closer than kNoDistance give a zero vector, which avoids a division by almost
// nothing.
Vec2 Projectile::DirectionTo(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const float length = d.Length();
  return length > kNoDistance ? d / length : Vec2{};
}

void Projectile::RotateTowardsTarget(Vec2 towards) { object().SetRotation(Quat::Euler(0, 0, AngleDeg(towards))); }

// Turns one part to the body's current velocity, so it follows a course that a bounce has changed.
// The other overload turns the whole object to a given direction.
void Projectile::RotateTowardsTarget(Object& part) {
  if (const RigidBody* body = Body()) part.SetRotation(Quat::Euler(0, 0, AngleDeg(body->velocity())));
}

// A finished fade leaves the sprite at alpha 0 and the collider off, so without this a reused
// projectile would fly unseen and hit nothing.
void Projectile::ResetLaunch() {
  hasHitSomething = false;
  fadeStarted_ = false;
  SetCollider(true);
  MakeOpaqueWhite(spriteRenderer.get());
}

// 500 units at speed 400 take 1.25 seconds. A projectile without speed gets 0, and the flight
// routines test for the end before they divide by the travel time.
float Projectile::LegTime(float distance) const { return Stands() ? 0.0f : distance / projectileSpeed; }

// --- stats and launches -------------------------------------------------------------------

void Projectile::SetProjectileWeaponStats() {
  const KindRow* row = FindKind(projectileWeaponType);
  if (!row) return;
  // The spike's row holds -1, so it keeps the projectileSpeed it already has; that value later
  // sets nothing in its eruption.
  if (row->speedFrom >= 0) projectileSpeed = LevelBlend(row->speedFrom, row->speedTo, weaponLevel);
  // A level 3 spear gets 6 pierces and starts to fade on its sixth hit. The count is used up in
  // flight, so it has to be set again before the next launch.
  if (projectileWeaponType == kSpear) spearNumberOfPierces = 2 * weaponLevel;
}

void Projectile::Shoot(Vec2 target, float maxRadius) {
  ResetLaunch();
  const Vec2 start = object().position().xy();
  // Aiming at its own position makes the distance 0, so the flight ends where it began.
  if (Stands()) target = start;
  const Vec2 dir = DirectionTo(start, target);
  float d = Vec2::Distance(start, target);
  maxRadius = std::max(maxRadius, 0.0f);
  // Shortens the path but keeps its direction. From (0, 0) to (300, 400) with a radius of 250, the
  // distance is 500 and the direction (0.6, 0.8), so the target becomes (150, 200); at speed 500
  // the flight lasts 0.5 seconds.
  if (d > maxRadius) {
    target = start + dir * maxRadius;
    d = maxRadius;
  }
  startPosition = start;
  targetPosition = target;
  isMoving = true;
  travelTime = LegTime(d);
  RotateTowardsTarget(dir);
  StartRoutine(MoveProjectile(), "MoveProjectile");
}

// The target gives the direction and not the end. If it lies on the start, the direction is zero:
// the spear stays in place, while its travelled length still grows until it fades.
void Projectile::ShootWithPierce(Vec2 target, float /*maxRadius*/) {
  ResetLaunch();
  startPosition = object().position().xy();
  direction = DirectionTo(startPosition, target);
  isMoving = true;
  RotateTowardsTarget(direction);
  StartRoutine(MoveProjectilePierce(), "MoveProjectilePierce");
}

// Shoot is reused for clipping the range, the travel time and the first rotation. It also turns
// the collider on through ResetLaunch, so switching it off has to come after that call.
void Projectile::ShootFeather(Vec2 target, float maxRadius) {
  Shoot(target, maxRadius);
  // The straight flight is replaced by the arc, which cannot hit before its end.
  StopRoutine("MoveProjectile");
  SetCollider(false);
  StartRoutine(MoveProjectileArc(), "MoveProjectileArc");
}

void Projectile::ShootIndefinitely(Vec2 target) {
  ResetLaunch();
  isMoving = true;
  const Vec2 start = object().position().xy();
  // The velocity is given once and the physics body carries the shell; the routine keeps the
  // clock, the sorting and the spin. RicocheteShell can therefore change the course by setting a
  // new velocity.
  if (RigidBody* body = Body()) body->SetVelocity(DirectionTo(start, target) * projectileSpeed);
  StartRoutine(MoveProjectileIndefinitely(), "MoveProjectileIndefinitely");
}

// The last flight ended with the dying sprite and animation on the child, so both are set back
// first. FishNewRandomMove halves projectileSpeed itself, so a reused fish needs
// SetProjectileWeaponStats again before this launch.
void Projectile::ShootIndefinitelyFish(Vec2 target) {
  if (Object* picture = FirstChild()) {
    if (Animator* a = picture->GetComponent<Animator>()) a->Play(kFishStand);
    if (SpriteRenderer* s = picture->GetComponent<SpriteRenderer>()) {
      if (MapManager* map = mapManager.get()) s->sprite = map->weaponTemplates.fishTossSprites[kFishFlying];
      MakeOpaqueWhite(s);
    }
  }
  ResetLaunch();
  isMoving = true;
  const Vec2 start = object().position().xy();
  if (RigidBody* body = Body()) body->SetVelocity(DirectionTo(start, target) * projectileSpeed);
  StartRoutine(MoveProjectileIndefinitelyFish(), "MoveProjectileIndefinitelyFish");
}

void Projectile::ShootBanana(Vec2 target) {
  fadeStarted_ = false;
  SetCollider(true);
  MakeOpaqueWhite(FirstChildSprite());
  startPosition = object().position().xy();
  currentDirection = DirectionTo(startPosition, target);
  // Hits slow currentSpeed, while projectileSpeed stays at the launch value because the lower
  // limit in BananaBoomerangEffect is measured from it.
  currentSpeed = projectileSpeed;
  currentAnimSpeed = 1;
  if (Object* picture = FirstChild())
    if (Animator* a = picture->GetComponent<Animator>()) a->speed = currentAnimSpeed;
  // This routine sets elapsedTime back to 0 and must start first: the movement loop runs while
  // elapsedTime is below projectileLife, and a reused banana still holds the expired clock of its
  // last flight.
  StartRoutine(BananaMaxTime(), "BananaMaxTime");
  StartRoutine(MoveProjectileBanana(), "MoveProjectileBanana");
}

void Projectile::ShootBoomerang(Vec2 target) {
  fadeStarted_ = false;
  SetCollider(true);
  spriteRenderer = GetComponent<SpriteRenderer>();
  MakeOpaqueWhite(spriteRenderer.get());
  startPosition = object().position().xy();
  targetPosition = Stands() ? startPosition : target;
  isMoving = true;
  // Covers the way out only; MoveBoomerang works out a new time for the way back.
  travelTime = LegTime(Vec2::Distance(startPosition, targetPosition));
  StartRoutine(MoveBoomerang(), "MoveBoomerang");
}

void Projectile::ThrowEggAt(Vec2 target) {
  fadeStarted_ = false;
  // The egg passes over zombies for most of its arc; MoveEggArcProjectile turns the collider on
  // for the last part.
  SetCollider(false);
  spriteRenderer = GetComponent<SpriteRenderer>();
  MakeOpaqueWhite(spriteRenderer.get());
  startPosition = object().position().xy();
  targetPosition = Stands() ? startPosition : target;
  isMoving = true;
  travelTime = LegTime(Vec2::Distance(startPosition, targetPosition));
  StartRoutine(MoveEggArcProjectile(), "MoveEggArcProjectile");
}

void Projectile::StartMagicAntlerMoving(Vec3 shootFirstAt) {
  // The orbit starts its fade only while this is false, so a value left true by the last flight
  // would make the antler vanish without fading.
  isFadingOut = false;
  fadeStarted_ = false;
  if (SpriteRenderer* s = FirstChildSprite())
    if (MapManager* map = mapManager.get()) {
      const auto& pictures = map->weaponTemplates.magicAntlersSprites;
      s->sprite = pictures[static_cast<size_t>(GameRandom().Range(0, static_cast<int>(pictures.size())))];
    }
  StartRoutine(MagicAntlerOrbit(shootFirstAt), "MagicAntlerOrbit");
}

void Projectile::SpikeEruptionHere(Vec3 atTarget) { StartRoutine(SpikeEruptionAt(atTarget), "SpikeEruptionAt"); }

// --- hits --------------------------------------------------------------------------------------

void Projectile::OnTriggerEnter(const Contact& c) {
  if (c.OtherHasTag(kEnemyTag)) {
    ApplyProjectileEffect(c.otherCollider);
    // A hit that ended the flight leaves nothing more to do.
    if (!object().activeSelf()) return;
    switch (projectileWeaponType) {
      case kShell: RicocheteShell(); break;
      case kFish: FishNewRandomMove(); break;
      case kBanana: BananaBoomerangEffect(); break;
      default: break;
    }
    return;
  }
  // From here on the contact is not a zombie, and only the shell reacts to those.
  if (projectileWeaponType != kShell) return;
  // Trees turn the shell at any time, the player only once the shell has flown 0.15 seconds, so it
  // can leave a player it was launched beside. The clock is the one MoveProjectileIndefinitely
  // resets at its start.
  if (c.OtherHasTag(kTreeTag) || (c.OtherHasTag(kPlayerTag) && elapsedTime > kShellPlayerGrace)) RicocheteShell();
}

void Projectile::ApplyProjectileEffect(Collider* enemy) {
  const KindRow* row = FindKind(projectileWeaponType);
  if (!row || row->owner == Owner::kNone || !enemy) return;
  // A weapon removed from its loadout (or a character gone with its run) leaves its
  // missiles behind: they hurt no more and go back to the pool.
  if (!HitOwnerExists()) {
    GenericDisable();
    return;
  }
  if (row->end == HitEnd::kSplashFirst) {
    // One egg splashes on one zombie; later contacts of the same step find it broken.
    if (!isMoving) return;
    // Comes before the relay so that isMoving is already false when the next contact arrives. The
    // object stays active while it fades, so that flag and the collider are what stop a second
    // hit.
    DisableEgg();
  }
  switch (row->owner) {
    case Owner::kRanged:
      if (WeaponRanged* w = thisWeaponRanged.get()) (w->*(row->rangedRelay))(enemy);
      break;
    case Owner::kMelee:
      if (WeaponMelee* w = thisWeapon.get()) (w->*(row->meleeRelay))(enemy);
      break;
    case Owner::kCharacter:
      // The collider may sit on a child of the zombie, hence the search through the parents. If no
      // ZombieObject is found there is no damage, but the sound and the end of the hit still
      // follow.
      if (ZombieObject* z = enemy->GetComponentInParent<ZombieObject>())
        z->GetHitAssaultRifle(characterObjectAttacking.get());
      break;
    case Owner::kNone: break;
  }
  if (row->markEffect >= 0)
    if (Object* mark = TakeEffect(row->markEffect)) {
      mark->SetPosition(enemy->object().position());
      mark->SetActive(true);
    }
  switch (row->sound) {
    case HitSound::kNone: break;
    case HitSound::kGeneric: PlayHitSound(); break;
    case HitSound::kSpear: PlayRandomOf(&GameManager::spearHitSounds); break;
  }
  switch (row->end) {
    case HitEnd::kDisable: GenericDisable(); break;
    // The laser keeps flying with its collider on, so it can hit further zombies along its path.
    case HitEnd::kLaserMark: hasHitSomething = true; break;
    case HitEnd::kPierce:
      --spearNumberOfPierces;
      // At level 1 the spear starts with 2: the first hit leaves 1 and the second leaves 0 and
      // starts the fade. The collider stays on while it fades, so the count can drop below 0;
      // fadeStarted_ keeps those hits from starting the fade again.
      if (spearNumberOfPierces <= 0 && !fadeStarted_) StartRoutine(FadeOutAndDisable(spriteRenderer), kFadeRoutine);
      break;
    case HitEnd::kNone:
    case HitEnd::kSplashFirst: break;
  }
}

void Projectile::GenericDisable() {
  SetCollider(false);
  hasHitSomething = true;
  object().SetActive(false);
}

// Reached both from a hit and from the landing. Clearing isMoving makes MoveEggArcProjectile stop
// on its next step, so an egg that broke on a zombie does not splash again at its target.
void Projectile::DisableEgg() {
  SetCollider(false);
  isMoving = false;
  if (Object* splash = TakeEffect(EffectId::kBrokenEgg)) {
    splash->SetPosition(object().position());
    splash->SetActive(true);
  }
  spriteRenderer = GetComponent<SpriteRenderer>();
  if (!fadeStarted_) StartRoutine(FadeOutAndDisable(spriteRenderer), kFadeRoutine);
}

void Projectile::RicocheteShell() {
  PlayRandomOf(&GameManager::shellHitSounds);
  RigidBody* body = Body();
  if (!body) return;
  const Vec2 v = body->velocity();
  const float length = v.Length();
  // Written as a negated comparison so that a NaN length also leaves here. A shell that stands has
  // no heading to turn back from.
  if (!(length > kNoDistance)) return;
  // Straight back, give or take 25 degrees: a shell flying at 0 degrees leaves between 155 and
  // 205. The new velocity uses the full projectileSpeed, so bounces cost no speed.
  const float heading = AngleDeg(v * -1.0f) + GameRandom().Range(-kShellTurnDeg, kShellTurnDeg);
  body->SetVelocity(UnitAt(heading) * projectileSpeed);
}

void Projectile::FishNewRandomMove() {
  PlayHitSound();
  RigidBody* body = Body();
  if (!body) return;
  const Vec2 v = body->velocity();
  // Compares the squared speed with a squared limit. It also covers the dying fish, whose velocity
  // is zero while its collider is still on: a contact then must not send it off again.
  if (v.SqrLength() < kNoVelocity) return;
  Random& random = GameRandom();
  float heading = AngleDeg(v);
  // Picks a side with equal chance and turns 100 to 170 degrees. With the jitter added below, the
  // whole turn is 75 to 195 degrees: from heading 0, a turn of 120 and a jitter of -10 give 110.
  heading += random.Value() < 0.5f ? random.Range(-kFishTurnToDeg, -kFishTurnFromDeg)
                                   : random.Range(kFishTurnFromDeg, kFishTurnToDeg);
  heading += random.Range(-kFishJitterDeg, kFishJitterDeg);
  // Changes the stored speed, so the loss adds up: 400 becomes 200 on the first hit and 100 on the
  // second. There is no lower limit.
  projectileSpeed *= 0.5f;
  body->SetVelocity(UnitAt(heading) * projectileSpeed);
}

void Projectile::BananaBoomerangEffect() {
  Random& random = GameRandom();
  // A draw of 2.5 percent gives f = 0.975, which takes a banana from 400 to 390. Movement and
  // animation use the same factor, so the spin slows in step with the flight. The limits are 80
  // units per second for a launch speed of 400, and 0.2 for the animation.
  const float f = 1 - random.Range(kBananaSlowFrom, kBananaSlowTo) / 100;
  currentSpeed = std::max(currentSpeed * f, kBananaSlowest * projectileSpeed);
  currentAnimSpeed = std::max(currentAnimSpeed * f, kBananaSlowest);
  if (Object* picture = FirstChild())
    if (Animator* a = picture->GetComponent<Animator>()) a->speed = currentAnimSpeed;
  // Any direction is possible, whatever the old one was, including straight on.
  currentDirection = UnitAt(random.Range(0.0f, 360.0f));
}

void Projectile::OnFishEnding() {
  // The burst of a fish whose weapon is gone would hurt through nobody.
  WeaponRanged* weapon = thisWeaponRanged.get();
  if (!weapon) return;
  PlayRandomOf(&GameManager::lightFishExplosionSounds);
  Object* burst = TakeEffect(EffectId::kFishBurst);
  if (!burst) return;
  burst->SetPosition(object().position());
  AreaDamage* zone = burst->GetComponent<AreaDamage>();
  if (zone) {
    // The area damage needs its weapon and zone type before it starts, so both are filled in ahead
    // of SetActive and StartGenericAreaDamage.
    zone->thisWeaponRanged = weapon;
    zone->weaponIDType = WeaponRanged::kZoneFishToss;
  }
  burst->SetActive(true);
  if (zone) zone->StartGenericAreaDamage();
}

// --- flights ----------------------------------------------------------------------------------

Routine Projectile::MoveProjectile() {
  const Vec2 start = startPosition, end = targetPosition;
  float elapsed = 0;
  while (true) {
    // Testing before moving means a travel time of 0 ends here without reaching the division
    // below. It also puts the projectile exactly on its target, whatever the last frame's length
    // was.
    if (elapsed >= travelTime) {
      object().SetPosition({end.x, end.y, 0});
      // For a bullet that has flown its whole path; the hit branch in ApplyProjectileEffect places
      // neither effect.
      if (projectileWeaponType == kRifleBullet)
        for (int number : {EffectId::kBulletEnd, EffectId::kBulletEndSpark})
          if (Object* fx = TakeEffect(number)) {
            fx->SetPosition({end.x, end.y, 0});
            fx->SetActive(true);
          }
      StartRoutine(FadeOutAndDisable(spriteRenderer), kFadeRoutine);
      co_return;
    }
    elapsed += Time::deltaTime();
    const Vec2 p = start + (end - start) * math::Clamp01(elapsed / travelTime);
    object().SetPosition({p.x, p.y, 0});
    co_await NextFrame{};
  }
}

Routine Projectile::MoveProjectilePierce() {
  float travelled = 0;
  while (true) {
    // Without speed it would never reach its length.
    if (travelled >= maxTravelDistance || Stands()) {
      StartRoutine(FadeOutAndDisable(spriteRenderer), kFadeRoutine);
      co_return;
    }
    // Counts length instead of time, so the reach stays maxTravelDistance at any speed: 1000 units
    // take about 1.8 seconds at 550. The last step may go slightly beyond it.
    const float step = projectileSpeed * Time::deltaTime();
    const Vec3 p = object().position();
    object().SetPosition({p.x + direction.x * step, p.y + direction.y * step, p.z});
    travelled += step;
    co_await NextFrame{};
  }
}

Routine Projectile::MoveProjectileArc() {
  const Vec2 start = startPosition, end = targetPosition;
  // A flight of 300 units rises 240 above the straight line at its middle.
  const float height = kFeatherArc * Vec2::Distance(start, end);
  auto at = [&](float elapsed) {
    // A flight of length 0 counts as finished, which avoids dividing by zero.
    const float u = travelTime > 0 ? elapsed / travelTime : 1.0f;
    return start + (end - start) * math::Clamp01(u) + Vec2{0, std::sin(kPi * u) * height};
  };
  float elapsed = 0;
  while (true) {
    if (elapsed >= travelTime || !isMoving) {
      object().SetPosition({end.x, end.y, 0});
      isMoving = false;
      SetCollider(false);
      StartRoutine(FadeOutAndDisable(spriteRenderer), kFadeRoutine);
      co_return;
    }
    elapsed += Time::deltaTime();
    const Vec2 p = at(elapsed);
    object().SetPosition({p.x, p.y, 0});
    // Points along the curve by aiming at the place it will reach 0.01 seconds later. Past the end
    // there is no path left to look along, so the last rotation is kept.
    if (elapsed < travelTime) RotateTowardsTarget(DirectionTo(p, at(elapsed + kFeatherLookAhead)));
    // A flight of 350 units at speed 350 lasts 1 second, so the feather can hit from 0.9 seconds
    // on.
    if (elapsed > kFeatherHitsFrom * travelTime) SetCollider(true);
    co_await NextFrame{};
  }
}

Routine Projectile::MoveProjectileIndefinitely() {
  elapsedTime = 0;
  while (elapsedTime < projectileLife && isMoving) {
    // Recomputed each frame because the shell's y changes: at y = -20 the value is 100 and the
    // shell is drawn at 96.
    if (SpriteRenderer* s = spriteRenderer.get()) s->sortingOrder = SortingValue(object().position().y) - kShellOrderBelow;
    if (Object* spin = FirstChild()) RotateTowardsTarget(*spin);
    elapsedTime += Time::deltaTime();
    co_await NextFrame{};
  }
  isMoving = false;
  // The body keeps the velocity from the launch or the last bounce, so it has to be stopped
  // explicitly when the time is up.
  if (RigidBody* body = Body()) body->SetVelocity({});
  GenericDisable();
}

Routine Projectile::MoveProjectileIndefinitelyFish() {
  elapsedTime = 0;
  while (elapsedTime < projectileLife && isMoving) {
    // The picture is kept one step above its shadow: at y = -20 they get 99 and 98.
    const int32_t order = SortingValue(object().position().y);
    if (Object* picture = object().GetChild(kFishPicture))
      if (SpriteRenderer* s = picture->GetComponent<SpriteRenderer>()) s->sortingOrder = order - 1;
    if (Object* shadow = object().GetChild(kFishShadow))
      if (SpriteRenderer* s = shadow->GetComponent<SpriteRenderer>()) s->sortingOrder = order - 2;
    RotateTowardsTarget(object());
    elapsedTime += Time::deltaTime();
    co_await NextFrame{};
  }
  isMoving = false;
  if (RigidBody* body = Body()) body->SetVelocity({});
  // The fish is not switched off yet: it stands still through its dying animation and burst, and
  // StartFishEnding disables it afterwards.
  StartRoutine(StartFishEnding(), "StartFishEnding");
}

Routine Projectile::StartFishEnding() {
  if (Object* picture = FirstChild()) {
    if (SpriteRenderer* s = picture->GetComponent<SpriteRenderer>())
      if (MapManager* map = mapManager.get()) s->sprite = map->weaponTemplates.fishTossSprites[kFishDying];
    if (Animator* a = picture->GetComponent<Animator>()) a->Play(kFishDie);
  }
  co_await Wait{kFishDyingTime};
  OnFishEnding();
  // Keeps the object active briefly after the burst has started.
  co_await Wait{kFishBurstTime};
  GenericDisable();
}

// Owns the banana's clock and its fade, while MoveProjectileBanana only reads the clock. The fade
// gets the child's sprite, because that is where the banana is drawn.
Routine Projectile::BananaMaxTime() {
  elapsedTime = 0;
  while (true) {
    if (elapsedTime >= projectileLife) {
      StartRoutine(FadeOutAndDisable(FirstChildSprite()), kFadeRoutine);
      co_return;
    }
    elapsedTime += Time::deltaTime();
    co_await NextFrame{};
  }
}

Routine Projectile::MoveProjectileBanana() {
  while (elapsedTime < projectileLife) {
    const float step = currentSpeed * Time::deltaTime();
    const Vec3 p = object().position();
    object().SetPosition({p.x + currentDirection.x * step, p.y + currentDirection.y * step, p.z});
    co_await NextFrame{};
  }
}

Routine Projectile::MoveBoomerang() {
  if (!isMoving) co_return;
  Vec2 start = startPosition;
  const Vec2 end = targetPosition;
  float elapsed = 0;
  while (elapsed < travelTime) {
    elapsed += Time::deltaTime();
    const Vec2 p = ArcPoint(start, end, elapsed / travelTime, boomerangArcHeight);
    object().SetPosition({p.x, p.y, 0});
    co_await NextFrame{};
  }
  object().SetPosition({end.x, end.y, 0});
  elapsed = 0;
  start = end;
  // Back to whoever threw it; with nobody to return to it is done.
  CharacterObject* thrower = characterObjectAttacking.get();
  if (!thrower) {
    GenericDisable();
    co_return;
  }
  // The time for the way back is fixed at the turning point, but the end follows the thrower. With
  // 400 units at speed 500 it returns after 0.8 seconds even if the thrower has moved on, only
  // faster or slower on the way.
  travelTime = LegTime(Vec2::Distance(start, thrower->object().position().xy()));
  while (true) {
    // The character can disappear between two frames, so the handle is read again after every
    // wait.
    thrower = characterObjectAttacking.get();
    if (!thrower) {
      GenericDisable();
      co_return;
    }
    const Vec2 home = thrower->object().position().xy();
    if (elapsed >= travelTime) {
      object().SetPosition({home.x, home.y, 0});
      isMoving = false;
      StartRoutine(FadeOutAndDisable(spriteRenderer), kFadeRoutine);
      co_return;
    }
    elapsed += Time::deltaTime();
    const Vec2 p = ArcPoint(start, home, elapsed / travelTime, boomerangArcHeight);
    object().SetPosition({p.x, p.y, 0});
    co_await NextFrame{};
  }
}

Routine Projectile::MoveEggArcProjectile() {
  const Vec2 start = startPosition, end = targetPosition;
  // The default of 25 percent gives 0.75: an egg with a flight of 1 second can hit during its last
  // quarter of a second.
  const float hitsFrom = 1 - colliderActivationPercent / 100;
  float elapsed = 0;
  while (true) {
    // A hit has already broken the egg through DisableEgg, which also started its fade.
    if (!isMoving) co_return;
    if (elapsed >= travelTime) {
      object().SetPosition({end.x, end.y, 0});
      DisableEgg();
      co_return;
    }
    elapsed += Time::deltaTime();
    const float u = elapsed / travelTime;
    const Vec2 p = ArcPoint(start, end, u, arcHeight);
    object().SetPosition({p.x, p.y, 0});
    if (u >= hitsFrom) SetCollider(true);
    co_await NextFrame{};
  }
}

Routine Projectile::MagicAntlerOrbit(Vec3 shootFirstAt) {
  // An antler with nobody to orbit ends its flight.
  CharacterObject* owner = characterObjectAttacking.get();
  if (!owner) {
    GenericDisable();
    co_return;
  }
  SpriteRenderer* picture = FirstChildSprite();
  if (!picture) {
    log::Warning("Projectile: the magic antler's first child has no sprite");
    co_return;
  }
  // The routine waits many times, so the fades get a handle that can report a vanished sprite
  // instead of a raw pointer.
  const Handle<SpriteRenderer> sprite(picture);
  SetCollider(true);
  SetAlpha(picture, 0);
  // At speed 500 this is 2 radians per second, so a full round takes about 3.1 seconds. The speed
  // along the path varies, because the orbit is an ellipse.
  const float angularSpeed = projectileSpeed / kAntlerAxisX;  // radians per second
  const Vec3 centre = owner->object().position() + Vec3{0, -kAntlerDrop, 0};
  object().SetPosition(centre);
  StartRoutine(FadeIn(sprite, kAntlerFadeIn), "FadeIn");
  // Dividing by the axes turns the ellipse into a circle, so a0 is the orbit parameter that points
  // toward the zombie. A zombie 100 units to the right at the height of the centre gives a0 = 0
  // and an entry 250 units to the right.
  const float a0 = std::atan2((shootFirstAt.y - centre.y) / kAntlerAxisY, (shootFirstAt.x - centre.x) / kAntlerAxisX);
  const Vec3 entry = centre + Vec3{kAntlerAxisX * std::cos(a0), kAntlerAxisY * std::sin(a0), 0};
  float time = 0;
  while (time < kAntlerDash) {
    time += Time::deltaTime();
    // The dash goes to the zombie's given position in 0.3 seconds, however far away it is, and its
    // centre stays where the owner stood at the start.
    object().SetPosition(centre + (shootFirstAt - centre) * math::Clamp01(time / kAntlerDash));
    co_await NextFrame{};
  }
  object().SetPosition(entry);
  // The dash counts toward projectileLife. It is subtracted again in the angle, so the orbit
  // begins exactly at a0.
  float clock = kAntlerDash;
  while (true) {
    owner = characterObjectAttacking.get();
    if (!owner || clock >= projectileLife) {
      GenericDisable();
      co_return;
    }
    const float angle = a0 + angularSpeed * (clock - kAntlerDash);
    // Read anew each frame, so the orbit moves along with the character.
    const Vec3 at = owner->object().position();
    object().SetPosition(
        {at.x + kAntlerAxisX * std::cos(angle), at.y - kAntlerDrop + kAntlerAxisY * std::sin(angle), at.z});
    // With a life of 5 seconds the fade starts at 4.8, so the antler is transparent by the time it
    // is switched off. The flag keeps later frames from starting the fade again.
    if (!isFadingOut && clock >= projectileLife - kAntlerFadeOut) {
      isFadingOut = true;
      StartRoutine(FadeOut(sprite, kAntlerFadeOut), "FadeOut");
    }
    clock += Time::deltaTime();
    co_await NextFrame{};
  }
}

// Runs on a fixed schedule: flat, invisible and harmless at first, collider on after 0.1 seconds,
// collider off and sinking at 0.6, object off at 0.71. projectileSpeed and projectileLife play no
// part.
Routine Projectile::SpikeEruptionAt(Vec3 atTarget) {
  SpriteRenderer* own = spriteRenderer.get();
  object().SetLocalScale({1, 0, 1});
  if (own) own->color = Color{1, 1, 1, 0};
  SetCollider(false);
  if (Object* crack = TakeEffect(EffectId::kGroundCrack)) {
    crack->SetPosition(atTarget);
    // One step above the spike's own sprite; without a sprite the value is taken from the height
    // of the target.
    EffectManager::ApplySortingOrder(*crack, (own ? own->sortingOrder : SortingValue(atTarget.y)) + 1);
    crack->SetActive(true);
  }
  co_await Wait{kSpikeRise};
  SetCollider(true);
  StartRoutine(FadeIn(spriteRenderer, kSpikeShow), "FadeIn");
  StartRoutine(ScaleIn(spriteRenderer, 1, 1, kSpikeShow), "ScaleIn");
  co_await Wait{kSpikeHold};
  SetCollider(false);
  StartRoutine(FadeOut(spriteRenderer, kSpikeShow), "FadeOut");
  // The width stays at 1 and only the height goes to 0, so the spike sinks back instead of
  // shrinking to a point.
  StartRoutine(ScaleOut(spriteRenderer, 1, 0, kSpikeShow), "ScaleOut");
  co_await Wait{kSpikeGone};
  object().SetActive(false);
}

// --- fades and scales ----------------------------------------------------------------------------

Routine Projectile::FadeOutAndDisable(Handle<SpriteRenderer> sprite) {
  // Set before the first wait, so hits during the fade see it and do not start another. Disabled
  // and the launches clear it.
  fadeStarted_ = true;
  float elapsed = 0;
  while (true) {
    // A duration of 0 switches off at once without dividing by it. The countdown does not depend
    // on the sprite, so the object is disabled even if the sprite is gone.
    if (elapsed >= fadeDuration) {
      SetCollider(false);
      object().SetActive(false);
      co_return;
    }
    elapsed += Time::deltaTime();
    SetAlpha(sprite.get(), 1 - math::Clamp01(elapsed / fadeDuration));
    co_await NextFrame{};
  }
}

Routine Projectile::FadeIn(Handle<SpriteRenderer> sprite, float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    SetAlpha(sprite.get(), math::Clamp01(elapsed / duration));
    co_await NextFrame{};
  }
  // Sets the exact final value, also when the duration is 0 and the loop did not run.
  SetAlpha(sprite.get(), 1);
}

// Leaves the object active; the antler's and spike's own routines switch it off.
Routine Projectile::FadeOut(Handle<SpriteRenderer> sprite, float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    SetAlpha(sprite.get(), 1 - math::Clamp01(elapsed / duration));
    co_await NextFrame{};
  }
  SetAlpha(sprite.get(), 0);
}

Routine Projectile::ScaleIn(Handle<SpriteRenderer> sprite, float x, float y, float duration) {
  SpriteRenderer* s = sprite.get();
  if (!s) co_return;
  Object& part = s->object();
  part.SetActive(true);
  part.SetLocalScale({0, 0, 1});
  float elapsed = 0;
  while (elapsed < duration) {
    // Uses unscaled time, unlike FadeIn, so a changed time scale affects the fade but not the
    // growth.
    elapsed += Time::unscaledDeltaTime();
    const float t = math::Clamp01(elapsed / duration);
    part.SetLocalScale({x * t, y * t, 1});
    co_await NextFrame{};
  }
  part.SetLocalScale({x, y, 1});
}

Routine Projectile::ScaleOut(Handle<SpriteRenderer> sprite, float x, float y, float duration) {
  SpriteRenderer* s = sprite.get();
  if (!s) co_return;
  Object& part = s->object();
  // Starts from the current scale and not from 1, so a part that is not fully grown shrinks
  // without a jump.
  const Vec3 from = part.localScale();
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::unscaledDeltaTime();
    const float t = math::Clamp01(elapsed / duration);
    part.SetLocalScale({from.x + (x - from.x) * t, from.y + (y - from.y) * t, 1});
    co_await NextFrame{};
  }
  part.SetLocalScale({x, y, 1});
  // Switches off the object that carries the sprite, which for the spike is the projectile itself.
  part.SetActive(false);
}

}  // namespace horde
