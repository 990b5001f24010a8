// The attack routines of WeaponRanged, one per weapon id: what each takes from the
// effect pool, where it places it, how it launches it and how the counts and
// layouts grow with the weapon level (the counts are in RangedPatterns).
#include <cmath>
#include <iterator>

#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "weapons/AreaDamage.h"
#include "weapons/ArtilleryScript.h"
#include "weapons/MeleeEffect.h"
#include "weapons/Projectile.h"
#include "weapons/RangedPatterns.h"
#include "weapons/WeaponRanged.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {

constexpr const char* kFishCollectorTag = "fishcol";  // orbs that touch it go to the pelican
constexpr const char* kUntagged = "Untagged";
// Sorting order gained per unit of y. The minus sign makes things lower on the map draw in front.
constexpr float kSortScale = -5;

// Single shots: one pooled projectile, one launch.
enum class PlaceAt : uint8_t { kCharacter, kWeapon };
// Each value stands for one launch call in the switch of SingleShotAt, so a new value needs a case
// there, or the projectile is taken and set up but never launched.
enum class Launch : uint8_t { kShoot, kPierce, kFish, kAntler, kBanana, kBoomerang };

// One row holds all that sets one single-shot weapon apart, and SingleShotAt reads the rest of its
// behaviour from the row's launch value. group and sound may both be null, as for the antlers, and
// then the throw is silent. The rows are filled by position, so a new field in the middle shifts
// the values after it.
struct SingleShotRow {
  int32_t weaponId;
  int effect;
  PlaceAt place;
  float placeDrop;                 // units below the place
  SoundGroup GameManager::*group;  // one of a group, or
  const char* sound;               // one sound by name
  int32_t kind;
  bool setLevel, setCharacter;
  float lifeFrom, lifeTo;          // projectileLife at level 1 and 10; negative: not set
  Launch launch;
  float targetDrop;                // units below the target it aims at
};

using G = GameManager;
// clang-format off
constexpr SingleShotRow kSingleShots[] = {
    {WeaponRanged::kThrowCarrots, EffectId::kCarrot,         PlaceAt::kCharacter, 15, &G::throwCarrotSounds,          nullptr,           Projectile::kCarrot,    false, false, -1, -1, Launch::kShoot,     5},
    {WeaponRanged::kSlingshot,    EffectId::kSlingshotStone, PlaceAt::kCharacter, 0,  &G::SlingshotSounds,            nullptr,           Projectile::kSlingshot, false, false, -1, -1, Launch::kShoot,     0},
    {WeaponRanged::kLaserDrone,   EffectId::kLaserShot,      PlaceAt::kWeapon,    7,  nullptr,                        "laserSound",      Projectile::kLaser,     false, false, -1, -1, Launch::kPierce,    10},
    {WeaponRanged::kFishToss,     EffectId::kFish,           PlaceAt::kCharacter, 0,  &G::SlingshotSounds,            nullptr,           Projectile::kFish,      true,  true,  3,  6,  Launch::kFish,      0},
    {WeaponRanged::kMagicAntlers, EffectId::kMagicAntlers,   PlaceAt::kCharacter, 0,  nullptr,                        nullptr,           Projectile::kAntler,    true,  true,  4,  6,  Launch::kAntler,    0},
    {WeaponRanged::kBananaToss,   EffectId::kBanana,         PlaceAt::kCharacter, 0,  &G::throwCarrotSounds,          nullptr,           Projectile::kBanana,    true,  false, 2,  5,  Launch::kBanana,    0},
    {WeaponRanged::kThrowSpear,   EffectId::kSpear,          PlaceAt::kCharacter, 0,  nullptr,                        "spearThrowSound", Projectile::kSpear,     true,  false, -1, -1, Launch::kPierce,    0},
    {WeaponRanged::kBoomerang,    EffectId::kBoomerang,      PlaceAt::kCharacter, 0,  &G::acornArtilleryFiredSounds,  nullptr,           Projectile::kBoomerang, true,  true,  -1, -1, Launch::kBoomerang, 0},
};
// clang-format on

constexpr size_t kNoRow = std::size(kSingleShots);

// Returns the row's index, or kNoRow, which is the table's size and so one past its last row. A
// caller must compare with kNoRow before it uses the result as an index.
size_t SingleShotRowOf(int32_t weaponId) {
  for (size_t i = 0; i < std::size(kSingleShots); ++i)
    if (kSingleShots[i].weaponId == weaponId) return i;
  return kNoRow;
}

// Feather rain, acorn barrage, shells, quills, spikes, eggs, shards.
constexpr float kFeatherOffset = 150, kFeatherDrop = 10, kFeatherPlaceDrop = 7, kFeatherGap = 0.1f;
constexpr float kAcornHeight = 600, kAcornGap = 0.075f, kAcornShadowDrop = 10, kAcornShadowScale = 0.1f;
constexpr int kAcornSpeedFrom = 500, kAcornSpeedTo = 600;  // whole units per second, upper bound excluded
constexpr float kShellRethrowWait = 0.1f, kShellLuckRoll = 200;
constexpr float kQuillReach = 2000, kQuillGap = 0.02f;  // the gap is real time
// Lowers the centre of the eruption below the target's position, and with it every spike placed
// around that centre.
constexpr float kSpikeDrop = 25;
constexpr int32_t kSpikeOrderBelow = 10;
constexpr float kEggDrop = 20, kEggFallbackJitter = 1;
// Like kQuillReach, farther than the widest range circle (800), so the aim point only sets a
// direction and the range passed to Shoot is the shorter of the two.
constexpr float kShardReach = 1000;
constexpr float kSnakeSpitHold = 0.19f;
// The first two index the snake's head sprites, the third is a child of the head object. They have
// to match the order of the sprite array and of the head's children.
constexpr int kSnakeHeadSpit = 1, kSnakeHeadRest = 0, kSnakeSpitChild = 2;
// Quack, carrot explosive, repulse.
constexpr float kQuackGrowth = 0.1f, kQuackHold = 0.15f;
// The child picture gets the lower order of the two, so it sorts one step behind the explosive's
// own sprite.
constexpr int32_t kExplosiveOrderBelow = 6, kExplosiveTopOrderBelow = 7;
constexpr float kRepulseDrop = 14, kRepulseDepth = 50;
constexpr float kRepulseRangeFrom = 7, kRepulseRangeTo = 9;
constexpr int kRepulseZoneChild = 2;

// Turns a height on the map into a drawing order: y = 100 gives -500 and y = -40 gives 200.
// Callers subtract a small number to put an effect behind things standing at the same height.
int32_t SortingValue(float y) { return math::RoundToInt(kSortScale * y); }

// Degrees run counter-clockwise from the positive x axis: 0 gives (1, 0), 90 gives (0, 1).
Vec2 UnitAt(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }

// Does nothing for a null object or one without a sprite, so the result of GetChild can be passed
// in unchecked.
void SetSpriteOrder(Object* o, int32_t order) {
  if (SpriteRenderer* s = o ? o->GetComponent<SpriteRenderer>() : nullptr) s->sortingOrder = order;
}

}  // namespace

// --- the frame of the targeted attacks ---------------------------------------------------------

void WeaponRanged::StartAttackAt(Collider* target) {
  // The routines run over many frames, in which the zombie may die or go back to its pool, so they
  // get a weak handle and not the raw pointer.
  const Handle<Collider> t(target);
  switch (weaponID) {
    case kFeatherRain: StartRoutine(FeatherRainAt(t), "FeatherRainAt"); break;
    case kAcornArtillery: StartRoutine(AcornArtilleryBarrage(t), "AcornArtilleryBarrage"); break;
    case kShellThrow:
      // The only case that reads the target at once, so target must not be null here. The position
      // becomes the fallback that the whole chain of re-throws can aim at.
      StartRoutine(ThrowShellAt(TrackedTarget{t, target->object().position()}, kMaxShellRethrows), "ThrowShellAt");
      break;
    case kVenomSpit: StartRoutine(VenomSpitAt(t), "VenomSpitAt"); break;
    case kQuillShots: StartRoutine(ShotQuillsAt(t), "ShotQuillsAt"); break;
    case kSpikeEruption: StartRoutine(SpikeEruption(t), "SpikeEruption"); break;
    case kEggBarrage: StartRoutine(ThrowEggBarrageAt(t), "ThrowEggBarrageAt"); break;
    case kIceShards: StartRoutine(ThrowIceShardAt(), "ThrowIceShardAt"); break;
    default:
      // An id with neither a case above nor a row in the table starts no routine.
      if (const size_t row = SingleShotRowOf(weaponID); row != kNoRow) StartRoutine(SingleShotAt(t, row), "SingleShotAt");
      break;
  }
}

// Awaited as the last step of an attack, so the cooldown counts from the last shot and not from
// the first. The target is dropped only after the wait, together with the busy flag, so the next
// attack begins with a fresh choice.
Routine WeaponRanged::FinishAttack(float c) {
  ShowCooldown(c);
  co_await Wait{c};
  closestEnemy = nullptr;
  isAttacking = false;
}

Routine WeaponRanged::SingleShotAt(Handle<Collider> target, size_t rowIndex) {
  const SingleShotRow& row = kSingleShots[rowIndex];
  isAttacking = true;
  // The target may be gone by the time the routine runs. The shot then aims at the weapon's own
  // position and does not read a dead handle.
  const Vec3 e = target ? target->object().position() : WeaponPosition();
  const Vec3 base = row.place == PlaceAt::kWeapon ? WeaponPosition() : CarrierPosition();
  // Without a projectile the launch is skipped, but the attack still goes through its cooldown
  // below.
  if (Projectile* p = TakeProjectile(row.effect, base - Vec3{0, row.placeDrop, 0}, row.kind, row.setLevel)) {
    // The tag is written in both cases because fish are reused: one thrown by the pelican must not
    // keep the collector tag when another character throws it later.
    if (row.weaponId == kFishToss) p->object().SetTag(CarrierId() == kPelican ? kFishCollectorTag : kUntagged);
    if (row.group) PlaySoundGroup(row.group);
    if (row.sound) PlaySound(row.sound);
    if (row.weaponId == kLaserDrone)
      if (Object* drone = object().GetChild(0)) drone->SetActive(true);
    if (row.setCharacter) p->characterObjectAttacking = characterObjectAttacking.get();
    // The lifetime grows with the level: a fish lives 3 at level 1 and 6 at level 10. Rows with -1
    // leave the projectile's own value alone.
    if (row.lifeFrom >= 0) p->projectileLife = LevelBlend(row.lifeFrom, row.lifeTo, Level());
    p->SetProjectileWeaponStats();
    // Example for the laser: with the target at y = 100 it aims at y = 90, and it starts 7 below
    // the weapon.
    const Vec2 aim{e.x, e.y - row.targetDrop};
    switch (row.launch) {
      case Launch::kShoot: p->Shoot(aim, finalRadius); break;
      case Launch::kPierce: p->ShootWithPierce(aim, finalRadius); break;
      case Launch::kFish: p->ShootIndefinitelyFish(aim); break;
      // The antlers get the target's full position, depth included, and not the lowered aim point.
      case Launch::kAntler: p->StartMagicAntlerMoving(e); break;
      case Launch::kBanana: p->ShootBanana(aim); break;
      case Launch::kBoomerang: p->ShootBoomerang(aim); break;
    }
  }
  co_await FinishAttack(Cooldown());
}

// --- multi-shot attacks ------------------------------------------------------------------------------

Routine WeaponRanged::FeatherRainAt(Handle<Collider> target) {
  isAttacking = true;
  PlaySound("featherFlyingSound");
  // The fallback is set before the first shot, so Position() has a place to give even if the
  // target is lost at once.
  TrackedTarget tracked{target, target ? target->object().position() : WeaponPosition()};
  Random& random = GameRandom();
  const int32_t feathers = RangedPatterns::Feathers(Level());
  for (int32_t i = 0; i < feathers; ++i) {
    const float dx = random.Range(-kFeatherOffset, kFeatherOffset);
    const float dy = random.Range(-kFeatherOffset, kFeatherOffset);
    // Read again for each feather, so the rain follows a walking zombie and goes on around its
    // last living position once it dies. The scatter is a square, not a circle: with the zombie at
    // (400, 300), dx = -50 and dy = 80, the feather aims at (350, 370).
    const Vec3 e = tracked.Position();
    const Vec3 t{e.x + dx, e.y + dy - kFeatherDrop, e.z};
    if (Projectile* p =
            TakeProjectile(EffectId::kFeather, WeaponPosition() - Vec3{0, kFeatherPlaceDrop, 0}, Projectile::kFeather, false)) {
      p->SetProjectileWeaponStats();
      p->ShootFeather(t.xy(), finalRadius);
    }
    // The mark is placed even when no feather could be taken. Its scale is set on each use, so it
    // does not depend on what the mark's last use left behind.
    if (Object* mark = TakeEffect(EffectId::kFeatherLandingMark)) {
      mark->SetPosition(t);
      mark->SetLocalScale({1, 1, 1});
      mark->SetActive(true);
    }
    // The gap also follows the last feather, so ten feathers put a full second in front of the
    // cooldown.
    co_await Wait{kFeatherGap};
  }
  co_await FinishAttack(Cooldown());
}

Routine WeaponRanged::AcornArtilleryBarrage(Handle<Collider> target) {
  isAttacking = true;
  TrackedTarget tracked{target, target ? target->object().position() : WeaponPosition()};
  // Read once: all shells of the barrage start above this point, while the landing points below
  // follow the target shell by shell.
  const Vec3 s = tracked.Position();
  const int32_t spread = RangedPatterns::AcornSpread(Level());
  const int32_t shells = RangedPatterns::AcornShells(Level());
  Random& random = GameRandom();
  for (int32_t i = 0; i < shells; ++i) {
    PlaySoundGroup(&GameManager::acornArtilleryFiredSounds);
    Object* shell = TakeEffect(EffectId::kFallingAcornShell);
    ArtilleryScript* a = shell ? shell->GetComponent<ArtilleryScript>() : nullptr;
    if (shell && a) {
      shell->SetPosition({s.x, s.y + kAcornHeight, s.z});
      shell->SetActive(true);
      a->thisWeaponRanged = this;
      a->projectileWeaponType = Projectile::kAcornShell;
      a->projectileSpeed = static_cast<float>(random.Range(kAcornSpeedFrom, kAcornSpeedTo));
      // The integer range leaves out its upper bound, so a spread of 50 gives offsets from -50 to
      // 49.
      const auto dx = static_cast<float>(random.Range(-spread, spread));
      const auto dy = static_cast<float>(random.Range(-spread, spread));
      const Vec3 p = tracked.Position();
      // Cleared first, so that a reused shell does not hold on to the shadow of an earlier flight
      // when no new shadow can be taken.
      a->shadow_of_projectile = nullptr;
      if (Object* shadow = TakeEffect(EffectId::kAcornShellShadow)) {
        shadow->SetPosition({p.x + dx, p.y + dy - kAcornShadowDrop, 0});
        shadow->SetLocalScale({kAcornShadowScale, kAcornShadowScale, 1});
        shadow->SetActive(true);
        a->shadow_of_projectile = shadow;
      }
      // Called last, once the speed and the shadow are in place. The shell aims at the scattered
      // point itself, while the shadow lies 10 units below it.
      a->RainingShell({p.x + dx, p.y + dy});
    } else if (shell) {
      // Only this shell is lost; the barrage keeps its rhythm and goes on with the next one.
      log::Warning("WeaponRanged: the acorn shell carries no ArtilleryScript");
    }
    co_await Wait{kAcornGap};
  }
  co_await FinishAttack(Cooldown());
}

// Throws one shell and may start a copy of itself for the next. The target is passed by value with
// its last living position, so a re-throw still has a point to aim at after the zombie's death.
// With kMaxShellRethrows = 4, one attack throws at most five shells.
Routine WeaponRanged::ThrowShellAt(TrackedTarget target, int32_t rethrowsLeft) {
  isAttacking = true;
  const Vec3 e = target.Position();
  if (Projectile* p = TakeProjectile(EffectId::kShell, CarrierPosition(), Projectile::kShell, true)) {
    PlaySoundGroup(&GameManager::SlingshotSounds);
    p->projectileLife = LevelBlend(4, 12, Level());
    p->SetProjectileWeaponStats();
    p->ShootIndefinitely(e.xy());
  }
  // Read once, so the time shown on the panel and the time waited below are the same even if the
  // stats change in between.
  const float c = Cooldown();
  ShowCooldown(c);
  // The turtle may throw again; the chain of one attack is bounded.
  if (rethrowsLeft > 0 && CarrierId() == kTurtle && characterAttacking &&
      characterAttacking->GetCharacterTotalLuck() > GameRandom().Range(0.0f, kShellLuckRoll)) {
    // The re-throw runs as a routine of its own and is not awaited, so this shell's cooldown
    // starts right after it. Against a roll from 0 to 200, Luck 50 wins about one time in four,
    // and all four re-throws come about once in 256 attacks.
    co_await Wait{kShellRethrowWait};
    StartRoutine(ThrowShellAt(target, rethrowsLeft - 1), "ThrowShellAt");
  }
  // The ending of FinishAttack written out, because the cooldown was already shown before the
  // re-throw and calling it would show it a second time.
  co_await Wait{c};
  closestEnemy = nullptr;
  isAttacking = false;
}

Routine WeaponRanged::VenomSpitAt(Handle<Collider> target) {
  if (CarrierId() == kSnake) {
    // Started beside the attack and not awaited, so the time the head holds its spitting picture
    // does not delay the puddle.
    StartRoutine(SnakeSpitVenomAnimation(), "SnakeSpitVenomAnimation");
    PlaySoundGroup(&GameManager::snakeAttackSounds);
  }
  isAttacking = true;
  if (Object* puddle = TakeEffect(EffectId::kVenomPuddle)) {
    // Placed once where the target stands now; the puddle does not follow it afterwards.
    puddle->SetPosition(target ? target->object().position() : WeaponPosition());
    AreaDamage* zone = puddle->GetComponent<AreaDamage>();
    // The zone learns its weapon and its code before the puddle is switched on, so contacts from
    // the first moment on find both set. The effect starts only on the active object.
    if (zone) {
      zone->thisWeaponRanged = this;
      zone->weaponIDType = kZoneVenom;
    }
    puddle->SetActive(true);
    if (zone) zone->StartVenomSpitEfect();
  }
  co_await FinishAttack(Cooldown());
}

Routine WeaponRanged::SnakeSpitVenomAnimation() {
  const CharacterObject* c = characterObjectAttacking.get();
  // The head is found by position alone, as first child of first child of first child. Reordering
  // the snake's objects ends in the warning below, while the venom attack itself goes on.
  Object* root = c ? c->object().GetChild(0) : nullptr;
  Object* body = root ? root->GetChild(0) : nullptr;
  Object* head = body ? body->GetChild(0) : nullptr;
  SpriteRenderer* picture = head ? head->GetComponent<SpriteRenderer>() : nullptr;
  const MapManager* map = mapManager.get();
  if (!picture || !map) {
    log::Warning("WeaponRanged: the snake has no head picture to spit with");
    co_return;
  }
  // The snake may be gone when the wait ends, so the picture is kept as a weak handle and the map
  // manager is looked up again as well.
  const Handle<SpriteRenderer> sprite(picture);
  picture->sprite = map->weaponTemplates.snakeHeadSprite[kSnakeHeadSpit];
  if (Object* spit = head->GetChild(kSnakeSpitChild)) spit->SetActive(true);
  co_await Wait{kSnakeSpitHold};
  if (SpriteRenderer* s = sprite.get())
    if (const MapManager* m = mapManager.get()) s->sprite = m->weaponTemplates.snakeHeadSprite[kSnakeHeadRest];
}

Routine WeaponRanged::ShotQuillsAt(Handle<Collider> /*target*/) {
  isAttacking = true;
  PlaySoundGroup(&GameManager::throwQuillSounds);
  // The burst runs on its own, so the cooldown starts with the first quill and not after the last.
  // The quills fly in all directions, which is why the target is not used.
  StartRoutine(ShootAllQuills(RangedPatterns::Quills(Level())), "ShootAllQuills");
  co_await FinishAttack(Cooldown());
}

Routine WeaponRanged::ShootAllQuills(int32_t quills) {
  Random& random = GameRandom();
  // The fan starts at a random angle and turns on by 50 to 75 degrees per quill. The jitter of up
  // to 10 degrees is added to each shot but not to sum, so it never builds up, and two successive
  // quills are 30 to 95 degrees apart. With a0 = 30 and a first step of 60, the second quill flies
  // between 80 and 100 degrees.
  const float a0 = random.Range(0.0f, 360.0f);
  float sum = 0;
  for (int32_t i = 0; i < quills; ++i) {
    // Read for each quill, so the burst moves along with the carrier.
    const Vec3 at = CarrierPosition();
    if (Projectile* p = TakeProjectile(EffectId::kQuill, at, Projectile::kQuill, false)) {
      const float deg = a0 + sum + random.Range(-angleRandomization, angleRandomization);
      p->SetProjectileWeaponStats();
      p->Shoot(at.xy() + UnitAt(deg) * kQuillReach, finalRadius);
    }
    // Advanced even when no quill could be taken, which leaves a gap in the fan and keeps the
    // other directions spread.
    sum += random.Range(minAngleSpread, maxAngleSpread);
    co_await WaitReal{kQuillGap};
  }
}

// Tries random points in the circle of maxSpawnRadius until one keeps the minimum distance to all
// taken ones. With (0, 0) taken, (40, 30) is 50 away and refused, while (48, 36) is exactly 60
// away and accepted. On false, out is left unchanged. The bounded number of tries keeps a crowded
// circle from looping forever.
bool WeaponRanged::FindValidSpawnPosition(const std::vector<Vec3>& taken, Vec3 centre, Vec3& out) const {
  Random& random = GameRandom();
  for (int32_t attempt = 0; attempt < maxPositionAttempts; ++attempt) {
    const Vec2 offset = random.InsideUnitCircle() * maxSpawnRadius;
    const Vec3 p{centre.x + offset.x, centre.y + offset.y, centre.z};
    bool clear = true;
    for (const Vec3& q : taken)
      if (Vec2::Distance(p.xy(), q.xy()) < minDistanceBetweenSpikes) {
        clear = false;
        break;
      }
    if (clear) {
      out = p;
      return true;
    }
  }
  return false;
}

Routine WeaponRanged::SpikeEruption(Handle<Collider> target) {
  isAttacking = true;
  const Vec3 e = target ? target->object().position() : WeaponPosition();
  const Vec3 centre{e.x, e.y - kSpikeDrop, e.z};
  // The list is a member and still holds the points of the last attack until it is cleared here.
  taken_.clear();
  const int32_t placements = RangedPatterns::SpikePlacements(Level());
  for (int32_t i = 0; i < placements; ++i) {
    Vec3 point = centre;
    // The first spike goes to the centre untested. A later one that finds no free spot is left
    // out, so a crowded eruption can have fewer spikes than its level allows.
    if (i > 0 && !FindValidSpawnPosition(taken_, centre, point)) continue;
    // The spot counts as taken even if no effect object can be had for it below.
    taken_.push_back(point);
    MapManager* map = mapManager.get();
    // Taken straight from the map manager because the drawing order depends on this spike's own
    // height: y = 20 gives -100 - 10 = -110.
    Object* o = map ? map->ReturnOrCreateEffect(EffectId::kSpike, SortingValue(point.y) - kSpikeOrderBelow) : nullptr;
    if (!o) continue;
    o->SetPosition(point);
    o->SetActive(true);
    auto* p = o->GetComponent<Projectile>();
    if (!p) {
      // Already switched on above, so an object that cannot act as a spike is switched off again.
      o->SetActive(false);
      continue;
    }
    p->thisWeaponRanged = this;
    p->projectileWeaponType = Projectile::kSpike;
    p->weaponLevel = Level();
    p->characterObjectAttacking = characterObjectAttacking.get();
    p->SpikeEruptionHere(point);
  }
  co_await FinishAttack(Cooldown());
}

// Unlike the search for spikes this one always gives a point, so no egg is left out.
Vec3 WeaponRanged::GetRandomSpawnPosition(const std::vector<Vec3>& taken, Vec3 centre) const {
  Random& random = GameRandom();
  for (int32_t attempt = 0; attempt < maxPositionAttempts; ++attempt) {
    const Vec2 offset = random.InsideUnitCircle() * spawnRadius;
    const Vec3 p{centre.x + offset.x, centre.y + offset.y, centre.z};
    bool clear = true;
    for (const Vec3& q : taken)
      if (std::fabs(p.x - q.x) < minDistance.x || std::fabs(p.y - q.y) < minDistance.y) {
        clear = false;
        break;
      }
    if (clear) return p;
  }
  // After the last try the egg lands within one unit of the centre on each axis, without a check
  // against the others, so it may fall on top of them.
  return {centre.x + random.Range(-kEggFallbackJitter, kEggFallbackJitter),
          centre.y + random.Range(-kEggFallbackJitter, kEggFallbackJitter), centre.z};
}

Routine WeaponRanged::ThrowEggBarrageAt(Handle<Collider> target) {
  isAttacking = true;
  const Vec3 e = target ? target->object().position() : WeaponPosition();
  const Vec3 centre{e.x, e.y - kEggDrop, e.z};
  // The list is used across the frames between two eggs, so a second barrage on the same weapon
  // object at that time would wipe the points of the first.
  taken_.clear();
  const int32_t eggs = RangedPatterns::Eggs(Level());
  for (int32_t i = 0; i < eggs; ++i) {
    const Vec3 point = i == 0 ? centre : GetRandomSpawnPosition(taken_, centre);
    taken_.push_back(point);
    // Each egg leaves from where the carrier is in that frame, while the landing points stay
    // around the centre fixed at the start.
    if (Projectile* p = TakeProjectile(EffectId::kEgg, CarrierPosition(), Projectile::kEgg, true)) {
      PlaySoundGroup(&GameManager::throwCarrotSounds);
      p->SetProjectileWeaponStats();
      p->ThrowEggAt(point.xy());
    }
    // One egg per frame spreads the throws and their sounds out a little.
    co_await NextFrame{};
  }
  co_await FinishAttack(Cooldown());
}

Routine WeaponRanged::ThrowIceShardAt() {
  isAttacking = true;
  // All shards leave from this one point in the same frame, in directions that depend on the level
  // alone and not on any target.
  const Vec3 at = CarrierPosition();
  for (float deg : RangedPatterns::IceShardDirections(Level()))
    if (Projectile* p = TakeProjectile(EffectId::kIceShard, at, Projectile::kIceShard, false)) {
      p->SetProjectileWeaponStats();
      p->Shoot(at.xy() + UnitAt(deg) * kShardReach, finalRadius);
    }
  PlaySound("iceShard_shoot_sound");
  co_await FinishAttack(Cooldown());
}

// --- self-deployed -------------------------------------------------------------------------------------

Routine WeaponRanged::QuackRoutine() {
  // Without a living carrier the quack ends before it sets the busy flag, so nothing has to be
  // undone.
  if (!CarrierAlive()) co_return;
  isAttacking = true;
  if (CarrierId() == kDuck) PlaySoundGroup(&GameManager::quackSounds);
  // Only shown, not waited: this routine ends with the quack itself, and the cooldown has to be
  // kept by whoever starts it.
  ShowCooldown(Cooldown());
  Handle<Object> ring;
  if (Object* fx = TakeEffect(EffectId::kQuackRing)) {
    if (MeleeEffect* visual = fx->GetComponent<MeleeEffect>()) {
      // The kind and the radius are set before the ring is switched on and PlayEffect runs, so the
      // picture is drawn for this quack's size.
      visual->MeleeEffectNumber = MeleeEffect::kQuack;
      visual->finalRadius = finalRadius;
    }
    const Vec3 at = CarrierPosition();
    fx->SetPosition({at.x, at.y, 0});
    // Hung on the carrier so that the ring moves along with it.
    if (CharacterObject* c = characterObjectAttacking.get()) fx->SetParent(&c->object(), true);
    fx->SetActive(true);
    if (MeleeEffect* visual = fx->GetComponent<MeleeEffect>()) visual->PlayEffect();
    ring = fx;
  }
  float elapsed = 0;
  // The trigger circle grows outwards, so near zombies are touched before far ones. The time is
  // added first: with frames of 0.02 s and a radius of 200 the steps are 40, 80, 120, 160, 200.
  // The clamp keeps a long frame from pushing the circle past finalRadius.
  while (elapsed < kQuackGrowth) {
    elapsed += Time::deltaTime();
    if (CircleCollider* circle = RangeCircle()) circle->SetRadius(finalRadius * math::Clamp01(elapsed / kQuackGrowth));
    co_await NextFrame{};
  }
  if (CircleCollider* circle = RangeCircle()) circle->SetRadius(finalRadius);
  co_await DisableQuackQuack(ring, kQuackHold);
}

Routine WeaponRanged::DisableQuackQuack(Handle<Object> ring, float delay) {
  co_await Wait{delay};
  // At radius 0 the circle reaches nobody between two quacks, and the next one grows it from
  // nothing again. The busy flag falls only after that.
  if (CircleCollider* circle = RangeCircle()) circle->SetRadius(0);
  if (Object* r = ring.get()) r->SetActive(false);
  isAttacking = false;
}

Routine WeaponRanged::SetCarrotExplosive(bool byPress) {
  // Must be paired with EndDeploy on every way out, since the weapon counts as busy while a deploy
  // is under way. That is why a missing effect skips its own block and does not return.
  BeginDeploy();
  const Vec3 at = CarrierPosition();
  if (Object* explosive = TakeEffect(EffectId::kCarrotExplosive)) {
    explosive->SetPosition(at);
    // Example: at y = -40 the value is 200, so the explosive sorts at 194 and its child at 193.
    const int32_t order = SortingValue(at.y);
    SetSpriteOrder(explosive, order - kExplosiveOrderBelow);
    SetSpriteOrder(explosive->GetChild(0), order - kExplosiveTopOrderBelow);
    explosive->SetActive(true);
    // Comes after the switch-on, because arming switches an explosive without a fuse off again; in
    // the other order it would stay visible without ever going off.
    ArmCarrotExplosive(*explosive);
  }
  if (Object* puff = TakeEffect(EffectId::kPlacingPuff)) {
    puff->SetPosition(at);
    puff->SetActive(true);
  }
  PlaySound("calltropInstallSound");
  const float c = Cooldown();
  ShowCooldown(c);
  // The deploy lasts for the whole cooldown, not just for the placing, so EndDeploy runs when the
  // next one may come.
  co_await Wait{c};
  EndDeploy(byPress);
}

Routine WeaponRanged::SetRepulseWave(bool byPress) {
  BeginDeploy();
  PlaySound("repulse_sound");
  if (Object* wave = TakeEffect(EffectId::kRepulseWave)) {
    const Vec3 at = CarrierPosition();
    // The wave lies a little below the carrier's position and is moved 50 units in depth.
    wave->SetPosition({at.x, at.y - kRepulseDrop, at.z + kRepulseDepth});
    wave->SetActive(true);
    Object* zoneObject = wave->GetChild(kRepulseZoneChild);
    // A wave without the zone child or its AreaDamage still plays but pushes nobody, and the
    // cooldown runs all the same.
    if (AreaDamage* zone = zoneObject ? zoneObject->GetComponent<AreaDamage>() : nullptr) {
      zone->thisWeaponRanged = this;
      zone->characterObjectAttacking = characterObjectAttacking.get();
      zone->weaponIDType = kZoneRepulse;
      // The reach is 7 at level 1 and 9 at level 10, in the zone's own measure and apart from
      // finalRadius. It is set before StartRepulse, as are the weapon and the zone code.
      zone->rangeToSet = LevelBlend(kRepulseRangeFrom, kRepulseRangeTo, Level());
      zone->StartRepulse();
    }
  }
  const float c = Cooldown();
  ShowCooldown(c);
  co_await Wait{c};
  EndDeploy(byPress);
}

}  // namespace horde
