// The texts that describe an item, a weapon or a stat on screen: the stat list (one
// line per non-zero stat, then a description line), the weapon block (effective values
// for the viewing character set against the weapon's base values), the name line, the
// price line, the rank numeral and the class text. Every tooltip builds its texts
// here, so the same item reads the same everywhere. Rich-text colour tags come from
// GameManager (ColorTags); labels from the text lookup. Nothing is logged.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/TextKeys.h"

namespace horde {

class CharacterStats;
class GameManager;
class Item;
class MapManager;
class Object;

struct ColorTags {
  std::string positive = "<color=#FFD500>";
  std::string negative = "<color=#C84040>";
  std::string end = "</color>";
};
// GameManager's PositiveColor, NegativeColor and EndColor.
ColorTags ColorTagsOf(const GameManager& gm);

using NumberText = std::string (*)(float);

// --- stat list: a container whose children 1 to 19 are the stat rows below and 20 the
// description line; child 0 is never written.
struct StatListRow {
  TextKey key;                // the label
  float (*value)(const Item&);
  NumberText text;
  std::string_view unit;
};
std::span<const StatListRow> StatListRows();
inline constexpr int kStatListFirstChild = 1, kStatListDescriptionChild = 20;

// "<b>label:</b> " + the value in the positive (above 0) or negative (below 0) colour
// with its unit; "" for 0 or a value that is not a number (the row is hidden).
std::string StatLine(std::string_view label, float v, NumberText text, std::string_view unit, const ColorTags& tags);
// Fills the rows of item's non-zero stats and hides the others; the description line
// shows the text of ItemDesc when that key is not empty.
void WriteStatList(Object& container, const Item& item, const ColorTags& tags);

// --- weapon block: a container whose children 1 to 5 are the lines below; child 6
// belongs to the tooltip and child 0 is never written.
struct WeaponValues {
  float damage = 0, criticalDamage = 0, criticalChance = 0, cooldown = 0, knockback = 0, range = 0;
};
// The weapon's values as the viewer wields them; without a viewer (the unlock shop)
// every stat total counts as 0. wildSmithingAttackPenalty divides the wildsmithing
// bonus of a placeable-class weapon.
WeaponValues EffectiveWeaponValues(const Item& weapon, const CharacterStats* viewer, float wildSmithingAttackPenalty);
WeaponValues BaseWeaponValues(const Item& weapon);

enum class Better { Higher, Lower };
// The effective value against the base: coloured with the base in brackets when
// better or worse, plain when equal, "" when either is not a number.
std::string ComparedValue(float base, float effective, Better better, NumberText effectiveText, NumberText baseText,
                          std::string_view unit, const ColorTags& tags);

inline constexpr int kWeaponLineCount = 5;  // children 1 to 5
struct WeaponBlockTexts {
  std::array<std::string, kWeaponLineCount> lines;
  // Only the damage (1), knockback (4) and range (5) lines are switched.
  bool damageShown = false, knockbackShown = false, rangeShown = false;
};
WeaponBlockTexts WeaponBlock(const Item& weapon, const CharacterStats* viewer, float wildSmithingAttackPenalty,
                             const ColorTags& tags);
void WriteWeaponBlock(Object& container, const Item& weapon, const CharacterStats* viewer,
                      float wildSmithingAttackPenalty, const ColorTags& tags);

// --- name, price, rank and class
enum class NameStyle { Coloured, Plain };
// A weapon: its name and class in brackets, coloured (unlock shop, level-up card) or
// plain (equipped weapon); any other item: its name in the positive colour.
std::string NameLine(const Item& item, NameStyle style, const ColorTags& tags);
// The whole-number price, plain when the team essence covers it, else in the negative colour.
std::string PriceLine(float price, float teamEssence, const ColorTags& tags);
// The price line of a level-up card for the buyer, in this run (never below 0).
std::string CardPriceLine(const Item& card, const CharacterStats& buyer, const MapManager& map, const ColorTags& tags);
// "I" to "X" for levels 1 to 10, "" otherwise.
std::string RankNumeral(int32_t weaponLevel);
// The text of "melee", "ranged", "magic" or "placeable" for classes 0 to 3, "" otherwise.
std::string ClassText(int32_t weaponClass);

}  // namespace horde
