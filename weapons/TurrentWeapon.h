// The turret of a placed sentinel effigy or sunflower (child 2 of the placed
// object): every 0.1 s of game time it looks for the nearest living zombie within
// its range circle and, when its cooldown allows, throws a dart (effigy) or a petal
// (sunflower) at it through the placing weapon. It lives and dies with its placed
// object. The range circle itself meets nothing: the scan is an overlap query.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Item.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;
class CircleCollider;
class Collider;
class GameManager;
class MapManager;
class WeaponMelee;
class ZombieObject;

class TurrentWeapon : public Component {
 public:
  static constexpr int kMaxOverlaps = 50;
  static constexpr float kMinRadius = 200, kMaxRadius = 800, kRadiusPerPoint = 6;  // per point up to 100
  static constexpr float kMinShotGap = 0.1f;      // seconds
  static constexpr float kDartDrop = 20, kPetalDrop = 25;  // the aim lies this far below the zombie
  static constexpr int32_t kSentinelEffigy = 126, kSunflower = 137;
  static constexpr const char* kZombiesLayer = "zombies";

  struct EnemyData {
    Handle<horde::Collider> Collider;
    Handle<ZombieObject> Zombie;
  };

  TurrentWeapon();
  void Created() override;
  void Disabled() override;

  // Takes over the parent placed object's weapon and carrier and starts scanning.
  void ResetAll();
  // radius = 200 + 6 × min(Wildsmithing total + item Range, 100), 200 when negative.
  void UpdateWeaponRange();

  Handle<GameManager> manager;
  Handle<MapManager> mapManager;
  Handle<CircleCollider> circleCollider;
  Handle<CharacterObject> characterObjectAttacking;
  ItemRef thisItem;
  int32_t myItemID = 0;
  Handle<WeaponMelee> thisWeapon;  // none once the weapon is removed: no more shots
  float finalRadius = kMinRadius;
  float updateInterval = 0.1f;     // seconds between scans
  float nextAttackTime = 0;        // game time before which it does not shoot
  Handle<Collider> closestEnemy;
  bool isAttacking = false;
  std::vector<EnemyData> enemiesInRange;
  std::array<Collider*, kMaxOverlaps> overlapResults{};
  RoutineHandle enemyCheckRoutine;

 private:
  void Scan();
  Routine CheckForEnemies();
  Routine ShootAt(Handle<ZombieObject> enemy);
  const EnemyData* Listed(const Collider* c) const;
};

}  // namespace horde
