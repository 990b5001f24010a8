// The weapon scene armed for ranged weapons: a character carrying one ranged weapon
// at a chosen level in place of its starting weapon, and a look at the projectiles
// a weapon has in flight.
#pragma once

#include <vector>

#include "platform/physics/Physics.h"
#include "tests/weapons/WeaponScene.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponRanged.h"

namespace horde {

class RangedScene : public WeaponScene {
 protected:
  // The character's loadout becomes the one weapon (quiet, at that level); it
  // starts with the character's other weapons one second after the character.
  WeaponRanged* Arm(CharacterObject* c, int weaponId, int level = 1) {
    WeaponManager& w = Loadout(c);
    while (!w.weapons.empty()) w.RemoveWeaponAt(0);
    ItemRef item = MakeItem(weaponId);
    Quiet(*item);
    item->WeaponLevel = level;
    c->myCharStats->WeaponItems = {item};
    w.AddWeapon(item);
    return Ranged(c);
  }
  static WeaponRanged* Ranged(CharacterObject* c, size_t index = 0) {
    Object* o = Loadout(c).weaponObjects[index].get();
    return o ? o->GetComponent<WeaponRanged>() : nullptr;
  }
  std::vector<Projectile*> ActiveProjectiles(int number) const {
    std::vector<Projectile*> out;
    for (const Handle<Object>& h : map_->effectManager->effectConfigs[static_cast<size_t>(number)].effectList)
      if (h && h->activeSelf()) out.push_back(h->GetComponent<Projectile>());
    return out;
  }
  static Collider* ColliderOf(ZombieObject* z) { return z->GetComponent<Collider>(); }
};

}  // namespace horde
