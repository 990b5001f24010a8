// The flamethrower's turning visual: it hangs under the character that picked it up
// and turns the flame along the character's last moving direction every 0.02 s of
// game time, switching itself off once it has lost its character. At rotation 0 the
// flame points along -x, so a turn is the direction's angle + 180 degrees.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;

class UsableWeapon : public Component {
 public:
  static constexpr float kNoDirection = 1e-10f;  // squared length of "not moving"
  static constexpr float kTurnDeg = 180;

  void Enabled() override;
  void Disabled() override;

  // With a character: follows it, turns at once and (re)starts the turning; with
  // none: switches the flame off.
  void ActivateWeapon(CharacterObject* character);

  Handle<CharacterObject> characterAttached;
  Vec2 lastKnownDirection{-1, 0};
  RoutineHandle rotationRoutine;
  float rotationUpdateInterval = 0.02f;  // seconds of game time

 private:
  void Turn();
  void RestartRotation();
  Routine UpdateRotationRoutine();
};

}  // namespace horde
