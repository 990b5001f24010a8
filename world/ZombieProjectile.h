// A zombie's shot (pistol and rifle bullets, the brute's knives, the fat balls) and
// the bomber's grenade blast: a pooled effect whose shot type (projectileType,
// world/ZombieAttackKinds.h) picks its flight and what it does on contact. The
// shooter takes the object from the effect pool, switches it on at its position,
// fills the fields and calls Shoot (the blast: StartGenericAreaDamage). A player it
// touches is hurt through CharacterObject::GetHitByProjectileFromZombie, a placed
// barrier is worn by one; only the blast hurts zombies. Game time throughout.
//
// A flying shot looks each frame whether its circle touches a player character's or
// a placed barrier's box instead of carrying a live collider: hundreds of bullets
// crossing the horde would otherwise cost the broad phase a look among the crowded
// zombies at every step, for contacts it never wants. Its collider stays off and
// only gives its reach. The blast, which stands still for a tenth of a second, uses
// its collider.
#pragma once

#include <cstdint>
#include <vector>

#include "core/CharacterStats.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "world/BarrierBoxes.h"

namespace horde {

class CircleCollider;
class Collider;
class GameManager;
class MapManager;
class SpriteRenderer;

class ZombieProjectile : public Component {
 public:
  static constexpr float kNoDistance = 0.00001f;  // a target nearer than this gives no direction
  static constexpr float kSpinDegrees = 2160;     // six whole turns over a spinning flight
  static constexpr float kBlastWindow = 0.1f;     // seconds the blast can hurt
  static constexpr float kPuddleDrop = 20;        // a fat ball's puddle lies this far below it

  ZombieProjectile();
  void Created() override;
  void Disabled() override;
  void OnTriggerEnter(const Contact& c) override;

  // Flies straight from where it stands to target, at most maxRadius long (game units).
  void Shoot(Vec2 target, float maxRadius);
  // The blast's damage window: collider on, kBlastWindow seconds later off.
  void StartGenericAreaDamage();
  // The end of a shot that hit: a fat ball bursts first; the blast stays on.
  void GenericDisable();
  // Whether the shot can still hit (from its launch to the end of its fade).
  bool CanHit() const { return canHit_; }

  // --- fields, in the order the game keeps them ---------------------------------------
  Handle<GameManager> manager;
  Handle<MapManager> mapManager;
  Handle<SpriteRenderer> spriteRenderer;  // its own sprite, when it has one
  Vec2 startPosition, targetPosition;
  Vec2 direction;                // unit vector toward the target, zero for none
  float maxTravelDistance = 1500;
  float projectileSpeed = 650;   // units per second; every shooter sets its own
  float travelTime = 0;          // seconds of the flight
  bool isMoving = false;
  float fadeDuration = 0.1f;     // seconds
  // The shooter's stat block as it was when it fired (copied: the zombie gets a new
  // block at its next hand-out while the shot may still fly).
  CharacterStats characterAttacking;
  Handle<Object> objectAttacker;  // the shooter; none for the blast
  int32_t projectileType = 0;
  // The blast never hurts the bomber that set it off: its own death follows.
  Handle<Object> objectSpared;

 private:
  Collider* MyCollider() const;
  void SetColliderOn(bool on);
  float Reach();
  // What the flying shot's circle touches now; true once it was handed back.
  bool CheckTouches();
  // The contact rules; true when the shot was handed back (or, the blast, used).
  bool Touch(Object& other);
  void PlaceEffect(int number, Vec3 at, bool sorted, int32_t order);
  void BurstFatBall();
  Routine MoveProjectile(bool spinning);
  Routine FadeOutAndDisable();
  Routine GenericEffectDamage();
  // One wear of a placed barrier.
  static void WearBarrier(Object& barrier);

  bool canHit_ = false;
  Handle<CircleCollider> reach_;  // the circle that gives the shot's reach
  BarrierBoxes barriers_;  // without a run director to share its list
};

}  // namespace horde
