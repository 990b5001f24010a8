// The two pages of a player's level-up part: the 18 stat totals of its character and
// the grouped inventory, each kind of item once with its count, in order of first
// appearance. The full variant also shows the character block.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <unordered_map>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "descriptions/NumberTexts.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"

namespace horde {

namespace {

void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}

// A null parent gives null back, so nested lookups can be chained and tested once at the end.
Object* Child(Object* o, int index) { return o ? o->GetChild(index) : nullptr; }

template <class T>
T* ComponentOf(Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

using Stats = CharacterStats;
using Total = float (Stats::*)() const;

// Rows 0 to 17: a stat total, or (rows 5 to 7) a class's base bonus plus the items'.
struct StatRow {
  // Null marks a row that is computed from base and weaponClass instead. One of total and base
  // must be set, because StatRowValue reads through base whenever total is null.
  Total total;
  float StatFields::*base;
  int weaponClass;
};
constexpr int kNoClass = -1;
constexpr int kMelee = static_cast<int>(Item::WeaponClass::MELEE), kRanged = static_cast<int>(Item::WeaponClass::RANGED),
              kMagic = static_cast<int>(Item::WeaponClass::MAGIC);
// The position in this table is both the row number and the child index of the row in the scene,
// so reordering entries puts values into different scene rows.
const std::array<StatRow, PlayerUISetup::kStatRows> kStatRowTable = {{
    {&Stats::GetCharacterMaxTotalHealth, nullptr, kNoClass},
    {&Stats::GetCharacterTotalHealthRegen, nullptr, kNoClass},
    {&Stats::GetCharacterTotalLifeSteal, nullptr, kNoClass},
    {&Stats::GetCharacterTotalDefense, nullptr, kNoClass},
    {&Stats::GetCharacterTotalSpeed, nullptr, kNoClass},
    {nullptr, &StatFields::BonusMelee, kMelee},
    {nullptr, &StatFields::BonusRanged, kRanged},
    {nullptr, &StatFields::BonusMagic, kMagic},
    {&Stats::GetCharacterTotalCooldown, nullptr, kNoClass},
    {&Stats::GetCharacterTotalCriticalChance, nullptr, kNoClass},
    {&Stats::GetCharacterTotalCriticalDamage, nullptr, kNoClass},
    {&Stats::GetCharacterTotalKnockback, nullptr, kNoClass},
    {&Stats::GetCharacterTotalRange, nullptr, kNoClass},
    {&Stats::GetCharacterTotalLuck, nullptr, kNoClass},
    {&Stats::GetCharacterTotalBonusXP, nullptr, kNoClass},
    {&Stats::GetCharacterTotalBonusEssence, nullptr, kNoClass},
    {&Stats::GetCharacterTotalEssenceMagnet, nullptr, kNoClass},
    {&Stats::GetCharacterTotalWildsmithing, nullptr, kNoClass},
}};

// Children of the character block.
constexpr int kCharacterPictureChild = 0, kCharacterTextBoxChild = 1;

}  // namespace

float PlayerUISetup::StatRowValue(const CharacterStats& stats, int row) {
  if (row < 0 || row >= kStatRows) return 0;
  const StatRow& r = kStatRowTable[static_cast<size_t>(row)];
  if (r.total) return (stats.*r.total)();
  // For the class rows, a base bonus of 5 and items adding 3 for that class give 8.
  return stats.*r.base + stats.GetAttackFromBonusItems(r.weaponClass);
}

void PlayerUISetup::RefreshPlayerStats() {
  Object* part = MyLevelUpPart();
  if (!part || !myCharacterStats) return;
  const CharacterStats& stats = *myCharacterStats;
  if (IsFullVariant()) {
    Object* block = Child(part, kCharacterBlockChild);
    const GameManager* gm = manager.get();
    if (Image* tint = ComponentOf<Image>(block))
      if (std::optional<Color> c = gm ? gm->GetPlayerColor(myPlayerNumber) : std::nullopt) tint->color = *c;
    if (Image* picture = ComponentOf<Image>(Child(block, kCharacterPictureChild)); picture && gm)
      picture->sprite = gm->GetCharDisplayUISprites(characterPick);
    if (Text* text = ComponentOf<Text>(Child(Child(block, kCharacterTextBoxChild), 0)))
      text->SetText(Translate(stats.Name + "Desc"));
  }
  Object* rows = Child(Child(part, kStatsPageChild), 0);
  for (int r = 0; r < kStatRows; ++r) {
    Text* value = ComponentOf<Text>(Child(Child(rows, r), 0));
    if (!value) continue;
    const float v = StatRowValue(stats, r);
    // The value that counts as neither good nor bad: the standard starting health for row 0, zero
    // for the rest. With a standard of 100, a maximum health of 120 gets the positive colour, 90
    // the negative one, and exactly 100 stays plain.
    const float neutral = r == 0 ? stats.standardStartingHealth : 0;
    const std::string number = PlainNumberText(v);
    if (v > neutral) value->SetText(PositiveColor + number + EndColor);
    else if (v < neutral) value->SetText(NegativeColor + number + EndColor);
    else value->SetText(number);
  }
}

void PlayerUISetup::SetMyDisplayMyItemsOrStats() {
  Object* part = MyLevelUpPart();
  Show(Child(part, kStatsPageChild), isDisplayingMyStats);
  Show(Child(part, kInventoryPageChild), !isDisplayingMyStats);
  const int perPage = StatRowsPerPage();
  // Rounds up so that a partly filled last page counts: 18 rows at 7 per page give (18 + 6) / 7 =
  // 3 pages. StatRowsPerPage must be at least 1, as it is the divisor here and below.
  const int pages = (kStatRows + perPage - 1) / perPage;
  // The rows per page may differ from the last call, so an old sub-page is pulled back into range;
  // otherwise no row would match it and the page would be blank.
  statsSubPage = std::clamp(statsSubPage, 0, pages - 1);
  Object* rows = Child(Child(part, kStatsPageChild), 0);
  // Integer division gives each row its page: at 7 per page, rows 0 to 6 are on page 0 and row 7
  // starts page 1.
  for (int r = 0; r < kStatRows; ++r) Show(Child(rows, r), r / perPage == statsSubPage);
  // The toggle names the page shown and steps on.
  std::string shown = Translate(TextKey::kInventoryPage);
  if (isDisplayingMyStats)
    shown = Translate(TextKey::kStatsPage) + " " + std::to_string(statsSubPage + 1) + "/" + std::to_string(pages);
  const std::string next = shown + " \u25B8";
  if (Text* label = ComponentOf<Text>(Child(Child(part, kToggleChild), kToggleLabelChild))) label->SetText(next);
  // Only the page being shown is refilled; the hidden one is brought up to date when the toggle
  // returns to it.
  if (isDisplayingMyStats) RefreshPlayerStats();
  else RefreshMyItemsInventory();
}

void PlayerUISetup::PressInventoryOrStatsButton() {
  if (inventoryOrStatsButtonPressed) return;
  if (GameManager* gm = manager.get()) gm->PlaySound("soundClick");
  const int pages = (kStatRows + StatRowsPerPage() - 1) / StatRowsPerPage();
  // Steps through the stat sub-pages first, then to the inventory, then back to the first stat
  // page. With 3 pages the cycle is 1/3, 2/3, 3/3, inventory, 1/3.
  if (isDisplayingMyStats && statsSubPage + 1 < pages) {
    ++statsSubPage;
  } else {
    isDisplayingMyStats = !isDisplayingMyStats;
    statsSubPage = 0;
  }
  SetMyDisplayMyItemsOrStats();
  inventoryOrStatsButtonPressed = true;
  // Stopping the earlier timer by name leaves at most one routine that can clear the flag.
  StopRoutine("EnableInventoryOrStatsButtonAgain");
  StartRoutine(EnableInventoryOrStatsButtonAgain(), "EnableInventoryOrStatsButtonAgain");
}

Routine PlayerUISetup::EnableInventoryOrStatsButtonAgain() {
  // Waits in real time, so the button comes back even while game time stands still.
  co_await WaitReal{kButtonDebounce};
  inventoryOrStatsButtonPressed = false;
}

void PlayerUISetup::RefreshMyItemsInventory() {
  Object* part = MyLevelUpPart();
  Object* container = Child(Child(Child(Child(part, kInventoryPageChild), 0), 0), 0);
  // Cleared before the early returns, so a missing part or character leaves an empty list rather
  // than the previous items.
  inventoryShown_.clear();
  if (!part || !myCharacterStats) return;
  const std::vector<ItemRef>& items = myCharacterStats->BonusItems;
  // Counting over the first positions only; the first position of each id remembered.
  std::unordered_map<int32_t, int> counts;
  std::unordered_map<int32_t, size_t> first;
  for (size_t i = 0; i < items.size() && i < static_cast<size_t>(kMaxInventoryEntries); ++i) {
    const Item* item = items[i].get();
    // Empty references and items with id 0 are not counted, so they have no first position and the
    // loop below shows no entry for them.
    if (!item || item->ItemID == 0) continue;
    if (counts[item->ItemID]++ == 0) first[item->ItemID] = i;
  }
  if (!container) return;
  for (Object* entry : container->children()) entry->SetActive(false);
  GameManager* gm = manager.get();
  int k = 0;
  for (size_t i = 0; i < items.size() && k < kMaxInventoryEntries && k < container->childCount(); ++i) {
    const ItemRef& item = items[i];
    if (!item) continue;
    const auto at = first.find(item->ItemID);
    // Draws a kind only at its first position. For ids 7, 9, 7 the counts are 2 and 1 and the
    // first positions 0 and 1, so position 2 is passed over and the entries are 7 with x2, then 9.
    if (at == first.end() || at->second != i) continue;
    Object* entry = container->GetChild(k++);
    entry->SetActive(true);
    if (gm) gm->SetItemInfo(entry, *item);
    // Pushed once per filled entry, so index j in this list is the item drawn in container child
    // j.
    inventoryShown_.push_back(item);
    Object* count = Child(entry, kEntryCountChild);
    if (Text* label = ComponentOf<Text>(count)) {
      const int n = counts[item->ItemID];
      // A single item hides its count label, which also clears a count left from an earlier
      // refresh of the same entry.
      count->SetActive(n > 1);
      if (n > 1) label->SetText(fmt::format("x{}", n));
    }
  }
}

}  // namespace horde
