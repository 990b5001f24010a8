/*
 * Builds an actor's stat block from its character id and answers the combat rules' questions about
 * it. The constructor and Renew both end in SetCharacterValues, which resets the stats, applies an
 * animal or zombie row, then hands out the starting weapon and bonus items. Totals are summed from
 * BonusItems at call time, so a change to that list shows in the next call with nothing to
 * refresh. Lookups of a particular weapon go through FindWeapon and match by ItemID.
 */
#include "core/CharacterStats.h"

#include <algorithm>

#include "core/CharacterTable.h"
#include "core/ItemCatalogue.h"
#include "platform/Log.h"

namespace horde {
namespace {

constexpr int kMaxWeaponLevel = 10;
constexpr float kMinCooldown = 0.2f;  // seconds
constexpr float kProtectiveBootsShare = 0.2f;
constexpr int kUnicornBonusMaxRarity = 3;
// The defense at which the hit formula reaches zero damage; the minimum hit takes over just before
// that.
constexpr float kDefenseScale = 88;
constexpr float kMinPlayerHit = 0.08f;

// A uniform integer in [lo, hi). Without a generator the lowest value, so a caller that
// forgot to pass one gets a working block instead of a crash.
int Draw(const RandomRange& random, int lo, int hi) {
  if (!random) {
    log::Error("CharacterStats: no random source, using {}", lo);
    return lo;
  }
  return random(lo, hi);
}

}  // namespace

CharacterStats::CharacterStats(int ID_char, const RandomRange& random) {
  standardStartingHealth = kStandardStartingHealth;
  // Must be set before SetCharacterValues, which finds the row by this id.
  ID_character = ID_char;
  SetCharacterValues(random);
}

void CharacterStats::Renew(int ID_char, const RandomRange& random) {
  ItemRef spare;
  // A use count of 1 means this list is the only owner, so refilling the record cannot change an
  // item that someone else still holds. It has to be moved out before the clear below would
  // release it.
  if (!WeaponItems.empty() && WeaponItems.front().use_count() == 1) spare = std::move(WeaponItems.front());
  WeaponItems.clear();
  BonusItems.clear();
  PlaceableItems.clear();
  // Assigns only the StatFields part of the object; members declared in CharacterStats itself are
  // untouched by it and are reset separately.
  static_cast<StatFields&>(*this) = StatFields{};
  zombieAttack = 0;
  standardStartingHealth = kStandardStartingHealth;
  ID_character = ID_char;
  SetCharacterValues(random, std::move(spare));
}

void CharacterStats::SetCharacterValues(const RandomRange& random, ItemRef spare) {
  // An id without a row ends up with these values: no name, the standard health and zeros
  // elsewhere.
  Name.clear();
  CurrentXP = Curse = 0;
  Ressurrect = 0;
  Health = MaxHealth = standardStartingHealth;
  HealthRegen = MoveSpeed = Defense = LifeSteal = BonusMelee = BonusRanged = BonusMagic = 0;
  Cooldown = CriticalChance = CriticalDamage = Knockback = Range = Wildsmithing = 0;
  BonusXP = Luck = BonusEssense = EssenseMagnet = 0;
  Level = 0;
  Size = 0;

  if (const AnimalRow* animal = CharacterTable::FindAnimal(ID_character)) {
    Name = animal->name;
    Health = animal->health;
    MaxHealth = animal->maxHealth;
    // A modifier replaces the field instead of adding to it, so if two name the same stat the
    // later one counts. Kinds for which StatField returns null are skipped.
    for (const StatModifier& m : animal->modifiers)
      if (float* field = StatField(m.stat)) *field = m.value;
  } else if (const ZombieRow* zombie = CharacterTable::FindZombie(ID_character)) {
    Name = zombie->name;
    Health = MaxHealth = zombie->health;
    // Draw excludes its upper bound, so the + 1 lets moveSpeedMax come up: a row with 2 to 4 draws
    // from [2, 5).
    MoveSpeed = static_cast<float>(Draw(random, zombie->moveSpeedMin, zombie->moveSpeedMax + 1));
    Defense = zombie->defense;
    Cooldown = zombie->cooldown;
    zombieAttack = zombie->zombieAttack;
  }
  // Taken after the row is applied, so the initial values are those of this character and not the
  // standard ones.
  HealthInitial = Health;
  MaxHealthInitial = MaxHealth;

  // The unicorn's weapon is drawn here, ahead of its extra item below; swapping the two would give
  // other results from the same random sequence.
  const int startingWeapon = GetStartingWeaponAccordingToChar(random);
  if (spare) {
    spare->Renew(startingWeapon);
    WeaponItems.push_back(std::move(spare));
  } else {
    WeaponItems.push_back(MakeItem(startingWeapon));
  }
  // The character item has the same number as the character, so the id goes straight to MakeItem.
  if (ID_character < 100) BonusItems.push_back(MakeItem(ID_character));
  if (ID_character == CharacterTable::kUnicorn)
    BonusItems.push_back(std::make_shared<Item>(kUnicornBonusMaxRarity, true, random));
}

int CharacterStats::GetStartingWeaponAccordingToChar(const RandomRange& random) const {
  const AnimalRow* animal = CharacterTable::FindAnimal(ID_character);
  if (!animal) return CharacterTable::kDefaultStartingWeapon;
  if (animal->startingWeapon == kUnicornRandomWeapon) return GetRandomWeaponForUnicorn(random);
  return animal->startingWeapon;
}

int CharacterStats::GetRandomWeaponForUnicorn(const RandomRange& random) const {
  auto weapons = CharacterTable::UnicornWeapons();
  int index = Draw(random, 0, static_cast<int>(weapons.size()));
  // Keeps the index in range whatever the generator returns. The upper bound cannot fall below 0,
  // as the character table asserts a list of 37 weapons.
  index = std::clamp(index, 0, static_cast<int>(weapons.size()) - 1);
  return weapons[static_cast<std::size_t>(index)];
}

// The member pointer selects which item field to sum, so one loop serves all the total getters.
// Only passive items count: a base of 5 with passive items of 3 and -1 gives 7, while a weapon in
// the list adds nothing.
float CharacterStats::Total(float base, float Item::*field) const {
  float sum = 0;
  for (const ItemRef& item : BonusItems)
    if (item && item->TypeOfItem == Item::kPassiveItem) sum += (*item).*field;
  return sum + base;
}

float CharacterStats::GetCharacterMaxTotalHealth() const {
  return Total(MaxHealth, &Item::MaxHealth);
}
float CharacterStats::GetCharacterTotalHealthRegen() const {
  return Total(HealthRegen, &Item::HealthRegen);
}
float CharacterStats::GetCharacterTotalSpeed() const { return Total(MoveSpeed, &Item::MoveSpeed); }
float CharacterStats::GetCharacterTotalDefense() const { return Total(Defense, &Item::Defense); }
float CharacterStats::GetCharacterTotalLifeSteal() const {
  return Total(LifeSteal, &Item::LifeSteal);
}
float CharacterStats::GetCharacterTotalCooldown() const { return Total(Cooldown, &Item::Cooldown); }
float CharacterStats::GetCharacterTotalCriticalChance() const {
  return Total(CriticalChance, &Item::CriticalChance);
}
float CharacterStats::GetCharacterTotalCriticalDamage() const {
  return Total(CriticalDamage, &Item::CriticalDamage);
}
float CharacterStats::GetCharacterTotalKnockback() const {
  return Total(Knockback, &Item::Knockback);
}
float CharacterStats::GetCharacterTotalRange() const { return Total(Range, &Item::Range); }
float CharacterStats::GetCharacterTotalWildsmithing() const {
  return Total(Wildsmithing, &Item::Wildsmithing);
}
float CharacterStats::GetCharacterTotalBonusXP() const { return Total(BonusXP, &Item::BonusXP); }
float CharacterStats::GetCharacterTotalLuck() const { return Total(Luck, &Item::Luck); }
float CharacterStats::GetCharacterTotalBonusEssence() const {
  return Total(BonusEssense, &Item::BonusEssense);
}
float CharacterStats::GetCharacterTotalEssenceMagnet() const {
  return Total(EssenseMagnet, &Item::EssenseMagnet);
}

float CharacterStats::GetAttackFromBonusItems(int typeOfWeaponInUse) const {
  float sum = 0;
  for (const ItemRef& item : BonusItems) {
    if (!item || item->TypeOfItem != Item::kPassiveItem) continue;
    float classBonus = 0;
    switch (static_cast<Item::WeaponClass>(typeOfWeaponInUse)) {
      case Item::WeaponClass::MELEE:
        classBonus = item->BonusMelee;
        break;
      case Item::WeaponClass::RANGED:
        classBonus = item->BonusRanged;
        break;
      case Item::WeaponClass::MAGIC:
        classBonus = item->BonusMagic;
        break;
      case Item::WeaponClass::PLACEABLE:
        // Placeable weapons draw their class bonus from Wildsmithing, the same field that feeds
        // the Wildsmithing total.
        classBonus = item->Wildsmithing;
        break;
    }
    // The general bonus counts for every class: an item with 5 for all damage and 3 for melee adds
    // 8 to a melee weapon, but 5 to a ranged one if it has no ranged bonus.
    sum += item->AllDamageBonus() + classBonus;
  }
  return sum;
}

// The result points into WeaponItems, so use it before that list changes. It is null when nothing
// matches; with duplicates the first in loadout order wins.
const ItemRef* CharacterStats::FindWeapon(std::int32_t itemID) const {
  for (const ItemRef& weapon : WeaponItems)
    if (weapon && weapon->ItemID == itemID) return &weapon;
  return nullptr;
}

void CharacterStats::UpgradeThisWeapon(const Item& thisItem) {
  const ItemRef* weapon = FindWeapon(thisItem.ItemID);
  // thisItem supplies only the id; the level that rises is that of the carried record. At the top
  // level, or when the weapon is not carried, nothing happens.
  if (weapon && (*weapon)->WeaponLevel < kMaxWeaponLevel) (*weapon)->UpgradeThisItem();
}

bool CharacterStats::HasThisAbility(const Item& item) const {
  return FindWeapon(item.ItemID) != nullptr;
}

int CharacterStats::ReturnThisAbilityLevel(const Item& item) const {
  const ItemRef* weapon = FindWeapon(item.ItemID);
  return weapon ? (*weapon)->WeaponLevel : 0;
}

int CharacterStats::GetNumberOfHasToBePlacedItems() const {
  return static_cast<int>(
      std::count_if(WeaponItems.begin(), WeaponItems.end(),
                    [](const ItemRef& w) { return w && w->IsPlaceableWeapon; }));
}

int CharacterStats::GetNumberOfAxes() const {
  return static_cast<int>(std::count_if(BonusItems.begin(), BonusItems.end(), [](const ItemRef& i) {
    return i && i->ItemID == ItemCatalogue::kLumberAxe;
  }));
}

bool CharacterStats::HasLumberAxe() const { return GetNumberOfAxes() > 0; }

// The result is a sum of shares, not a count: three such items give about 0.6.
float CharacterStats::GetNumberOfProtectiveBoots() const {
  float boots = 0;
  for (const ItemRef& item : BonusItems)
    if (item && item->ItemID == ItemCatalogue::kProtectiveBoots) boots += kProtectiveBootsShare;
  return boots;
}

bool CharacterStats::IsEliteZombies() const { return ID_character >= 104 && ID_character <= 107; }
bool CharacterStats::IsZombieToDropRifle() const {
  return ID_character == 101 || ID_character == 110;
}

float CharacterStats::GetTotalCooldown(const Item& weaponUsed, bool pillsBoostRunning) const {
  if (pillsBoostRunning) return kMinCooldown;
  // A total of 25 turns a 2 s weapon into 1.5 s, and a negative total lengthens the wait. At 100
  // or more the product is no longer positive for a positive Cooldown, so the minimum applies.
  return std::max(weaponUsed.Cooldown * (1 - GetCharacterTotalCooldown() / 100), kMinCooldown);
}

float PlayerHitDamage(float attack, float defense) {
  // An attack of 10 against a defense of 22 takes 7.5. From a defense of 88 up, a positive attack
  // is left with the minimum alone, and a negative defense raises the damage.
  return std::max(attack * (1 - defense / kDefenseScale), kMinPlayerHit);
}

}  // namespace horde
