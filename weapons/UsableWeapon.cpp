/*
 * Keeps a flame visual turned along its character's movement. ActivateWeapon attaches the
 * character, turns once and starts a routine that repeats Turn until the character is gone.
 */
#include "weapons/UsableWeapon.h"

#include <cmath>

#include "player/CharacterObject.h"

namespace horde {

void UsableWeapon::Enabled() {
  if (characterAttached) RestartRotation();
}

void UsableWeapon::Disabled() { StopRoutine(rotationRoutine); }

void UsableWeapon::ActivateWeapon(CharacterObject* character) {
  characterAttached = character;
  if (!character) {
    object().SetActive(false);
    return;
  }
  Turn();
  RestartRotation();
}

void UsableWeapon::RestartRotation() {
  StopRoutine(rotationRoutine);
  // An inactive object gets no routine here; Enabled starts it once the object comes on.
  if (object().activeInHierarchy()) rotationRoutine = StartRoutine(UpdateRotationRoutine(), "UpdateRotationRoutine");
}

void UsableWeapon::Turn() {
  const CharacterObject* c = characterAttached.get();
  if (!c) return;
  Vec2 d = c->directionMoving;
  // Standing still gives no usable angle, so the last real direction holds.
  if (d.x * d.x + d.y * d.y < kNoDirection)
    d = lastKnownDirection;
  else
    lastKnownDirection = d;
  // Moving up is 90 + 180 = 270 degrees.
  object().SetRotation(Quat::Euler(0, 0, std::atan2(d.y, d.x) * kRad2Deg + kTurnDeg));
}

Routine UsableWeapon::UpdateRotationRoutine() {
  while (true) {
    co_await Wait{rotationUpdateInterval};
    if (!characterAttached) {
      object().SetActive(false);
      co_return;
    }
    Turn();
  }
}

}  // namespace horde
