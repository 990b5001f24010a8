// The weapons' calls into the modules around them (the player's interface, the
// shared state's sounds, the placed weapons' deploys), each kept in one place. Where
// the module does not offer the operation yet, the link says what it waits for.
#include "core/GameManager.h"
#include "run/PlayerUISetup.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponMelee.h"

namespace horde {

void WeaponMelee::ShowCooldown(float seconds) {
  Object* player = playerObject.get();
  PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
  if (ui && thisWeapon) ui->SetWeaponCooldow(*thisWeapon, seconds);
}

void WeaponMelee::PlaySoundGroup(SoundGroup GameManager::*group) {
  if (GameManager* gm = manager.get()) gm->PlayRandom(gm->*group);
}

void WeaponMelee::SetForCooldownReadyOnChar() {
  if (!characterAttacking || !(characterAttacking->Health > 0)) return;
  Object* player = playerObject.get();
  PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
  if (ui && thisWeapon) ui->SetWeaponReady(*thisWeapon);
}

// The player's panel redraws the weapon slots and then numbers the placeable weapons;
// without a panel they are numbered here, so the action buttons reach them.
static PlayerUISetup* PanelOf(const WeaponManager& loadout) {
  Object* player = loadout.object().parent();
  return player ? player->GetComponent<PlayerUISetup>() : nullptr;
}

void WeaponManager::RefreshWeaponsUI() {
  if (PlayerUISetup* ui = PanelOf(*this)) ui->RefreshWeaponsUI(weapons);
  else UpdatePlaceableWeapons();
}

void WeaponManager::RefreshPlaceableWeapons() {
  if (PlayerUISetup* ui = PanelOf(*this)) ui->RefreshPlaceableWeapons(weapons, weaponObjects);
}

}  // namespace horde
