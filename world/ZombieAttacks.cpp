// The zombie kinds' ranged attacks and hazards: the armed kinds' attack loops, the
// gunshots and rings, the spitters' spit, the fat kinds' burst and the bomber's
// blast with its death. The numbers are the tables of ZombieAttackKinds.h.
#include <cmath>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "world/MapManager.h"
#include "world/SpitScript.h"
#include "world/ZombieAttackKinds.h"
#include "world/ZombieObject.h"
#include "world/ZombieProjectile.h"

namespace horde {

namespace {
constexpr int kHeadSpitMouth = 2;  // the head's child that opens to spit

// A shot carries its shooter's figures, not its item records: a record still held by
// a pooled shot would keep the zombie from filling it anew at its next hand-out, and
// every hand-out would make a new one. The lists keep their room for the next shot.
void CarryShooter(ZombieProjectile& shot, const CharacterStats& shooter) {
  CharacterStats& carried = shot.characterAttacking;
  carried = shooter;
  carried.WeaponItems.clear();
  carried.BonusItems.clear();
  carried.PlaceableItems.clear();
}
}  // namespace

// --- attack loops ---------------------------------------------------------------------

// While the zombie is dead, frozen or confused the loop only waits its first wait again.
Routine ZombieObject::AttackLoop(int32_t kind) {
  const ZombieAttackRow* row = FindZombieAttack(kind);
  if (!row) co_return;
  while (true) {
    co_await Wait{row->firstWait};
    while (IsAlive() && !isFrozen && !isConfused) {
      FireFromLoop(kind);
      co_await Wait{GameRandom().Range(row->gapMin, row->gapMax)};
    }
  }
}

void ZombieObject::FireFromLoop(int32_t kind) {
  const ZombieAttackRow* row = FindZombieAttack(kind);
  if (!row) return;
  switch (row->attack) {
    case ZombieAttack::kPistol: ShootFromPistol(); break;
    case ZombieAttack::kRifle: ShootFromRifle(); break;
    case ZombieAttack::kKnifeRing: {
      ShotKnivesBoss();
      GameManager* gm = manager.get();
      MapManager* map = mapManager.get();
      if (!gm || !map) break;
      if (gm->currentMapChoose == kHelpersMap4) map->GenerateBossHelpers4();
      else if (gm->currentMapChoose == kHelpersMap5) map->GenerateBossHelpers5();
      break;
    }
  }
}

// --- shots ---------------------------------------------------------------------------------

// A shot of that type taken from the pool, switched on where the zombie stands and
// filled with the shooter; null when the pool has none with a ZombieProjectile.
Object* ZombieObject::LaunchShot(int shotType) {
  const ZombieShotRow* row = FindZombieShot(shotType);
  MapManager* map = mapManager.get();
  Object* shot = row && map ? map->ReturnOrCreateEffect(row->effect) : nullptr;
  ZombieProjectile* p = shot ? shot->GetComponent<ZombieProjectile>() : nullptr;
  if (!p || !myCharStats) return nullptr;
  shot->SetPosition(object().position());
  shot->SetActive(true);
  CarryShooter(*p, *myCharStats);
  p->objectAttacker = &object();
  p->objectSpared = nullptr;
  p->projectileType = shotType;
  p->projectileSpeed = row->speed;
  return shot;
}

void ZombieObject::Gunshot(int shotType, float spread) {
  const float dx = GameRandom().Range(-spread, spread);
  const float dy = GameRandom().Range(-spread, spread);
  const Vec2 aim{myTargetPosition.x + dx, myTargetPosition.y + dy};
  Object* shot = LaunchShot(shotType);
  if (!shot) return;
  shot->GetComponent<ZombieProjectile>()->Shoot(aim, FindZombieShot(shotType)->range);
}

void ZombieObject::ShootFromPistol() {
  GameManager* gm = manager.get();
  if (AudioSource* s = gm ? gm->pistolShotFromZombieSound.get() : nullptr) s->Play();
  Gunshot(kShotPistol, kPistolSpread);
}

void ZombieObject::ShootFromRifle() {
  GameManager* gm = manager.get();
  if (AudioSource* s = gm ? gm->rifleShotFromZombieSound.get() : nullptr) s->Play();
  Gunshot(kShotRifle, kRifleSpread);
}

void ZombieObject::ShotKnivesBoss() {
  PlaySoundGroup(&GameManager::throwQuillSounds);
  StartRoutine(ShootAllKnives(kKnivesInRing), "ShootAllKnives");
}

void ZombieObject::ShotFatZombieFatBallsOnDeath() {
  StartRoutine(ShootAllFatBalls(FatBallsOnDeath(myCharacterID)), "ShootAllFatBalls");
}

Routine ZombieObject::ShootAllKnives(int count) { co_await ShootRing(kShotKnife, count); }
Routine ZombieObject::ShootAllFatBalls(int count) { co_await ShootRing(kShotFatBall, count); }

// Evenly spaced from a random start, each shot turned a little; a shot the pool
// cannot give is skipped without a pause.
Routine ZombieObject::ShootRing(int shotType, int count) {
  if (count <= 0) co_return;
  const ZombieShotRow* row = FindZombieShot(shotType);
  const float spacing = 360.0f / static_cast<float>(count);
  const float base = GameRandom().Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    Object* shot = LaunchShot(shotType);
    if (!shot) continue;
    const float a = (base + spacing * static_cast<float>(i) +
                     GameRandom().Range(-angleRandomization, angleRandomization)) * kDeg2Rad;
    const Vec3 from = shot->position();
    const Vec2 aim{from.x + std::cos(a) * kRingAimDistance, from.y + std::sin(a) * kRingAimDistance};
    shot->GetComponent<ZombieProjectile>()->Shoot(aim, row->range);
    co_await WaitReal{kRingShotGap};
  }
}

// --- the spitters -------------------------------------------------------------------------

Routine ZombieObject::SetSpitterSpitAt(Vec3 target) {
  isReadyToSpitt = false;
  canMove = false;
  Object* head = Head();
  Handle<Object> mouth = head ? head->GetChild(kHeadSpitMouth) : nullptr;
  if (Object* m = mouth.get()) m->SetActive(true);
  const Vec3 aim{target.x + GameRandom().Range(-kSpitOffset, kSpitOffset),
                 target.y + GameRandom().Range(-kSpitOffset, kSpitOffset), target.z};
  MapManager* map = mapManager.get();
  if (Object* mark = map ? map->ReturnOrCreateEffect(EffectId::kTargetMark) : nullptr) {
    mark->SetLocalScale(Vec3::One());
    mark->SetPosition(aim);
    mark->SetActive(true);
  }
  if (myCharStats) PlayState(spitState_.assign(myCharStats->Name).append("_spit"));
  co_await Wait{kSpitWindUp};
  // A spitter killed while it winds up spits nothing.
  map = IsAlive() ? mapManager.get() : nullptr;
  if (Object* glob = map ? map->ReturnOrCreateEffect(EffectId::kSpit) : nullptr) {
    const Object* main = myMainBody.get();
    const Vec3 p = main ? main->position() : object().position();
    glob->SetPosition({p.x, p.y + kSpitMouthRise, p.z});
    glob->SetActive(true);
    if (SpitScript* spit = glob->GetComponent<SpitScript>()) spit->Shoot(aim.xy());
  }
  StartRoutine(AllowMoveAfterSpit(kSpitMoveAgain), "AllowMoveAfterSpit");
  if (Object* m = mouth.get()) m->SetActive(false);
  StartRoutine(SetSpitterCooldown(kSpitCooldown), "SetSpitterCooldown");
}

Routine ZombieObject::SetSpitterCooldown(float seconds) {
  co_await Wait{seconds};
  isReadyToSpitt = true;
}

Routine ZombieObject::AllowMoveAfterSpit(float seconds) {
  co_await Wait{seconds};
  canMove = true;
}

// --- the fat kinds' burst --------------------------------------------------------------------

Routine ZombieObject::FatZombieExplosion() {
  const Object* main = myMainBody.get();
  const Vec3 at = main ? main->position() : object().position();
  const int32_t order = FirstBodyOrder();
  co_await Wait{kFatBurstDelay};
  if (MapManager* map = mapManager.get())
    if (Object* burst = map->ReturnOrCreateEffect(EffectId::kFatBallSplash, order + 1)) {
      burst->SetPosition(at);
      burst->SetActive(true);
    }
  co_await Wait{kFatRingDelay};
  const GameManager* gm = manager.get();
  if (gm && gm->currentMapChoose >= kFatRingsFromMap) ShotFatZombieFatBallsOnDeath();
  PlaceEffect(EffectId::kPukePuddle, {at.x, at.y - kFatPuddleDrop, at.z});
  co_await Wait{kFatRemainsDelay};
  if (MapManager* map = mapManager.get())
    if (Object* remains = map->ReturnOrCreateEffect(EffectId::kFatZombieRemains, order - 2)) {
      remains->SetPosition(at);
      remains->SetActive(true);
    }
}

// --- the bomber ---------------------------------------------------------------------------------

void ZombieObject::SetExplodeGrenade() {
  if (!IsAlive()) return;
  MapManager* map = mapManager.get();
  Object* blast = map ? map->ReturnOrCreateEffect(EffectId::kGrenadeBlast) : nullptr;
  if (ZombieProjectile* p = blast ? blast->GetComponent<ZombieProjectile>() : nullptr) {
    blast->SetPosition(object().position());
    blast->SetActive(true);
    p->projectileType = kShotGrenadeBlast;
    CarryShooter(*p, *myCharStats);
    p->objectAttacker = nullptr;
    p->objectSpared = &object();
    p->StartGenericAreaDamage();
  }
  StartRoutine(AfterGrenadeExplosion(), "AfterGrenadeExplosion");
}

// One frame after its blast the bomber dies, credited to nobody. Killed by a weapon
// in between, it has died already: one kill, one orb, one loot roll, one return.
Routine ZombieObject::AfterGrenadeExplosion() {
  co_await NextFrame{};
  if (!IsAlive()) co_return;
  if (CircleCollider* col = myCollider_.get()) col->SetEnabled(false);
  TellDirectorOfKill();
  PlaySoundGroup(&GameManager::zombieDieSounds);
  SetEssenceAfterDead();
  SetLootAfterDead();
  SetDeathValues();
  StartRelocateDelayer();
}

}  // namespace horde
