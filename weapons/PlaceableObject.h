// A placed object of a placeable weapon (caltrops, barrier, sentinel effigy,
// sunflower, cactus): a pooled effect with health that zombies, zombie shots and its
// own damage zone wear down by exactly 1 per wear, a health bar hidden at full
// health, and for the effigy and the sunflower a turret on child 2. When its health
// is used up it breaks once (sounds and debris by weapon id) and switches itself
// off, which hands it back to the effect pool.
//
// Template layout by child position: 0 the shadow, 1 the health background with the
// bar as its child 0, 2 the turret (TurrentWeapon), 3 the body with an animator
// ("barrier_hit"), 4 the sunflower's plant with an animator.
#pragma once

#include <cstdint>

#include "core/CharacterStats.h"
#include "core/Item.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;
class GameManager;
class MapManager;
class WeaponMelee;

class PlaceableObject : public Component {
 public:
  static constexpr int kChildHealth = 1, kChildTurret = 2, kChildBody = 3, kChildPlant = 4;
  static constexpr float kHealthBarScale = 140;  // the bar's x scale at full health
  static constexpr float kBeaverHealth = 1.15f, kMeerkatEffigyHealth = 1.1f;
  static constexpr int32_t kBeaver = 13, kMeerkat = 20;
  static constexpr float kWiltBelow = 0.2f;      // of the starting health: the sunflower wilts
  static constexpr float kDebrisDrop = 20;       // the debris lies this far below
  static constexpr float kResortInterval = 0.01f;  // seconds: the effigy's own re-sorting
  static constexpr int32_t kEffigyOrderBelow = 14;
  static constexpr int kWiltedLook = 3;          // in the sunflower pictures

  void Created() override;
  void Disabled() override;

  // myItemID and the health: the item's Health + the Wildsmithing total / the
  // shared state's wildSmithingHealthPenalty (left out when that is 0 or less),
  // × 1.15 for the beaver, × 1.1 for the meerkat's effigy.
  void SetupObject(const ItemRef& newItem, const CharacterStats& thisCharacter);
  // One wear: health − 1; breaks at 0 or below. Wears after the break are ignored.
  void GetHit();
  // The bar: hidden at full health, else its x scale is health / maxHealth × 140.
  void UpdateHealth();
  // Switches the turret (child 2) on and resets it.
  void StartTurret();
  bool IsBroken() const { return broken_; }

  Handle<GameManager> manager;    // found by the tag "manager" when created
  Handle<MapManager> mapManager;  // found by the tag "mapmanager" when created
  int32_t myItemID = 0;
  ItemRef thisItem;
  Handle<WeaponMelee> thisWeapon;  // none once the weapon is removed
  Handle<CharacterObject> characterObjectAttacking;
  float health = 0, maxHealth = 0;
  Handle<Object> healthBackground, healthBar;

 private:
  void Break();
  Routine ResortEffigy();
  bool broken_ = true;  // until set up
};

}  // namespace horde
