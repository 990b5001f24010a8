// The assault rifle, a help weapon that hangs under the character that picked it up
// and fires on its own: at most one bullet per 0.1 s of game time, at a random point
// within 100 units (in x and in y) of the nearest living zombie in its trigger
// circle, using the character's rifle rounds; it switches itself off when they run
// out. Two rifles on one character share its rounds. At rotation 0 it points along -x.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;
class Collider;
class GameManager;
class MapManager;

class AssaultRifleWeapon : public Component {
 public:
  static constexpr float kShotTime = 0.1f;      // seconds a shot is in progress
  static constexpr float kAimSpread = 100;      // units either way in x and in y
  static constexpr float kBulletReach = 600;    // a bullet's longest flight
  static constexpr float kTurnDeg = 180;
  static constexpr const char* kEnemyTag = "enemy";

  AssaultRifleWeapon();
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void OnTriggerEnter(const Contact& c) override;
  void OnTriggerStay(const Contact& c) override;
  void OnTriggerExit(const Contact& c) override;

  // With a character: attached and switched on; with none: switched off.
  void ActivateWeapon(CharacterObject* character);

  Handle<CharacterObject> characterAttached;  // its rounds are the rifle's
  Handle<GameManager> manager;                // found by the tag "manager" when created
  Handle<MapManager> mapManager;              // found by the tag "mapmanager" when created
  std::vector<Handle<Collider>> collidersInTrigger;  // "enemy" colliders inside, in order of entry
  Handle<Collider> closestEnemy;              // the current target, none between shots
  bool isAttacking = false;                   // a shot is in progress

 private:
  // The nearest listed living zombie by distance in x and y, first in list order on a tie.
  void RecomputeTarget();
  void ShootRifleAt(Collider& target);
  Routine EndShot();
};

}  // namespace horde
