// The text keys the game looks up: the fixed ones by name, and those that callers
// build at run time from data. Every text table must hold all of them (a test walks
// this list over the seven tables, and fails on a lookup that spells its key out in
// the game's code instead of naming it here). Code that looks up a new key adds a
// TextKey and its row in TextKeys.cpp, and the key to all seven tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

// Keys looked up as they are written.
enum class TextKey : uint8_t {
  // The stat names of the stat rows and the item descriptions.
  kHealth, kHealRate, kLifeSteal, kDefense, kSpeed, kCriticalChance, kCriticalDamage,
  kKnockback, kRange, kLuck, kMeleeDamage, kRangedDamage, kMagicDamage, kAllDamage,
  kCooldown, kBonusXP, kBonusEssence, kEssenceMag, kWildsmithing,
  // The weapon block's labels.
  kDamage, kCritSmall, kCooldownWeapon, kMelee, kRanged, kMagic, kPlaceable,
  // The team level on the team panel ("level" and the number).
  kLevel,
  // The end panels: the final team essence, the titles and the continue button.
  kFinalEssence, kLoseTitle, kWinTitle, kContinue,
  // The pause menu: its title and buttons.
  kPaused, kResume, kOptionsButton, kExitToMenu,
  // The end statistics' row labels.
  kEndDamage, kEndKills, kEndEssenceCollected, kEndEssenceSpent, kEndItems,
  kCount
};

// The key as the tables hold it ("level" for kLevel).
std::string_view TextKeyName(TextKey key);

// The text of key in the current language (Translate of its name).
std::string Translate(TextKey key);

// Every fixed key's name, in TextKey order.
std::span<const std::string_view> FixedTextKeys();

// Every key in use: the fixed ones, then the keys built at run time so far (each
// catalogue item's name, a weapon's name followed by "Desc", and the extra
// description line of the character items and items 310 and 311). No duplicates.
std::vector<std::string> TextKeysInUse();

}  // namespace horde
