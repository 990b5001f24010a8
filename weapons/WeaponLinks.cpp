// The weapons' calls into the modules around them (the player's interface, the
// shared state's sounds, the placed weapons' deploys), each kept in one place. Where
// the module does not offer the operation yet, the link says what it waits for.
#include "core/GameManager.h"
#include "run/PlayerUISetup.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponMelee.h"

namespace horde {

// Waits for PlayerUISetup::SetWeaponCooldow (the cooldown overlay of the weapon's slot).
void WeaponMelee::ShowCooldown(float /*seconds*/) {}

void WeaponMelee::PlaySoundGroup(SoundGroup GameManager::*group) {
  if (GameManager* gm = manager.get()) gm->PlayRandom(gm->*group);
}

void WeaponMelee::SetForCooldownReadyOnChar() {
  if (!characterAttacking || !(characterAttacking->Health > 0)) return;
  Object* player = playerObject.get();
  if (PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr) ui->SetWeaponReady();
}

// Waits for the placed weapons' manual deploys (SetCaltrops, SetBarrier and the others).
void WeaponMelee::InitiateWeaponByPressAction() {}

// Waits for PlayerUISetup::RefreshWeaponsUI, which redraws the weapon slots and then
// numbers the placeable weapons; the numbering is done here meanwhile, so the
// action buttons reach them.
void WeaponManager::RefreshWeaponsUI() { UpdatePlaceableWeapons(); }

// Waits for PlayerUISetup::RefreshPlaceableWeapons (the placeable hints).
void WeaponManager::RefreshPlaceableWeapons() {}

}  // namespace horde
