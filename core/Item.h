// The one record of everything a character can own or be offered: character items,
// weapons, passive items and explosive items. A record is filled from the item
// catalogue by its id alone, carries the state of a level-up card, raises a weapon by
// one level and prices itself for a buyer.
//
// Items are shared: an offer list, a weapon list and a bonus list hold the very same
// object, so a lock, a purchase or a level-up acts on that one object. Hand them out as
// ItemRef (MakeItem); the record cannot be copied.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/StatFields.h"

namespace horde {

// A uniform integer in [minInclusive, maxExclusive). The game passes a draw from its one
// seeded generator, so runs stay reproducible.
using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

class Item : public StatFields {
 public:
  enum class WeaponClass : std::int32_t { MELEE = 0, RANGED = 1, MAGIC = 2, PLACEABLE = 3 };
  enum class AttackType : std::int32_t { NORMAL = 0, ICE = 1, FIRE = 2, POISON = 3, MENTAL = 4 };

  // Item type codes (`TypeOfItem`).
  static constexpr std::int32_t kPassiveItem = 0;
  static constexpr std::int32_t kWeapon = 1;
  static constexpr std::int32_t kExplosiveItem = 2;
  static constexpr std::int32_t kCharacterItem = 3;

  // The record of `newItemID`, filled from the catalogue. An id without a row gives a
  // blank passive item: no name, no stats, price 12, rarity 0.
  explicit Item(int newItemID);
  // A random passive item of rarity at most `maxRarity`: up to 100 draws of ids 200 to
  // 335, then item 200 whatever its rarity. `placehold` only tells the constructors apart.
  Item(int maxRarity, bool placehold, const RandomRange& random);

  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  // Makes the record what Item(newItemID) makes, the card state included, in place.
  void Renew(int newItemID);

  float GetBasePrice() const { return basePrice_; }
  // Raises a weapon by one level; the level cap is kept by CharacterStats::UpgradeThisWeapon.
  void UpgradeThisItem();
  // Whole-number price in team essence that animal `characterID_to_Buy` pays with
  // `numberOfPlayers` in the run; `additionalPrice` is the run's price increment.
  float GetFinalPrice(int characterID_to_Buy, float additionalPrice, int numberOfPlayers) const;

  // Level-up card state, written by the level-up panels.
  bool tempLock = false;
  std::int32_t tempPlayerLock = -1;  // player number 0 to 3 who locked the card, -1 none
  bool wasBough = false;

  std::int32_t ItemID = 0;
  std::int32_t TypeOfItem = kPassiveItem;
  std::int32_t ItemRarity = 0;  // 0 to 4
  std::string Name;             // text key of the name; Name + "Desc" is its description key
  std::string ItemDesc;         // text key of an extra description line, or empty
  // The stat modifiers (Health, MaxHealth, … Curse, Ressurrect) come from StatFields.
  bool IsPlaceableWeapon = false;
  float WeaponDamage = 0;
  std::int32_t WeaponLevel = 1;  // 1 to 10
  // The fields below are written only by the record itself.
  float AllDamageBonus() const { return allDamageBonus_; }
  std::int32_t Amount() const { return amount_; }
  float SpeedProjectile() const { return speedProjectile_; }
  WeaponClass ClassWeapon() const { return classWeapon_; }
  AttackType TypeOfAttack() const { return typeOfAttack_; }
  bool IsProjectile() const { return isProjectile_; }
  bool CanPierce() const { return canPierce_; }
  bool BlockedByWalls() const { return blockedByWalls_; }
  float AreaSize() const { return areaSize_; }
  float NumberOfUses() const { return numberOfUses_; }
  float ExplosiveRange() const { return explosiveRange_; }
  float ExplosiveDamage() const { return explosiveDamage_; }
  float WeaponDamageMultiplier() const { return weaponDamageMultiplier_; }

 private:
  void SetItem();
  void InitializeDefaults();
  void SetPrice();
  // The stat fields, and the record's own AllDamageBonus.
  float* StatField(StatKind stat);

  bool IsItemCarrotType() const;
  bool IsItemPositiveKnockback() const;
  bool IsLuckItem() const;
  bool IsToxicCloudUpgrade() const;
  bool IsArmorProvideOnlyItem() const;
  bool IsTotemItem() const;
  static float ApplyDiscount(float price, float discountPercentage);

  float basePrice_ = 0;
  float allDamageBonus_ = 0;
  std::int32_t amount_ = 0;
  float speedProjectile_ = 0;
  WeaponClass classWeapon_ = WeaponClass::MELEE;
  AttackType typeOfAttack_ = AttackType::NORMAL;
  bool isProjectile_ = false;
  bool canPierce_ = false;
  bool blockedByWalls_ = false;
  float areaSize_ = 0;
  float numberOfUses_ = 0;
  float explosiveRange_ = 0;
  float explosiveDamage_ = 0;
  float weaponDamageMultiplier_ = 1;
};

using ItemRef = std::shared_ptr<Item>;

// A new shared item of `itemID` (see Item(int)).
inline ItemRef MakeItem(int itemID) { return std::make_shared<Item>(itemID); }

// A weapon value that grows with its level: a at level 1, b at level 10, clamped beyond.
float LevelBlend(float a, float b, int weaponLevel);

}  // namespace horde
