// An ambient butterfly (effect 73), placed when the map is dressed: it flies between
// resting points inside its bounds; a character touching a resting one gets 5 essence
// without team XP and sends it off at once. Its collider is on only while it rests.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class Animator;
class Collider;
class MapManager;
class SpriteRenderer;

class ButterflyScript : public Component {
 public:
  static constexpr float kTouchEssence = 5;
  static constexpr int kMaxDraws = 50;  // draws before the fallback point or offset

  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void OnTriggerEnter(const Contact& c) override;

  // Right after the run director switched it on: a spawn position, then off it goes.
  void SpawnButterfly();
  void StartMovement();
  void StopMovement();
  void MoveNewSpot();
  void SetAnimationState(bool moving);

  // Where it may first appear and where it may go (world units), its flights
  // (units per second, units) and rests (seconds of game time).
  Vec2 moveSpeedRange{30, 45};
  float minMoveDistance = 100, maxMoveDistance = 700;
  Vec2 waitTimeRange{5, 10};
  Vec2 spawnRangeMin{-3000, -3000}, spawnRangeMax{3000, 3000};
  Vec2 spawnExclusionMin{-500, -500}, spawnExclusionMax{500, 500};
  Vec2 moveBoundsMin{-3000, -3000}, moveBoundsMax{3000, 3000};
  Handle<MapManager> mapManager;
  bool isMoving = false;
  RoutineHandle movementRoutine;
  bool canGiveEsseneBonus = true;

  // The draws, apart from the behaviour (tests pin their fallbacks).
  Vec2 SpawnPosition() const;
  Vec2 NearbyPoint(Vec2 from) const;

 private:
  Routine FlyAndRest();
  Vec2 ClampToBounds(Vec2 p) const;

  Handle<Animator> animator_;
  Handle<SpriteRenderer> sprite_;
  Handle<Collider> collider_;
  bool hasParts_ = false;
};

}  // namespace horde
