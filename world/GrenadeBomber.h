// The bomber's grenade (beside the bomber's ZombieObject): every half second it
// measures the distance to the character it watches; within reach it arms, the
// bomber hurries, the grenade swells and flashes red faster and faster, and at the
// end the bomber blows itself up (ZombieObject::SetExplodeGrenade). The bomber dies
// once: a dead bomber never arms, and one killed during its flash does not explode.
// A bomber whose watched character died watches a living one instead. Game time.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class GameManager;
class MapManager;
class SpriteRenderer;
class ZombieObject;

class GrenadeBomber : public Component {
 public:
  static constexpr float kArmedSpeedLateMaps = -10;  // MoveSpeed once armed, maps 4 and 5
  static constexpr float kArmedSpeed = -20;          // maps 1 to 3
  static constexpr int kWalkSpeedMin = -40, kWalkSpeedMax = -36;  // whole numbers, both included
  static constexpr int kLateMapFrom = 4;
  static constexpr float kFlashGapStart = 0.5f, kFlashGapShrink = 0.4f;  // seconds

  void Created() override;
  void Enabled() override;
  void Disabled() override;

  // A new placement of the bomber: unarmed, white, at scale 1, a new walking speed.
  void ResetGrenade();

  Handle<Object> playerTarget;    // the character watched
  Handle<Object> myTransform;     // its own object
  Handle<SpriteRenderer> myGrenade;  // the grenade the bomber carries (scene data)
  float distanceCheckInterval = 0.5f;  // seconds
  float maxDistanceToActivate = 200;   // units
  float flashDuration = 3;             // seconds
  RoutineHandle distanceCheckRoutine;  // the running distance check, or none
  bool isGrenadeActivated = false;
  Handle<MapManager> mapManager;
  Handle<GameManager> gameManager;

 private:
  ZombieObject* Zombie() const;
  bool BomberAlive() const;
  // The watched character while it lives, else the zombie's living target (kept).
  Object* LivingTarget();
  void SetGrenadeLook(float scale, bool red);
  void StartDistanceCheck();
  Routine DistanceCheckRoutine();
  Routine FlashGrenadeRoutine();
};

}  // namespace horde
