#include "core/TextKeys.h"

#include <algorithm>

#include "core/Item.h"

namespace horde {

namespace {

constexpr std::string_view kFixedTextKeys[] = {
    "health",       "healrate",       "lifeSteal",      "defense",      "speed",
    "criticalChance", "criticalDamage", "knockback",    "range",        "luck",
    "meleeDamage",  "rangedDamage",   "magicDamage",    "allDamage",    "cooldown",
    "bonusXP",      "bonusEssence",   "essenceMag",     "wildsmithing", "damage",
    "critSmall",    "cooldownWeapon", "melee",          "ranged",       "magic",
    "placeable",
};

// Every item id with a catalogue row lies below this.
constexpr int kItemIdsEnd = 500;

}  // namespace

std::span<const std::string_view> FixedTextKeys() { return kFixedTextKeys; }

std::vector<std::string> TextKeysInUse() {
  std::vector<std::string> keys(std::begin(kFixedTextKeys), std::end(kFixedTextKeys));
  for (int id = 0; id < kItemIdsEnd; ++id) {
    Item item(id);
    if (item.Name.empty()) continue;  // no row for this id
    keys.push_back(item.Name);
    if (item.TypeOfItem == Item::kWeapon) keys.push_back(item.Name + "Desc");
    if (!item.ItemDesc.empty()) keys.push_back(item.ItemDesc);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace horde
