// The ranged weapons' calls into the modules around them (the player's interface,
// the placed weapons), each kept in one place. Where the module does not offer the
// operation yet, the link says what it waits for.
#include "run/PlayerUISetup.h"
#include "weapons/WeaponRanged.h"

namespace horde {

void WeaponRanged::ShowCooldown(float seconds) {
  Object* player = playerObject.get();
  PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
  if (ui && thisWeapon) ui->SetWeaponCooldow(*thisWeapon, seconds);
}

void WeaponRanged::SetForCooldownReadyOnChar() {
  if (!CarrierAlive()) return;
  Object* player = playerObject.get();
  PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
  if (ui && thisWeapon) ui->SetWeaponReady(*thisWeapon);
}

// Waits for PlaceableExplosive (weaponIDType 0, the weapon level, the character, this
// weapon, StartTimer: the fuse and the blast). Until it exists the carrot is handed
// back to the pool at once rather than left lying on the map for good.
void WeaponRanged::ArmCarrotExplosive(Object& explosive) { explosive.SetActive(false); }

}  // namespace horde
