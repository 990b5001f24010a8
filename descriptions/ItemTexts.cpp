/*
 * Turns items into the texts that tooltips show. Building and writing are separate steps: StatLine
 * makes the strings that WriteStatList puts on the objects, and WeaponBlock those of
 * WriteWeaponBlock. A weapon's own values are set against the values its holder gets, and a
 * difference is coloured as better or worse. The colour tags come from GameManager through
 * ColorTagsOf and are passed along by the caller.
 */
#include "descriptions/ItemTexts.h"

#include <algorithm>
#include <cmath>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "descriptions/NumberTexts.h"
#include "platform/Object.h"
#include "platform/ui/UiText.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using WC = Item::WeaponClass;

constexpr float kMinWeaponCooldown = 0.2f;  // seconds: the effective cooldown's floor

// Makes a plain function out of a member pointer, so that the table can hold fields and the
// computed AllDamageOf in one column.
template <float StatFields::*Field>
float StatOf(const Item& item) {
  return item.*Field;
}
float AllDamageOf(const Item& item) { return item.AllDamageBonus(); }

// Row order is child order: the first row goes to child kStatListFirstChild, the next to the child
// after it.
constexpr StatListRow kStatRows[] = {
    {TextKey::kHealth, &StatOf<&StatFields::MaxHealth>, &PlainNumberText, ""},
    {TextKey::kHealRate, &StatOf<&StatFields::HealthRegen>, &PlainNumberText, ""},
    {TextKey::kLifeSteal, &StatOf<&StatFields::LifeSteal>, &PlainNumberText, ""},
    {TextKey::kDefense, &StatOf<&StatFields::Defense>, &PlainNumberText, ""},
    {TextKey::kSpeed, &StatOf<&StatFields::MoveSpeed>, &PlainNumberText, ""},
    {TextKey::kCriticalChance, &StatOf<&StatFields::CriticalChance>, &OneDecimalText, "%"},
    {TextKey::kCriticalDamage, &StatOf<&StatFields::CriticalDamage>, &OneDecimalText, "x"},
    {TextKey::kKnockback, &StatOf<&StatFields::Knockback>, &PlainNumberText, ""},
    {TextKey::kRange, &StatOf<&StatFields::Range>, &PlainNumberText, ""},
    {TextKey::kLuck, &StatOf<&StatFields::Luck>, &PlainNumberText, ""},
    {TextKey::kMeleeDamage, &StatOf<&StatFields::BonusMelee>, &PlainNumberText, ""},
    {TextKey::kRangedDamage, &StatOf<&StatFields::BonusRanged>, &PlainNumberText, ""},
    {TextKey::kMagicDamage, &StatOf<&StatFields::BonusMagic>, &PlainNumberText, ""},
    {TextKey::kAllDamage, &AllDamageOf, &PlainNumberText, ""},
    {TextKey::kCooldown, &StatOf<&StatFields::Cooldown>, &PlainNumberText, ""},
    {TextKey::kBonusXP, &StatOf<&StatFields::BonusXP>, &PlainNumberText, ""},
    {TextKey::kBonusEssence, &StatOf<&StatFields::BonusEssense>, &PlainNumberText, ""},
    {TextKey::kEssenceMag, &StatOf<&StatFields::EssenseMagnet>, &PlainNumberText, ""},
    {TextKey::kWildsmithing, &StatOf<&StatFields::Wildsmithing>, &PlainNumberText, ""},
};
// Stops the build when rows are added without moving the description child, which the last row
// would otherwise overwrite.
static_assert(std::size(kStatRows) == kStatListDescriptionChild - kStatListFirstChild);

constexpr const char* kRankNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
constexpr TextKey kClassKeys[] = {TextKey::kMelee, TextKey::kRanged, TextKey::kMagic, TextKey::kPlaceable};

Text* TextOf(Object* o) { return o ? o->GetComponent<Text>() : nullptr; }

// shown is a pointer so that null can mean "leave the line's visibility alone".
void SetLine(Object& container, int child, const std::string& text, const bool* shown) {
  Object* line = container.GetChild(child);
  if (!line) return;
  if (Text* t = TextOf(line)) t->SetText(text);
  if (shown) line->SetActive(*shown);
}

}  // namespace

ColorTags ColorTagsOf(const GameManager& gm) { return {gm.PositiveColor, gm.NegativeColor, gm.EndColor}; }

std::span<const StatListRow> StatListRows() { return kStatRows; }

std::string StatLine(std::string_view label, float v, NumberText text, std::string_view unit, const ColorTags& tags) {
  // Zero gives no line, and neither does a NaN, for which both comparisons are false. A plain v ==
  // 0 test would let a NaN through to the negative colour.
  if (!(v > 0) && !(v < 0)) return {};
  return "<b>" + std::string(label) + ":</b> " + (v > 0 ? tags.positive : tags.negative) + text(v) +
         std::string(unit) + tags.end;
}

void WriteStatList(Object& container, const Item& item, const ColorTags& tags) {
  int child = kStatListFirstChild;
  for (const StatListRow& row : kStatRows) {
    // child moves on even when the object is missing, so a gap does not shift the later rows onto
    // the wrong lines.
    Object* line = container.GetChild(child++);
    if (!line) continue;
    const float v = row.value(item);
    const std::string text = StatLine(Translate(row.key), v, row.text, row.unit, tags);
    line->SetActive(!text.empty());
    if (!text.empty())
      if (Text* t = TextOf(line)) t->SetText(text);
  }
  if (Object* desc = container.GetChild(kStatListDescriptionChild)) {
    desc->SetActive(!item.ItemDesc.empty());
    if (!item.ItemDesc.empty())
      if (Text* t = TextOf(desc)) t->SetText(Translate(item.ItemDesc));
  }
}

WeaponValues BaseWeaponValues(const Item& w) {
  return {w.WeaponDamage, w.CriticalDamage, w.CriticalChance, w.Cooldown, w.Knockback, w.Range};
}

WeaponValues EffectiveWeaponValues(const Item& w, const CharacterStats* s, float penalty) {
  WeaponValues e = BaseWeaponValues(w);
  const float multiplier = w.WeaponDamageMultiplier();
  // The character's own stat and the bonus items' share are summed first, so the multiplier
  // applies to both. Without a character the bonus is 0.
  auto classBonus = [&](float own, WC cls) {
    return s ? own + s->GetAttackFromBonusItems(static_cast<int>(cls)) : 0.0f;
  };
  switch (w.ClassWeapon()) {
    // Weapon damage 10, BonusMelee 6, 2 from bonus items and a multiplier of 0.5 give 10 + 8 * 0.5
    // = 14.
    case WC::MELEE: e.damage = w.WeaponDamage + classBonus(s ? s->BonusMelee : 0, WC::MELEE) * multiplier; break;
    case WC::RANGED: e.damage = w.WeaponDamage + classBonus(s ? s->BonusRanged : 0, WC::RANGED) * multiplier; break;
    case WC::MAGIC: e.damage = w.WeaponDamage + classBonus(s ? s->BonusMagic : 0, WC::MAGIC) * multiplier; break;
    // Weapon damage 10, Wildsmithing 6, 2 from bonus items and a penalty of 4 give 10 + 8 / 4 =
    // 12.
    case WC::PLACEABLE:
      // The multiplier does not apply to what the wildsmith adds.
      // A penalty of 0 or less (scene data) adds nothing rather than dividing by it.
      e.damage = w.WeaponDamage + (penalty > 0 ? classBonus(s ? s->Wildsmithing : 0, WC::PLACEABLE) / penalty : 0.0f);
      break;
    default: e.damage = 0; break;
  }
  const float cooldownTotal = s ? s->GetCharacterTotalCooldown() : 0.0f;
  // The total is a percentage: 2 s with a total of 25 becomes 2 - 2 * 25 / 100 = 1.5 s. A total of
  // 95 would leave 0.1 s, which the floor raises to 0.2 s. The floor also holds without a
  // character.
  e.cooldown = std::max(kMinWeaponCooldown, w.Cooldown - w.Cooldown * cooldownTotal / 100);
  if (s) {
    e.criticalDamage += s->GetCharacterTotalCriticalDamage();
    e.criticalChance += s->GetCharacterTotalCriticalChance();
    e.knockback += s->GetCharacterTotalKnockback();
    e.range += s->GetCharacterTotalRange();
  }
  return e;
}

std::string ComparedValue(float base, float effective, Better better, NumberText effectiveText, NumberText baseText,
                          std::string_view unit, const ColorTags& tags) {
  const std::string u(unit);
  // Compares the numbers, not the printed texts, so a difference too small to print still brings
  // the colour and the base value in brackets.
  if (effective == base) return effectiveText(effective) + u;
  const bool higher = effective > base, lower = effective < base;
  if (!higher && !lower) return {};  // a value that is not a number
  // For a cooldown, lower is better: a base of 2 and an effective 1.5 show the 1.5 in the positive
  // colour. The same fall in range gets the negative one.
  const bool isBetter = better == Better::Higher ? higher : lower;
  return (isBetter ? tags.positive : tags.negative) + effectiveText(effective) + u + tags.end + " (" + baseText(base) +
         u + ")";
}

WeaponBlockTexts WeaponBlock(const Item& w, const CharacterStats* s, float penalty, const ColorTags& tags) {
  const WeaponValues b = BaseWeaponValues(w), e = EffectiveWeaponValues(w, s, penalty);
  auto line = [](TextKey key, const std::string& value) {
    return Translate(key) + ": <b>" + value + "</b>";
  };
  WeaponBlockTexts out;
  out.lines[0] = line(TextKey::kDamage, ComparedValue(b.damage, e.damage, Better::Higher, &WholeNumberText, &PlainNumberText, "", tags));
  out.lines[1] = line(TextKey::kCritSmall,
                      ComparedValue(b.criticalDamage, e.criticalDamage, Better::Higher, &OneDecimalText, &OneDecimalText, "x", tags) +
                          " " +
                          ComparedValue(b.criticalChance, e.criticalChance, Better::Higher, &OneDecimalText, &OneDecimalText, "%", tags));
  out.lines[2] = line(TextKey::kCooldownWeapon,
                      ComparedValue(b.cooldown, e.cooldown, Better::Lower, &TwoDecimalText, &TwoDecimalText, "s", tags));
  out.lines[3] = line(TextKey::kKnockback,
                      ComparedValue(b.knockback, e.knockback, Better::Higher, &WholeNumberText, &WholeNumberText, "", tags));
  out.lines[4] = line(TextKey::kRange, ComparedValue(b.range, e.range, Better::Higher, &WholeNumberText, &WholeNumberText, "", tags));
  // Damage and range are judged by the weapon's own values, knockback by the effective one, so a
  // weapon without knockback still shows that line when its holder adds some.
  out.damageShown = w.WeaponDamage != 0;
  out.knockbackShown = e.knockback > 0;
  out.rangeShown = w.Range > 0;
  return out;
}

void WriteWeaponBlock(Object& container, const Item& w, const CharacterStats* s, float penalty, const ColorTags& tags) {
  const WeaponBlockTexts t = WeaponBlock(w, s, penalty, tags);
  SetLine(container, 1, t.lines[0], &t.damageShown);
  SetLine(container, 2, t.lines[1], nullptr);
  SetLine(container, 3, t.lines[2], nullptr);
  SetLine(container, 4, t.lines[3], &t.knockbackShown);
  SetLine(container, 5, t.lines[4], &t.rangeShown);
}

std::string NameLine(const Item& item, NameStyle style, const ColorTags& tags) {
  const std::string name = Translate(item.Name);
  // Only weapons have a class to append. Other items are coloured whatever the style.
  if (item.TypeOfItem != Item::kWeapon) return tags.positive + name + tags.end;
  const std::string plain = name + " (" + ClassText(static_cast<int32_t>(item.ClassWeapon())) + ")";
  return style == NameStyle::Coloured ? tags.positive + plain + tags.end : plain;
}

std::string PriceLine(float price, float teamEssence, const ColorTags& tags) {
  // A price equal to the essence still counts as affordable: 50 against 50 stays uncoloured, 51
  // turns negative.
  if (price <= teamEssence) return PlainNumberText(price);
  return tags.negative + PlainNumberText(price) + tags.end;
}

std::string CardPriceLine(const Item& card, const CharacterStats& buyer, const MapManager& map, const ColorTags& tags) {
  return PriceLine(map.GetItemPrice(card, buyer.ID_character), map.totalEssenceCollectedUponLevelUp, tags);
}

std::string RankNumeral(int32_t level) {
  // Levels count from 1 and the table from 0, so level 4 reads entry 3, "IV". Levels 0 and 11 give
  // an empty text.
  if (level < 1 || level > static_cast<int32_t>(std::size(kRankNumerals))) return {};
  return kRankNumerals[level - 1];
}

std::string ClassText(int32_t weaponClass) {
  if (weaponClass < 0 || weaponClass >= static_cast<int32_t>(std::size(kClassKeys))) return {};
  return Translate(kClassKeys[static_cast<size_t>(weaponClass)]);
}

}  // namespace horde
