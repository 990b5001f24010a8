// The cooldown overlay of one weapon slot: a radial image on the overlay's own object
// that empties over the weapon's cooldown in game time, so it stands still while the
// game is paused and keeps step with the weapon's attack loop.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class Image;

class WeaponCooldownUI : public Component {
 public:
  Handle<Image> cooldownOverlay;  // the image on this object, looked up when created and started
  float cooldownTime = 5;         // seconds of game time of the last cooldown started
  bool isOnCooldown = false;      // a cooldown runs

  void Created() override;
  void Started() override;
  // A slot hidden mid-cooldown ends its routine with the object: the overlay is
  // left idle and empty, so the next cooldown shows again.
  void Disabled() override;

  // Starts a cooldown of seconds (game time) unless one runs; on an inactive object
  // the time is kept and nothing runs. Zero or less ends at once with fill 0.
  void StartCooldown(float seconds);

 private:
  void FindOverlay();
  Routine CooldownRoutine();
};

}  // namespace horde
