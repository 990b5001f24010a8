/*
 * Fills item records from catalogue rows and prices them. Both constructors and Renew set ItemID
 * and go through SetItem, which resets the stat and weapon fields, copies the row matching the id
 * and, for passive items, derives price and rarity in SetPrice. Weapons bring their base price in
 * the row, and UpgradeThisItem later adds its steps to the copied values. GetFinalPrice only reads
 * the record, so it can be asked repeatedly and for different buyers.
 */
#include "core/Item.h"

#include <algorithm>
#include <iterator>

#include "core/ItemCatalogue.h"
#include "platform/Log.h"
#include "platform/Math.h"

namespace horde {
namespace {

constexpr float kPassiveStartPrice = 12;
constexpr int kRandomDrawTries = 100;
constexpr std::int32_t kRandomDrawFallback = 200;

// Price rule of passive items, in this order: a modifier v adds v x unit x positive when
// above 0 and v x unit x negative when below, so a drawback raises the price too.
// Critical damage is a multiplier and counts six times over.
struct PriceWeight {
  StatKind stat;
  float unit, positive, negative;
};
// SetPrice dereferences StatField for each entry without a null check, so a stat listed here must
// have a field. Curse has no entry and leaves the price unchanged.
constexpr PriceWeight kPriceWeights[] = {
    {StatKind::MaxHealth, 1, 8, -2},      {StatKind::HealthRegen, 1, 10, -2},
    {StatKind::MoveSpeed, 1, 12, -2},     {StatKind::Defense, 1, 10, -2},
    {StatKind::LifeSteal, 1, 9, -2},      {StatKind::BonusMelee, 1, 13, -2},
    {StatKind::BonusRanged, 1, 13, -2},   {StatKind::BonusMagic, 1, 13, -2},
    {StatKind::AllDamageBonus, 1, 20, -2}, {StatKind::Cooldown, 1, 9, -2},
    {StatKind::CriticalChance, 1, 10, -2}, {StatKind::CriticalDamage, 6, 12, -2},
    {StatKind::Knockback, 1, 12, -2},     {StatKind::Range, 1, 9, -2},
    {StatKind::Wildsmithing, 1, 14, -2},  {StatKind::Luck, 1, 11, -2},
    {StatKind::BonusEssense, 1, 6, -2},   {StatKind::EssenseMagnet, 1, 7, -2},
};

// Lowest price of rarities 1 to 4.
constexpr float kRarityFloors[] = {70, 130, 200, 280};

// Share of the price that a run with 2, 3 or 4 players takes off.
struct PlayerCut {
  int players;
  float cut;
};
// A player count without an entry, such as 1, takes nothing off.
constexpr PlayerCut kPlayerCuts[] = {{4, 0.55f}, {3, 0.4f}, {2, 0.25f}};

constexpr std::int32_t kCarrotItems[] = {102, 111, 283};
constexpr std::int32_t kPositiveKnockbackItems[] = {202, 225, 229, 239, 243, 248, 272,
                                                    282, 293, 299, 312, 323, 326, 334};
constexpr std::int32_t kLuckItems[] = {217, 223, 238, 245, 256, 275, 279};
constexpr std::int32_t kToxicCloudItems[] = {122};
constexpr std::int32_t kArmorOnlyItems[] = {251, 264};
constexpr std::int32_t kTotemItems[] = {241, 252, 261, 262, 263, 264, 265, 266, 267, 268,
                                        269, 270, 271, 272, 273, 274, 275, 276, 277};

template <std::size_t N>
bool Contains(const std::int32_t (&ids)[N], std::int32_t id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

}  // namespace

Item::Item(int newItemID) {
  tempPlayerLock = -1;
  ItemID = newItemID;
  SetItem();
}

// The card state is reset here because SetItem leaves it alone. Refilling in place means that
// holders of the shared object all see the new item.
void Item::Renew(int newItemID) {
  tempLock = false;
  tempPlayerLock = -1;
  wasBough = false;
  ItemID = newItemID;
  SetItem();
}

Item::Item(int maxRarity, [[maybe_unused]] bool placehold, const RandomRange& random) {
  tempPlayerLock = -1;
  if (!random)
    log::Error("Item: random passive draw without a random source, drawing {}",
               kRandomDrawFallback);
  // The upper bound is exclusive, hence the + 1. Rarity is known only after SetItem has priced the
  // item, so each draw fills the whole record and a rejected one is overwritten by the next.
  for (int draw = 0; draw < kRandomDrawTries; ++draw) {
    ItemID = random ? random(ItemCatalogue::kFirstPassive, ItemCatalogue::kLastPassive + 1)
                    : kRandomDrawFallback;
    SetItem();
    if (TypeOfItem == kPassiveItem && ItemRarity <= maxRarity) return;
  }
  ItemID = kRandomDrawFallback;
  SetItem();
}

// Covers the fields that SetItem and UpgradeThisItem write. A row sets only some of them, so a
// field left out here would carry its old value through Renew. ItemID must survive, since SetItem
// looks up the row by it right afterwards.
void Item::InitializeDefaults() {
  TypeOfItem = kPassiveItem;
  ItemRarity = 0;
  basePrice_ = 0;
  Name.clear();
  ItemDesc.clear();
  Health = MaxHealth = HealthRegen = MoveSpeed = Defense = LifeSteal = 0;
  BonusMelee = BonusRanged = BonusMagic = Cooldown = 0;
  CriticalChance = CriticalDamage = Knockback = Range = Wildsmithing = 0;
  BonusXP = Luck = BonusEssense = EssenseMagnet = 0;
  Level = 0;
  Size = CurrentXP = Curse = 0;
  Ressurrect = 0;
  allDamageBonus_ = 0;
  amount_ = 0;
  speedProjectile_ = 0;
  IsPlaceableWeapon = false;
  classWeapon_ = WeaponClass::MELEE;
  typeOfAttack_ = AttackType::NORMAL;
  isProjectile_ = canPierce_ = blockedByWalls_ = false;
  areaSize_ = 0;
  WeaponDamage = 0;
  WeaponLevel = 1;
  numberOfUses_ = 0;
  explosiveRange_ = explosiveDamage_ = 0;
  weaponDamageMultiplier_ = 1;
}

// Hides the base class version, so that the modifier loop in SetItem and the pricing in SetPrice
// both reach allDamageBonus_, which StatFields does not hold.
float* Item::StatField(StatKind stat) {
  return stat == StatKind::AllDamageBonus ? &allDamageBonus_ : StatFields::StatField(stat);
}

// The first lookup that finds a row decides the kind. The passive branch sets no TypeOfItem
// because the defaults already say passive, which is also what an id without a row keeps.
void Item::SetItem() {
  InitializeDefaults();
  if (const char* animal = ItemCatalogue::FindCharacterItemName(ItemID)) {
    TypeOfItem = kCharacterItem;
    Name = animal;
    ItemDesc = Name + "Desc";
  } else if (const WeaponRow* w = ItemCatalogue::FindWeapon(ItemID)) {
    TypeOfItem = kWeapon;
    Name = w->name;
    classWeapon_ = w->weaponClass;
    typeOfAttack_ = w->attack;
    basePrice_ = w->basePrice;
    WeaponDamage = w->weaponDamage;
    Cooldown = w->cooldown;
    CriticalChance = w->criticalChance;
    CriticalDamage = w->criticalDamage;
    Knockback = w->knockback;
    Range = w->range;
    speedProjectile_ = w->speedProjectile;
    weaponDamageMultiplier_ = w->weaponDamageMultiplier;
    IsPlaceableWeapon = w->placeable;
    Health = MaxHealth = w->health;
    amount_ = 1;
  } else if (const PassiveRow* p = ItemCatalogue::FindPassive(ItemID)) {
    Name = p->name;
    // Visits all the modifier slots and skips those whose stat has no field. Values are assigned,
    // not added, so a stat named twice in a row would keep the last one.
    for (const StatModifier& m : p->modifiers)
      if (float* field = StatField(m.stat)) *field = m.value;
    if (ItemID == ItemCatalogue::kLumberAxe || ItemID == ItemCatalogue::kProtectiveBoots)
      ItemDesc = Name + "Desc";
  } else if (const ExplosiveRow* e = ItemCatalogue::FindExplosive(ItemID)) {
    TypeOfItem = kExplosiveItem;
    Name = e->name;
    classWeapon_ = WeaponClass::MAGIC;
    typeOfAttack_ = AttackType::FIRE;
    WeaponDamage = e->weaponDamage;
    Cooldown = e->cooldown;
    CriticalChance = e->criticalChance;
    CriticalDamage = e->criticalDamage;
    Knockback = e->knockback;
    explosiveRange_ = e->explosiveRange;
    amount_ = 1;
  }
  // Weapons keep the price from their row; character and explosive items stay at base price 0 and
  // rarity 0.
  if (TypeOfItem == kPassiveItem) SetPrice();
}

// Example: MaxHealth +10 and Luck -5 give 12 + 10 x 8 + (-5) x (-2) = 102, which is rarity 1.
void Item::SetPrice() {
  float price = kPassiveStartPrice;
  for (const PriceWeight& w : kPriceWeights) {
    float v = *StatField(w.stat);
    if (v > 0) price += v * w.unit * w.positive;
    if (v < 0) price += v * w.unit * w.negative;
  }
  basePrice_ = price;
  ItemRarity = 0;
  // The floors ascend, so the number reached is the rarity: 130 reaches 70 and 130 and gives 2,
  // while 129 gives 1.
  for (float floor : kRarityFloors)
    if (price >= floor) ++ItemRarity;
}

// Works on the live fields, so steps add up from level to level. Base price and rarity stay as
// SetItem left them.
void Item::UpgradeThisItem() {
  WeaponLevel += 1;
  const WeaponLevelUpRow& step = ItemCatalogue::FindWeaponLevelUp(ItemID);
  if (step.resetDamage)
    WeaponDamage = 0;
  else
    WeaponDamage += step.weaponDamage;
  Cooldown += step.cooldown;
  CriticalChance += step.criticalChance;
  CriticalDamage += step.criticalDamage;
  Health += step.health;
  MaxHealth += step.health;
  Knockback += step.knockback;

  // These come on top of the row's own step: a row that adds 3 critical chance raises it by 5 in
  // all.
  CriticalChance += 2;
  CriticalDamage += 0.2f;
  Knockback += 2;
  if (classWeapon_ == WeaponClass::RANGED) {
    Range += 2;
    speedProjectile_ += 2;
  }
}

float Item::ApplyDiscount(float price, float discountPercentage) {
  return price - price * discountPercentage;
}

bool Item::IsItemCarrotType() const { return Contains(kCarrotItems, ItemID); }
bool Item::IsItemPositiveKnockback() const { return Contains(kPositiveKnockbackItems, ItemID); }
bool Item::IsLuckItem() const { return Contains(kLuckItems, ItemID); }
bool Item::IsToxicCloudUpgrade() const { return Contains(kToxicCloudItems, ItemID); }
bool Item::IsArmorProvideOnlyItem() const { return Contains(kArmorOnlyItems, ItemID); }
bool Item::IsTotemItem() const { return Contains(kTotemItems, ItemID); }

float Item::GetFinalPrice(int characterID_to_Buy, float additionalPrice,
                          int numberOfPlayers) const {
  // Buyer's discounts: at most one applies to an item. The skunk's half price on the
  // toxic cloud is p * 0.5 in the rule, which p - p * 0.5 equals exactly.
  struct BuyerDiscount {
    int characterID;
    bool (Item::*applies)() const;
    float discount;
  };
  static constexpr BuyerDiscount kBuyerDiscounts[] = {
      {2, &Item::IsItemCarrotType, 0.5f},        {3, &Item::IsLuckItem, 0.15f},
      {16, &Item::IsToxicCloudUpgrade, 0.5f},    {16, &Item::IsTotemItem, 0.35f},
      {19, &Item::IsArmorProvideOnlyItem, 0.5f}, {22, &Item::IsItemPositiveKnockback, 0.5f},
  };

  // The increment goes in before the cuts, so they reduce it too. Example: base 100, increment 20
  // and 3 players give 120 - 48 = 72, and a buyer with a half-price discount then pays 36.
  float p = basePrice_ + additionalPrice;
  for (const PlayerCut& c : kPlayerCuts)
    if (c.players == numberOfPlayers) p = ApplyDiscount(p, c.cut);
  // An item may be on two lists with different buyers: 264 is 35 percent off for character 16 and
  // half price for 19.
  for (const BuyerDiscount& d : kBuyerDiscounts) {
    if (d.characterID == characterID_to_Buy && (this->*d.applies)()) {
      p = ApplyDiscount(p, d.discount);
      break;
    }
  }
  return math::Round(p);
}

// Nine steps lead from level 1 to level 10. Example: a = 10, b = 28 at level 4 gives 10 + 18 x 3/9
// = 16.
float LevelBlend(float a, float b, int weaponLevel) {
  return a + (b - a) * math::Clamp01(static_cast<float>(weaponLevel - 1) / 9.0f);
}

}  // namespace horde
