// The desire balloon: one per pooled balloon object (effect 96). A zombie that comes
// back wanting food shows it over its head; the balloon follows the zombie until the
// zombie dies or is switched off, and then switches itself off, back to the pool.
// Game time throughout.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class GameManager;
class SpriteRenderer;
class ZombieObject;

class ZombieChatWindow : public Component {
 public:
  static constexpr Vec3 kOffset{45, 120, 0};
  static constexpr float kUpdateInterval = 0.01f;

  Vec3 offset = kOffset;                   // game units from the zombie's position
  float updateInterval = kUpdateInterval;  // seconds of game time between two follow steps
  Handle<SpriteRenderer> picture;          // the first child's: the desired food
  Handle<GameManager> manager;             // found by the tag "manager" when created
  Handle<Object> target;
  Handle<ZombieObject> targetZombie;
  RoutineHandle followRoutine;

  // Takes the picture and the manager; without either the balloon switches itself off.
  void Created() override;
  void Disabled() override;

  // Shows the balloon over zombieObject with a food picture drawn at random and
  // starts following it. Switches itself off instead when zombieObject is none or no
  // zombie, when there is no food picture, or when the zombie is dead or switched off.
  void SetChatBaloon(Object* zombieObject);
  // (Re)starts the follow; a running one is stopped first.
  void StartFollowRoutine();
  void StopFollowRoutine();

 private:
  bool TargetAlive() const;
  Routine FollowTarget();
  bool hasParts_ = false;
};

}  // namespace horde
