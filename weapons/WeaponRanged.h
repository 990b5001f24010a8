// One ranged, magic or self-deployed weapon object of a loadout, driven by its
// weapon id. Targeted weapons attack the nearest live, unguarded zombie inside their
// range circle (the object's circle trigger) whenever they are idle; the quack, the
// carrot explosive and the repulse wave deploy from the weapon's loop once per
// effective cooldown, the last two also by an action button when the players deploy
// by hand. Each id's attack pattern is in WeaponRangedPatterns.cpp. Every hit that
// a ranged projectile or zone lands goes through one of the damage relays here.
// Game time throughout, but for the quill burst's real-time steps.
//
// Zombies, the carrier and the managers are weak handles: a zombie handed back to
// its pool or a carrier that is gone reads as none and is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CharacterStats.h"
#include "core/EffectId.h"
#include "core/Item.h"
#include "core/SoundTable.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;
class CircleCollider;
class Collider;
class GameManager;
class MapManager;
class Projectile;
class ZombieObject;

class WeaponRanged : public Component {
 public:
  // Weapon ids with a routine of their own.
  static constexpr int32_t kThrowCarrots = 102, kQuack = 103, kSlingshot = 105, kLaserDrone = 106,
                           kFeatherRain = 109, kAcornArtillery = 110, kCarrotExplosive = 111, kShellThrow = 114,
                           kVenomSpit = 115, kQuillShots = 121, kFishToss = 123, kMagicAntlers = 124,
                           kSpikeEruption = 125, kBananaToss = 127, kEggBarrage = 131, kThrowSpear = 132,
                           kBoomerang = 133, kRepulse = 135, kIceShards = 136;
  // Character ids with a rule of their own.
  static constexpr int32_t kDuck = 3, kTurtle = 9, kSnake = 10, kPelican = 17;
  // Damage-zone codes the weapon's zones answer to.
  static constexpr int32_t kZoneAcornShell = 8, kZoneVenom = 9, kZoneCarrotExplosive = 10, kZoneFishToss = 123,
                           kZoneRepulse = 135;
  // The range circle.
  static constexpr float MIN_RADIUS = 200, MAX_RADIUS = 800, AVAILABLE_RANGE = 600, INPUT_MAX_RANGE = 100;
  static constexpr float kHitGuard = 0.1f;  // seconds a hit zombie is no target
  // The turtle's re-throws of one attack: each shell may be followed by another
  // while its Luck roll succeeds, at most this many times (with Luck 200 or more
  // every roll succeeds).
  static constexpr int32_t kMaxShellRethrows = 4;

  WeaponRanged();
  void Created() override;
  void Disabled() override;
  void OnTriggerEnter(const Contact& c) override;
  void OnTriggerStay(const Contact& c) override;
  void OnTriggerExit(const Contact& c) override;

  // Stores the item, the carrier's stat block and the carrier, takes the carrier's
  // parent as the player object, sets the range circle and starts the loop.
  void StartWeapon(const ItemRef& setWithWeaponItem, std::shared_ptr<CharacterStats> thisCharacterAttacking,
                   Object* thisCharacter, CharacterObject* thisCharacterObject);
  bool HasStarted() const { return thisWeapon != nullptr; }
  // finalRadius from R = the Range total + the item's Range: 200 below 0, else
  // 200 + 600 × min(R, 100) / 100, within 200 to 800; also the circle's radius.
  void UpdateWeaponRange();
  // The radius for R (units); NaN counts as below 0.
  static float RangeRadius(float totalRange);
  void StopWeapon();
  // The manual deploy of 111 and 135 by action button: refused while the players'
  // weapons deploy themselves and while a press-started deploy's cooldown runs.
  void InitiateWeaponByPressAction();
  // The nearest live, unguarded enemy of the range circle (earlier entry on a tie).
  void UpdateClosestEnemy();
  // Guards the enemy for delay seconds of game time; a guard that runs keeps its
  // earlier end. The guard ends by its own time, whatever the weapon does meanwhile.
  void RemoveFromHitList(Collider* enemy, float delay);
  bool InHitGuard(const Collider* enemy) const;
  // Tells the player's panel the weapon is ready again (living carrier only).
  void SetForCooldownReadyOnChar();

  // --- damage relays: each takes the zombie's collider -------------------------------------
  void HitWithCarrot(Collider* enemy);
  void HitWithSlingshot(Collider* enemy);
  void HitWithLaser(Collider* enemy);
  void HitWithFeatherRain(Collider* enemy);
  void HitWithAcornArtilleryShell(Collider* enemy);
  void HitWithShellTurtle(Collider* enemy);
  void HitWithVenomSpitSnake(Collider* enemy);
  void HitWithCarrotExplosive(Collider* enemy);
  void HitWithQuillShot(Collider* enemy);
  void HitWithFishToss(Collider* enemy);
  void HitMagicAntler(Collider* enemy);
  void HitSpikeEruption(Collider* enemy);
  void HitWithBanana(Collider* enemy);
  void HitWithEgg(Collider* enemy);
  void HitWithThrowSpear(Collider* enemy);
  void HitWithBoomerang(Collider* enemy);
  void HitWithMagicShard(Collider* enemy);
  // Knockback only: no damage, no life steal.
  void HitWithRepulse(Collider* enemy);

  // --- fields ------------------------------------------------------------------------------------
  struct GuardEntry {
    Handle<Collider> enemy;
    float until = 0;  // game time the guard ends
  };

  Handle<GameManager> manager;      // found by the tag "manager" when created
  Handle<MapManager> mapManager;    // found by the tag "mapmanager" when created
  Handle<Object> playerObject;      // the carrier's parent, whose interface shows cooldowns
  ItemRef thisWeapon;
  int32_t weaponID = 0;
  std::shared_ptr<CharacterStats> characterAttacking;
  Handle<CharacterObject> characterObjectAttacking;
  bool isAttacking = false;
  Handle<Collider> closestEnemy;
  float finalRadius = MIN_RADIUS;
  std::vector<GuardEntry> hitEnemies;              // the hit guard
  std::vector<Handle<Collider>> collidersInTrigger;  // enemies in the circle, in order of entry
  int32_t hasToBePlaced = -1;       // the action number of a deployable weapon, -1 for none
  // Above 0 while the cooldown of a press-started deploy runs: the manual deploy's gate.
  float weaponCooldownValueForAction = 0;
  // Tuning of the patterns.
  float angleRandomization = 10;    // degrees a quill turns either way
  float minAngleSpread = 50, maxAngleSpread = 75;  // degrees between two quills
  float minDistanceBetweenSpikes = 60;
  float maxSpawnRadius = 250;       // spikes around the first one
  int32_t maxPositionAttempts = 50;
  Vec2 minDistance{15, 15};         // between two eggs' landing points, each axis
  float spawnRadius = 160;          // eggs around the first one

 private:
  // A target whose position is read anew for each shot; once its zombie dies (and is
  // moved away to return elsewhere) the last living position is kept.
  struct TrackedTarget {
    Handle<Collider> collider;
    Vec3 last;
    Vec3 Position();
  };

  bool CarrierAlive() const;
  int32_t CarrierId() const;
  int32_t Level() const;
  float LevelFactor() const;
  float Cooldown() const;
  Object* TakeEffect(int number) const;
  Vec3 CarrierPosition() const;
  Vec3 WeaponPosition() const;
  static ZombieObject* ZombieOf(const Collider* c);
  static bool IsAliveEnemy(const Collider* c);
  bool IsTargeted() const;
  CircleCollider* RangeCircle() const;
  // The plain relay: guard, hit, life steal.
  void Relay(Collider* enemy);
  // d = the zombie's hit with this weapon; 0 without a zombie or carrier.
  float HitZombie(Collider* enemy);
  void LifeSteal(float damageDealt);
  void StartAttackAt(Collider* target);
  // A pooled projectile of that effect, placed at `at`, switched on, with this
  // weapon and the kind; the item's level when setLevel.
  Projectile* TakeProjectile(int effect, Vec3 at, int32_t kind, bool setLevel);
  void PlaySoundGroup(SoundGroup GameManager::*group);
  void PlaySound(const char* sound);

  Routine AutoAttack();
  // The frame's end of every targeted attack: report c, wait it, clear.
  Routine FinishAttack(float c);
  // Targeted attacks.
  Routine SingleShotAt(Handle<Collider> target, size_t row);
  Routine FeatherRainAt(Handle<Collider> target);
  Routine AcornArtilleryBarrage(Handle<Collider> target);
  Routine ThrowShellAt(TrackedTarget target, int32_t rethrowsLeft);
  Routine VenomSpitAt(Handle<Collider> target);
  Routine ShotQuillsAt(Handle<Collider> target);
  Routine ShootAllQuills(int32_t quills);
  Routine SpikeEruption(Handle<Collider> target);
  Routine ThrowEggBarrageAt(Handle<Collider> target);
  Routine ThrowIceShardAt();
  Routine SnakeSpitVenomAnimation();
  // Self-deployed.
  Routine QuackRoutine();
  Routine DisableQuackQuack(Handle<Object> ring, float delay);
  Routine SetCarrotExplosive(bool byPress);
  Routine SetRepulseWave(bool byPress);
  void BeginDeploy();
  void EndDeploy(bool byPress);
  bool FindValidSpawnPosition(const std::vector<Vec3>& taken, Vec3 centre, Vec3& out) const;
  Vec3 GetRandomSpawnPosition(const std::vector<Vec3>& taken, Vec3 centre) const;

  // Calls into the modules around the weapon (WeaponRangedLinks.cpp).
  void ShowCooldown(float seconds);
  void ArmCarrotExplosive(Object& explosive);

  int32_t deploysRunning_ = 0;  // deploy routines under way; busy until the last ends
  std::vector<Vec3> taken_;     // scratch: landing points of one eruption or barrage
};

}  // namespace horde
