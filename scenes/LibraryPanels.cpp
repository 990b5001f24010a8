/*
 * Builds two screens as trees of widgets: the library with its upgrade rows, and the shop where
 * abilities and bonuses are unlocked. Both builders store their root in the GameManager, and
 * clicks go back to it through Call, with the row or entry position where the handler takes one.
 * Prices, values and the banked essence get labels without text here, to be filled in later.
 * Children are addressed by index, so the order of creation matters as much as the positions. The
 * shop also reads the GameManager's weapon sprites and main menu group, which have to be set
 * before it is built.
 */
#include "scenes/LibraryPanels.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/Item.h"
#include "core/ItemCatalogue.h"
#include "core/UpgradePrices.h"
#include "scenes/LobbyWidgets.h"
#include "scenes/Tooltips.h"

namespace horde {

namespace {

using namespace lobby;

constexpr Color kBackdrop{0.03f, 0.03f, 0.04f, 0.9f};
constexpr Color kRowColor{0.16f, 0.13f, 0.12f, 0.96f};
constexpr Color kPipBar{0.5f, 0.45f, 0.4f, 1};
constexpr Color kGemColor{0.45f, 0.85f, 1, 1};
constexpr Color kEntryColor{0.85f, 0.80f, 0.72f, 1};
constexpr Color kLockColor{0.1f, 0.1f, 0.12f, 1};

constexpr Vec2 kScreenTitleAt{0, 420}, kScreenTitleSize{1400, 90};
constexpr Vec2 kBackAt{-600, -420}, kBackSize{340, 96};

// The library: its tab, the banked essence and two columns of six upgrade rows.
constexpr Vec2 kTabAt{-650, 320}, kTabSize{380, 80};
constexpr Vec2 kEssenceCaptionAt{60, 320}, kEssenceCaptionSize{460, 70};
constexpr Vec2 kEssenceAt{390, 320}, kEssenceSize{180, 70};
constexpr Vec2 kBoostPageAt{0, -40}, kBoostPageSize{1800, 640};
constexpr int kRowsPerColumn = 6;
// At x = -450 and 450 the 880-wide rows leave a gap of 20 between the columns. The sixth row sits
// at 250 - 5 * 104 = -270 with its lower edge at -318, just inside the page's -320, so a larger
// pitch or a seventh row needs a taller page.
constexpr float kColumnX = 450, kFirstRowY = 250, kRowPitch = 104;
constexpr Vec2 kRowSize{880, 96};
constexpr Vec2 kNameAt{-255, 0}, kNameSize{350, 90};
constexpr Vec2 kPipsAt{20, 0}, kPipsSize{170, 30};
// Five pips span 4 * 33 + 24 = 156 of the bar's 170; a sixth would need 189 and stick out.
constexpr float kPipSide = 24, kPipPitch = 33;
constexpr Vec2 kValueAt{188, 0}, kValueSize{140, 60};
// A four-digit price keeps clear of the gem beside it.
constexpr Vec2 kBuyAt{352, 0}, kBuySize{166, 76};
constexpr Vec2 kBuyIconAt{-60, 0}, kBuyIconSize{34, 34}, kBuyPriceAt{20, 0}, kBuyPriceSize{116, 60};
constexpr float kBuyPriceFont = 30;

// The unlock shop: abilities above, bonuses below, each in two columns of wide
// entries (long names in one or two lines), the tooltip and the unlock button at
// the right.
constexpr Vec2 kAbilitiesHeadingAt{-360, 340}, kBonusesHeadingAt{-360, 58}, kHeadingSize{1060, 50};
constexpr Vec2 kAbilitiesAt{-360, 201}, kAbilitiesSize{1080, 222};
// Ten entries make five rows, 4 * 74 + 68 = 364 high, which just fits the 370; the five abilities
// make three rows, 216 of their 222.
constexpr Vec2 kBonusesAt{-360, -154}, kBonusesSize{1080, 370};
constexpr float kEntryColumnX = 270, kEntryPitchY = 74;
constexpr int kEntryColumns = 2;
constexpr Vec2 kEntrySize{520, 68};
constexpr Vec2 kEntryPictureAt{-225, 0}, kEntryPictureSize{56, 56};
constexpr Vec2 kEntryLockAt{232, 0}, kEntryLockSize{36, 36};
// The name runs from -190 to 200, between the picture's right edge at -197 and the lock's left
// edge at 214.
constexpr Vec2 kEntryNameAt{5, 0}, kEntryNameSize{390, 68};
constexpr Vec2 kTooltipAt{550, 60}, kTooltipSize{680, 560};
constexpr Vec2 kUnlockAt{550, -300}, kUnlockSize{460, 100};
constexpr Vec2 kUnlockLabelAt{-85, 0}, kUnlockLabelSize{270, 90}, kUnlockPriceAt{110, 0}, kUnlockPriceSize{100, 70};
constexpr Vec2 kUnlockIconAt{190, 0}, kUnlockIconSize{40, 40};
constexpr Vec2 kShopButtonAt{650, -158}, kShopButtonSize{420, 100};

// The item behind each entry, in entry order.
constexpr std::array<int32_t, 5> kAbilityIds{138, 135, 119, 129, 134};
// Click handlers get an entry's position in these lists, not its id, so reordering or inserting
// ids changes which item a position stands for.
constexpr std::array<int32_t, 10> kBonusIds{236, 247, 248, 249, 250, 287, 298, 300, 309, 311};

// Upgrade row k: 0 name, 1 pips (one per level), 2 buy button with its price, 3 value.
Button* BuildUpgradeRow(Object* rows, GameManager& gm, int32_t k) {
  // Rows fill the left column first: k = 7 is the second row at the right, at 450, 250 - 104 =
  // 146. The row number wraps after six while the column does not, so a k of 12 would land on row
  // 6.
  const float x = (k < kRowsPerColumn ? -1.0f : 1.0f) * kColumnX;
  const float y = kFirstRowY - static_cast<float>(k % kRowsPerColumn) * kRowPitch;
  Object* row = Widget(rows, "Boost" + std::to_string(k), {x, y}, kRowSize);
  Fill(row, kRowColor);
  // The name table is indexed without a check, so it needs a key for each upgrade, in the order of
  // Upgrades().
  Translated(Widget(row, "Name", kNameAt, kNameSize), kUpgradeNameKeys[static_cast<size_t>(k)], 30, kTextColor,
             UiAlignment::MiddleLeft, true);
  Object* pips = Widget(row, "Pips", kPipsAt, kPipsSize);
  Fill(pips, kPipBar);
  // An upgrade has one price per level, so the length of its price list is the number of pips.
  const auto levels = static_cast<int>(Upgrades()[static_cast<size_t>(k)].builtInPrices.size());
  for (int i = 0; i < levels; ++i) {
    // Centres the pips on the bar for odd and even counts alike: five start at -2 * 33 = -66, four
    // at -1.5 * 33 = -49.5.
    const float px = (static_cast<float>(i) - static_cast<float>(levels - 1) / 2) * kPipPitch;
    Fill(Widget(pips, "Pip" + std::to_string(i), {px, 0}, {kPipSide, kPipSide}), Color::White());
  }
  // The click carries k, so a row's place and the upgrade it buys both follow the order of
  // Upgrades().
  Button* buy = PlainButton(row, "Button_Buy", kBuyAt, kBuySize, kButtonColor, Call(gm, &GameManager::PressUpgradeBoost, k));
  Fill(Widget(&buy->object(), "Gem", kBuyIconAt, kBuyIconSize), kGemColor, "gem");
  Label(Widget(&buy->object(), "Price", kBuyPriceAt, kBuyPriceSize), kBuyPriceFont, kButtonText, UiAlignment::MiddleCenter,
        true);
  Label(Widget(row, "Value", kValueAt, kValueSize), 32, kGold, UiAlignment::MiddleCenter, true);
  return buy;
}

// An entry: 0 its picture, 1 its lock mark, 2 its name.
void BuildEntry(Object* group, int i, float x, float y, const std::string& picture, int32_t itemId,
                std::function<void()> onClick) {
  Button* b = PlainButton(group, "Entry" + std::to_string(i), {x, y}, kEntrySize, kEntryColor, std::move(onClick));
  Object* o = &b->object();
  Fill(Widget(o, "Picture", kEntryPictureAt, kEntryPictureSize), Color::White(), picture);
  Fill(Widget(o, "Lock", kEntryLockAt, kEntryLockSize), kLockColor, "lock");
  Translated(Widget(o, "Name", kEntryNameAt, kEntryNameSize), Item(itemId).Name, kSmallFont, kButtonText,
             UiAlignment::MiddleLeft, true);
}

// Entry i of a group of `count`, row by row in two columns, centred in its group.
Vec2 EntryAt(int i, int count) {
  // Rounds up so that an odd last entry gets its own row: five entries give (5 + 1) / 2 = 3 rows.
  // Entry 4 then sits in the left column at (1 - 2) * 74 = -74, with its right neighbour left
  // empty.
  const int rows = (count + kEntryColumns - 1) / kEntryColumns;
  const float x = (i % kEntryColumns == 0 ? -1.0f : 1.0f) * kEntryColumnX;
  const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(i / kEntryColumns)) * kEntryPitchY;
  return {x, y};
}

}  // namespace

Button* BuildLibraryPanel(Object& canvas, GameManager& gm) {
  Object* panel = Cover(&canvas, "Panel_Library", kBackdrop);
  gm.Panel_Library = panel;
  // 0 title, 1 the upgrades tab, 2 the banked essence, 3 the upgrades page, 4 back, 5 the essence's caption.
  Translated(Widget(panel, "Title", kScreenTitleAt, kScreenTitleSize), TextKey::kLibrary, 60, kGold,
             UiAlignment::MiddleCenter, true);
  MakeButton(panel, "Button_Upgrades", kTabAt, kTabSize, TextKey::kLibraryUpgrades,
             Call(gm, &GameManager::PressLibraryBoosts));
  Label(Widget(panel, "Essence", kEssenceAt, kEssenceSize), 44, kGold, UiAlignment::MiddleLeft, true);
  Object* page = Widget(panel, "Panel_Library_BoostPanel", kBoostPageAt, kBoostPageSize);
  gm.Panel_Library_BoostPanel = page;
  Object* rows = Widget(page, "BoostPanel", {}, kBoostPageSize);
  gm.BoostPanel = rows;
  // Rows are the sole children of BoostPanel and are made in order, so child k is upgrade k.
  for (int32_t k = 0; k < static_cast<int32_t>(Upgrades().size()); ++k) BuildUpgradeRow(rows, gm, k);
  // Made before the essence's caption to keep child index 4; new widgets belong after the caption,
  // or the indices shift.
  Button* back = MakeButton(panel, "BackButton", kBackAt, kBackSize, TextKey::kBack,
                            Call(gm, &GameManager::PressBackFromLibrary));
  Translated(Widget(panel, "EssenceCaption", kEssenceCaptionAt, kEssenceCaptionSize), TextKey::kBankedEssence, 36,
             kTextColor, UiAlignment::MiddleRight, true);
  return back;
}

Button* BuildUnlockShop(Object& canvas, GameManager& gm) {
  Object* shop = Cover(&canvas, "Panel_AbilitiesAndBonus", kBackdrop);
  gm.Panel_AbilitiesAndBonus = shop;
  // 0 title, 1 and 2 the headings, 3 the tooltip's place, 4 abilities, 5 bonuses,
  // 6 the tooltip, 7 close, 8 the unlock button (its child 1 the price).
  Translated(Widget(shop, "Title", kScreenTitleAt, kScreenTitleSize), TextKey::kUnlockShop, 60, kGold,
             UiAlignment::MiddleCenter, true);
  Translated(Widget(shop, "AbilitiesHeading", kAbilitiesHeadingAt, kHeadingSize), TextKey::kUnlockAbilities, 40, kGold,
             UiAlignment::MiddleLeft, true);
  Translated(Widget(shop, "BonusesHeading", kBonusesHeadingAt, kHeadingSize), TextKey::kUnlockBonuses, 40, kGold,
             UiAlignment::MiddleLeft, true);
  // An empty object that holds index 3; removing it would move the entry groups and all that
  // follows down by one.
  Widget(shop, "TooltipArea", kTooltipAt, kTooltipSize);
  Object* abilities = Widget(shop, "Abilities", kAbilitiesAt, kAbilitiesSize);
  for (int i = 0; i < static_cast<int>(kAbilityIds.size()); ++i) {
    const int32_t id = kAbilityIds[static_cast<size_t>(i)];
    // An id below the first weapon would turn into a huge unsigned value here, fail the size test
    // below and give an empty picture name instead of reading out of range.
    const size_t picture = static_cast<size_t>(id - ItemCatalogue::kFirstWeapon);
    const Vec2 at = EntryAt(i, static_cast<int>(kAbilityIds.size()));
    BuildEntry(abilities, i, at.x, at.y,
               picture < gm.uiDisplay_weapons_sprites.size() ? gm.uiDisplay_weapons_sprites[picture] : std::string(),
               id, Call(gm, &GameManager::PressAbilityToBuy, i));
  }
  Object* bonuses = Widget(shop, "Bonuses", kBonusesAt, kBonusesSize);
  for (int i = 0; i < static_cast<int>(kBonusIds.size()); ++i) {
    const int32_t id = kBonusIds[static_cast<size_t>(i)];
    const Vec2 at = EntryAt(i, static_cast<int>(kBonusIds.size()));
    BuildEntry(bonuses, i, at.x, at.y,
               gm.GetItemImageAccordingToItem(id), id, Call(gm, &GameManager::PressBonusToBuy, i));
  }
  // The unlock-shop tooltip's place: the item tooltips fill it for the selected entry.
  BuildUnlockShopTooltip(*shop, kTooltipAt);
  // Index 7 holds as long as the tooltip built just before adds exactly one child to the shop.
  MakeButton(shop, "Button_Close", kBackAt, kBackSize, TextKey::kBack, Call(gm, &GameManager::CloseAbilitiesAndBonusPanel));
  Button* unlock = PlainButton(shop, "Button_Unlock", kUnlockAt, kUnlockSize, kButtonColor,
                               Call(gm, &GameManager::PressUnlockAbilityOrBonus));
  Object* u = &unlock->object();
  Translated(Widget(u, "Text", kUnlockLabelAt, kUnlockLabelSize), TextKey::kUnlockButton, 34, kButtonText,
             UiAlignment::MiddleCenter, true);
  Label(Widget(u, "Price", kUnlockPriceAt, kUnlockPriceSize), 34, kButtonText, UiAlignment::MiddleRight, true);
  Fill(Widget(u, "Gem", kUnlockIconAt, kUnlockIconSize), kGemColor, "gem");
  // Starts hidden, on its own account and not just through the shop, so opening the shop does not
  // reveal it.
  u->SetActive(false);

  // The main menu's group must already exist: without it the shop is still built, but no button
  // leads to it.
  if (Object* menu = gm.Buttons_MainMenu.get())
    MakeButton(menu, "Button_UnlockShop", kShopButtonAt, kShopButtonSize, TextKey::kUnlockShop,
               Call(gm, &GameManager::PressAbilitiesAndBonus));
  // PlainButton puts the Button on the entry object itself, so child 0 of the group carries it;
  // this relies on the ability list not being empty.
  return abilities->GetChild(0)->GetComponent<Button>();
}

}  // namespace horde
