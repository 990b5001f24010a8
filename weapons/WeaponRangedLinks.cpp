// The ranged weapons' calls into the modules around them (the player's interface,
// the placed weapons), each kept in one place. Where the module does not offer the
// operation yet, the link says what it waits for.
#include "run/PlayerUISetup.h"
#include "weapons/PlaceableExplosive.h"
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

void WeaponRanged::ArmCarrotExplosive(Object& explosive) {
  PlaceableExplosive* fuse = explosive.GetComponent<PlaceableExplosive>();
  if (!fuse) {
    explosive.SetActive(false);
    return;
  }
  fuse->weaponIDType = PlaceableExplosive::kCarrotFuse;
  fuse->weaponLevel = thisWeapon ? static_cast<float>(thisWeapon->WeaponLevel) : 1.0f;
  fuse->characterObjectAttacking = characterObjectAttacking;
  fuse->thisWeaponRanged = this;
  fuse->StartTimer();
}

}  // namespace horde
