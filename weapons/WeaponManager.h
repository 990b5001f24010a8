// A player character's loadout: its weapon items and, at the same index, the weapon
// object made from each weapon id's template and hung under the character's body
// root. Makes and destroys the weapon objects, starts their attacks 1 s after the
// character starts (weapons bought later at once), numbers the placeable weapons for
// the action buttons and passes a button press on to the right one. On the
// character object, beside CharacterObject.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Item.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace horde {

class CharacterObject;
class MapManager;

class WeaponManager : public Component {
 public:
  static constexpr float kStartDelay = 1;                // seconds after the character starts
  static constexpr Vec3 kMakePosition{-6000, 0, 0};      // where a new weapon object is made
  static constexpr Vec3 kHeadbumpPosition{-90, 10, 0};   // ahead of the head, under the body root
  static constexpr float kPepperScentTiltDeg = 45;       // about x, kept under the body root
  static constexpr int32_t kHeadbumpId = 100, kPepperScentId = 130;

  WeaponManager();
  void Created() override;
  void Started() override;

  Handle<MapManager> mapManager;  // found by the tag "mapmanager" when created
  // The loadout, index-aligned: weapons[i] is the item of weaponObjects[i], in the
  // order of the character's CharacterStats::WeaponItems.
  std::vector<ItemRef> weapons;
  std::vector<Handle<Object>> weaponObjects;

  // Appends the item and makes its weapon object. A weapon id outside 100 to 138
  // has no weapon object: it is refused (logged) so the two lists stay paired.
  void AddWeapon(const ItemRef& newWeapon);
  // Makes, attaches and appends the weapon object of the item's id; nothing for an
  // id outside 100 to 138. An id whose template the scene data lacks gets a bare
  // stand-in object that never attacks.
  void AddWeaponByClass(const ItemRef& newWeapon);
  // Switches every weapon object on and starts it, then refreshes the weapon slots.
  void StartWeaponsAttacks();
  // Starts the newest weapon object of the item's id that has not started yet (a
  // purchase), then refreshes the weapon slots.
  void StartThisWeapon(const ItemRef& item);
  // Removes the item and destroys its weapon object; an index outside the list does
  // nothing. Zones and visuals that still name the weapon skip their hits.
  void RemoveWeaponAt(int32_t index);
  // The range circles of the ranged weapons after a level-up.
  void UpdateWeaponsRange();
  // Switches every weapon object off and stops its routines.
  void StopAllWeaponsAttacks();
  // Numbers the placeable weapons 0, 1, 2 … in loadout order for the action buttons.
  void UpdatePlaceableWeapons();
  // An action-button press (0 to 3) for the placeable weapon of that number.
  void CheckForWeaponAction(int32_t actionValue);

 private:
  CharacterObject* Character() const;
  void StartAt(size_t index);
  bool HasStarted(size_t index) const;
  // Calls into the player's interface (WeaponLinks.cpp).
  void RefreshWeaponsUI();
  void RefreshPlaceableWeapons();
};

}  // namespace horde
