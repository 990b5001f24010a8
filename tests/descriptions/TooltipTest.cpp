// The six tooltips on the scene's own tooltip trees: which section each one shows and
// the exact rich text it writes, for the viewing player's own character; and every
// cursor or index past its table hiding the tooltip instead of reading beyond it.
// Texts are the English table's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "core/LocalizationManager.h"
#include "run/BlackfaderScript.h"
#include "scenes/Tooltips.h"
#include "tests/run/PanelsTest.h"

namespace horde {
namespace {

// Drives GameManager's tooltip refreshes on a loaded scene with two joined players, then reads
// texts, sprites and active flags back from the tooltip objects by child path. Zeroed character
// stats mean that a bonus in an expected text comes from the item or from a total the test sets
// itself. An offer is placed in the map's loot list first, then a player's cursor is set, then the
// refresh reads both. The unlock shop tests follow the same pattern with GameManager's selection
// fields in place of a cursor. Of a tooltip's three sections, 0 describes passive items, 1 weapons
// and 2 stats.
const std::string P = "<color=#FFD500>", N = "<color=#C84040>", E = "</color>";

class TooltipTest : public PanelsTest {
 protected:
  // The base SetUp must run first, because gm_ and map_ are used straight after it. The language
  // is fixed before any text is compared, since the expected strings are written out in English.
  void SetUp() override {
    PanelsTest::SetUp();
    gm_->language = 0;
    gm_->CheckLanguage();
    ui_ = Join({0, 1});  // a sheep and a wolf
    for (PlayerUISetup* ui : ui_) {
      // Stat totals of the test's own choosing: every base stat 0, no items.
      CharacterStats& s = *CharacterOf(ui)->GetCharacterStats();
      // The cast assigns only the StatFields part of the object. The weapon list survives, and
      // later tests rely on finding Head Bump in slot 0.
      static_cast<StatFields&>(s) = StatFields{};
      s.BonusItems.resize(1);  // the character item alone
    }
    map_->totalEssenceCollectedUponLevelUp = 1000;
  }
  // Returns a reference to the live stats, so a value written by a test counts at the next
  // refresh.
  CharacterStats& Stats(int player) { return *CharacterOf(ui_[static_cast<size_t>(player)])->GetCharacterStats(); }
  Object* Tooltip(int player) { return gm_->ItemTooltipOf(player); }
  Object* At(int player, std::initializer_list<int> path) { return Child(Tooltip(player), path); }
  // Replaces the whole offer. A card's number is its position in ids, which is what HoverCard
  // expects.
  void Offer(std::vector<int32_t> ids) {
    map_->lootedItemsToBePicked.clear();
    for (int32_t id : ids) map_->lootedItemsToBePicked.push_back(std::make_shared<Item>(id));
  }
  // The cursor has to be set before the refresh, which receives only the player number and looks
  // the card up itself.
  void HoverCard(int player, int32_t card) {
    gm_->SetItemSelected(player, card);
    gm_->RefreshItemsTooltips(player);
  }
  // The texts of the shown lines of a line list, with their child numbers.
  static std::vector<std::pair<int, std::string>> ShownLines(Object* list) {
    std::vector<std::pair<int, std::string>> out;
    // Child 0 is skipped, so the numbers returned match the line numbers used in the expected
    // lists. A null list gives an empty result, and the comparison then fails without a crash.
    for (int k = 1; list && k < list->childCount(); ++k)
      if (list->GetChild(k)->activeSelf()) out.emplace_back(k, TextOf(list->GetChild(k)));
    return out;
  }
  // The golden pin's stat list on the end panels.
  Object* BackfaderPinList() const {
    return Child(gm_->BackfaderTransition.get(), {BlackfaderScript::kGoldenPinChild, 2});
  }
  // Checks both directions: the wanted section is on and the other two are off. It reads the
  // sections' own flags, so it does not show that the tooltip itself is visible.
  static bool OnlySection(Object* tooltip, int section) {
    for (int s = 0; s < 3; ++s)
      if (tooltip->GetChild(s)->activeSelf() != (s == section)) return false;
    return true;
  }
  std::vector<PlayerUISetup*> ui_;
};

using Lines = std::vector<std::pair<int, std::string>>;

TEST_F(TooltipTest, PassiveCardShowsItsPictureNameStatsAndPrice) {
  Offer({200});  // furious charge: melee 2, knockback 3
  // The price is asked of the map, so this test holds whatever the price formula gives. Essence
  // equal to the price is the boundary that still counts as affordable.
  const float price = map_->GetItemPrice(*map_->lootedItemsToBePicked[0], 0);
  map_->totalEssenceCollectedUponLevelUp = price;
  HoverCard(0, 0);
  ASSERT_TRUE(Shown(Tooltip(0)));
  EXPECT_TRUE(OnlySection(Tooltip(0), 0));
  EXPECT_EQ(TextOf(At(0, {0, 0, 1})), P + "Furious Charge" + E);
  EXPECT_EQ(SpriteOf(At(0, {0, 0, 0})), gm_->GetItemImageAccordingToItem(200));
  EXPECT_FALSE(Shown(At(0, {0, 0, 0, 0})));
  EXPECT_EQ(ShownLines(At(0, {0, 1})),
            (Lines{{8, "<b>Knockback:</b> " + P + "3" + E}, {11, "<b>Melee Damage:</b> " + P + "2" + E}}));
  EXPECT_TRUE(Shown(At(0, {0, 2})));
  EXPECT_EQ(TextOf(At(0, {0, 3, 0})), std::to_string(static_cast<int>(price)));
  // One essence short: the price in the negative colour.
  map_->totalEssenceCollectedUponLevelUp = price - 1;
  // The cursor is still on card 0, so a plain refresh is enough to pick up the changed essence.
  gm_->RefreshItemsTooltips(0);
  EXPECT_EQ(TextOf(At(0, {0, 3, 0})), N + std::to_string(static_cast<int>(price)) + E);
}

TEST_F(TooltipTest, WeaponCardComparesWithTheViewersTotalsAndHintsTheUpgrade) {
  Offer({101});  // bite: melee, damage 12, cooldown 1, crit 4.5 % and 2.5x, knockback 2, no range
  Stats(0).BonusMelee = 10;  // 12 + 10 x 1.05 = 22.5, written 22
  struct Case {
    int32_t heldLevel;  // 0: the viewer does not hold the weapon
    bool hintShown;
    std::string hint;
  };
  // A held copy at level 3 hints at level 4, and one at level 10 has no next level. The base
  // damage stays 12 in all three cases, because the card describes the offered weapon and not the
  // held one.
  const Case cases[] = {{0, false, ""}, {3, true, "Upgrade to level 4"}, {10, true, "Top level reached"}};
  for (const Case& c : cases) {
    // Drops the copy added by the previous case and keeps the weapon in slot 0.
    Stats(0).WeaponItems.resize(1);
    if (c.heldLevel) {
      auto held = std::make_shared<Item>(101);
      held->WeaponLevel = c.heldLevel;
      Stats(0).WeaponItems.push_back(held);
    }
    HoverCard(0, 0);
    SCOPED_TRACE(c.heldLevel);
    EXPECT_TRUE(OnlySection(Tooltip(0), 1));
    EXPECT_EQ(TextOf(At(0, {1, 0, 1})), P + "Bite (Melee)" + E);
    EXPECT_EQ(TextOf(At(0, {1, 0, 0, 0})), "");  // no rank on a card
    EXPECT_TRUE(Shown(At(0, {1, 0, 2})) && Shown(At(0, {1, 0, 3})) && Shown(At(0, {1, 2})) && Shown(At(0, {1, 4})));
    EXPECT_FALSE(Shown(At(0, {1, 3})));
    EXPECT_EQ(SpriteOf(At(0, {1, 0, 4})), gm_->typeOfWeaponSprite[0]);
    // 22.5 becomes 22 because whole-number texts round halves to even. The other totals are 0, so
    // those lines show no bracketed base value.
    Lines expected{{1, "Damage: <b>" + P + "22" + E + " (12)</b>"},
                   {2, "Crit: <b>2.5x 4.5%</b>"},
                   {3, "Cooldown: <b>1s</b>"},
                   {4, "Knockback: <b>2</b>"}};
    if (c.hintShown) expected.emplace_back(6, c.hint);
    EXPECT_EQ(ShownLines(At(0, {1, 1})), expected);
    EXPECT_EQ(TextOf(At(0, {1, 1, 5})), "Range: <b>0</b>");  // written, hidden
  }
}

TEST_F(TooltipTest, TheSameCardReadsForEachPlayersOwnCharacter) {
  Offer({101});
  Stats(0).BonusMelee = 10;
  Stats(1).BonusMelee = -20;
  HoverCard(0, 0);
  // Both tooltips are filled before either is read, so a refresh that wrote into the other
  // player's tooltip would be caught.
  HoverCard(1, 0);
  EXPECT_EQ(TextOf(At(0, {1, 1, 1})), "Damage: <b>" + P + "22" + E + " (12)</b>");
  EXPECT_EQ(TextOf(At(1, {1, 1, 1})), "Damage: <b>" + N + "-9" + E + " (12)</b>");  // 12 - 21
}

TEST_F(TooltipTest, NoCursorACursorPastTheCardsOrABoughtCardHidesTheTooltip) {
  Offer({200, 201});
  HoverCard(0, 1);
  ASSERT_TRUE(Shown(Tooltip(0)));
  for (int32_t cursor : {-1, 2, 99}) {
    // Shows the tooltip again in each round, so that hiding it is the work of the bad cursor and
    // not left over from the round before.
    HoverCard(0, 1);
    HoverCard(0, cursor);
    EXPECT_FALSE(Shown(Tooltip(0))) << cursor;
  }
  HoverCard(0, 1);
  // The bought card keeps its place in the list, so the cursor is still in range and only the flag
  // can hide the tooltip.
  map_->lootedItemsToBePicked[1]->wasBough = true;
  gm_->RefreshItemsTooltips(0);
  EXPECT_FALSE(Shown(Tooltip(0)));
  // Player numbers outside 0 to 3 touch nothing.
  for (int32_t n : {-1, 4}) {
    gm_->RefreshItemsTooltips(n);
    gm_->RefreshWeaponTooltip(n, 0);
    gm_->RefreshItemInventoryTooltip(n, 0);
    gm_->RefreshStatTooltip(n, "health");
    gm_->DisableTooltipPlayer(n);
  }
  EXPECT_FALSE(Shown(Tooltip(1)));
}

TEST_F(TooltipTest, EquippedWeaponShowsItsRankAndDescriptionAndTheRemovableMarkAfterSlotZero) {
  auto second = std::make_shared<Item>(101);
  second->WeaponLevel = 3;
  Stats(0).WeaponItems.push_back(second);
  gm_->RefreshWeaponTooltip(0, 0);
  EXPECT_TRUE(OnlySection(Tooltip(0), 1));
  // An equipped weapon's name is plain, unlike the coloured name on a card.
  EXPECT_EQ(TextOf(At(0, {1, 0, 1})), "Head Bump (Melee)");
  EXPECT_EQ(TextOf(At(0, {1, 0, 0, 0})), "I");
  EXPECT_FALSE(Shown(At(0, {1, 3})));
  // These two parts are shown on an offered card and must be off here.
  for (int part : {2, 4}) EXPECT_FALSE(Shown(At(0, {1, part})));
  EXPECT_FALSE(Shown(At(0, {1, 0, 2})));
  EXPECT_EQ(TextOf(At(0, {1, 1, 6})), "Charges forward and knocks zombies back.");
  EXPECT_TRUE(Shown(At(0, {1, 1, 6})));
  gm_->RefreshWeaponTooltip(0, 1);
  EXPECT_EQ(TextOf(At(0, {1, 0, 1})), "Bite (Melee)");
  EXPECT_EQ(TextOf(At(0, {1, 0, 0, 0})), "III");
  EXPECT_TRUE(Shown(At(0, {1, 3})));
  // A slot past the loadout describes nothing.
  for (int32_t slot : {2, -1, 8}) {
    gm_->RefreshWeaponTooltip(0, 1);
    gm_->RefreshWeaponTooltip(0, slot);
    EXPECT_FALSE(Shown(Tooltip(0))) << slot;
  }
}

TEST_F(TooltipTest, InventoryEntriesDescribeTheItemDrawnInThemNotTheListPosition) {
  std::vector<ItemRef>& items = ui_[0]->myCharacterStats->BonusItems;
  items = {std::make_shared<Item>(0), std::make_shared<Item>(201), std::make_shared<Item>(201),
           std::make_shared<Item>(310)};
  // Entries are drawn from the item list, so they must be redrawn after the list is replaced. The
  // two copies of 201 share one entry, which makes 310 entry 1 although it sits at list position
  // 3.
  ui_[0]->RefreshMyItemsInventory();
  ASSERT_EQ(ui_[0]->InventoryShown().size(), 2u);  // the sheep's item has no entry
  gm_->SetItemInventorySelected(0, 1);
  gm_->RefreshItemInventoryTooltip(0, 1);
  EXPECT_TRUE(OnlySection(Tooltip(0), 0));
  EXPECT_EQ(TextOf(At(0, {0, 0, 1})), P + "Lumber Axe" + E);
  EXPECT_FALSE(Shown(At(0, {0, 2})) || Shown(At(0, {0, 3})));  // no price in the inventory
  const Lines lines = ShownLines(At(0, {0, 1}));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), (std::pair<int, std::string>{20, "Hits trees harder. Sold in the tree shop."}));
  for (int32_t entry : {2, -1, 55}) {
    gm_->SetItemInventorySelected(0, 1);
    gm_->RefreshItemInventoryTooltip(0, 1);
    gm_->SetItemInventorySelected(0, entry);
    gm_->RefreshItemInventoryTooltip(0, entry);
    EXPECT_FALSE(Shown(Tooltip(0))) << entry;
  }
}

TEST_F(TooltipTest, TheCharacterItemShowsOnlyItsDescriptionAndTheAnimalsPicture) {
  std::vector<ItemRef>& items = ui_[1]->myCharacterStats->BonusItems;
  items = {std::make_shared<Item>(1)};  // the wolf
  ui_[1]->RefreshMyItemsInventory();
  gm_->SetItemInventorySelected(1, 0);
  gm_->RefreshItemInventoryTooltip(1, 0);
  EXPECT_EQ(TextOf(At(1, {0, 0, 1})), P + "Wolf" + E);
  // The picture comes from the character sprites, not from the item pictures used for other
  // passive items.
  EXPECT_EQ(SpriteOf(At(1, {0, 0, 0})), gm_->GetCharDisplayUISprites(1));
  const Lines lines = ShownLines(At(1, {0, 1}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, 20);
  EXPECT_EQ(lines[0].second, Translate("wolfDesc"));
}

TEST_F(TooltipTest, StatExplanationShowsTheRowsNameAndItsDescription) {
  gm_->RefreshStatTooltip(1, "health");
  EXPECT_TRUE(OnlySection(Tooltip(1), 2));
  EXPECT_EQ(TextOf(At(1, {2, 0})), "Max Health");
  EXPECT_EQ(TextOf(At(1, {2, 1})), "Most health the animal can have.");
  // Player 0's tooltip stays hidden, so the explanation went only to the player who asked.
  EXPECT_FALSE(Shown(Tooltip(0)));
  gm_->RefreshStatTooltip(1, "");
  EXPECT_FALSE(Shown(Tooltip(1)));
}

TEST_F(TooltipTest, GoldenPinWritesTheStatListOfPassiveItemsOnly) {
  Object* pin = BackfaderPinList();
  ASSERT_NE(pin, nullptr);
  gm_->SetGoldenPinStats(pin, Item(312));  // the sheep's pin: speed 7, melee 5, knockback 7
  EXPECT_EQ(ShownLines(pin), (Lines{{5, "<b>Speed:</b> " + P + "7" + E},
                                    {8, "<b>Knockback:</b> " + P + "7" + E},
                                    {11, "<b>Melee Damage:</b> " + P + "5" + E}}));
  gm_->SetGoldenPinStats(pin, Item(101));  // a weapon leaves it as it was
  // Still three lines: the weapon neither cleared the pin's list nor added to it.
  EXPECT_EQ(ShownLines(pin).size(), 3u);
}

TEST_F(TooltipTest, DisableTooltipPlayerHidesOnlyThatPlayersTooltip) {
  Offer({200});
  HoverCard(0, 0);
  // Both tooltips are opened first, otherwise the hidden one would prove nothing.
  HoverCard(1, 0);
  gm_->DisableTooltipPlayer(1);
  EXPECT_TRUE(Shown(Tooltip(0)));
  EXPECT_FALSE(Shown(Tooltip(1)));
}

// The unlock shop's tooltip: child 6 of the scene's shop panel.
class UnlockShopTooltipTest : public TooltipTest {
 protected:
  // A failed ASSERT in this SetUp keeps the test body from running, so the tests can use tooltip_
  // without a null check.
  void SetUp() override {
    TooltipTest::SetUp();
    ASSERT_NE(gm_->Panel_AbilitiesAndBonus.get(), nullptr);
    gm_->PressAbilitiesAndBonus();
    tooltip_ = gm_->Panel_AbilitiesAndBonus->GetChild(6);
    ASSERT_NE(tooltip_, nullptr);
  }
  // Sets the selection fields directly, which lets a test choose a row that no button offers. The
  // tooltip is switched on first, so finding it hidden afterwards is the refresh's doing.
  void Select(bool ability, int32_t row) {
    gm_->selectedItemNumber = row;
    gm_->hasSelectedAbilityToBuy = ability;
    gm_->hasSelectedBonusToBuy = !ability;
    tooltip_->SetActive(true);
    gm_->RefreshItemsTooltips();
  }
  Object* tooltip_ = nullptr;
};

TEST_F(UnlockShopTooltipTest, AbilitiesShowBaseValuesWithTheCooldownFloor) {
  gm_->PressAbilityToBuy(0);  // the cactus: placeable, damage 1, cooldown 3, crit 2.5 % and 1.5x
  ASSERT_TRUE(Shown(tooltip_));
  EXPECT_TRUE(OnlySection(tooltip_, 1));
  EXPECT_EQ(TextOf(Child(tooltip_, {1, 0, 1})), P + "Cactus (Placeable)" + E);
  EXPECT_EQ(ShownLines(Child(tooltip_, {1, 1})), (Lines{{1, "Damage: <b>1</b>"},
                                                         {2, "Crit: <b>1.5x 2.5%</b>"},
                                                         {3, "Cooldown: <b>3s</b>"}}));
  // The same tooltip object is reused, so choosing a bonus has to switch the weapon section off
  // again.
  gm_->PressBonusToBuy(9);  // the protective boots
  EXPECT_TRUE(OnlySection(tooltip_, 0));
  EXPECT_EQ(TextOf(Child(tooltip_, {0, 0, 1})), P + Translate("protectiveBoots") + E);
  EXPECT_FALSE(Shown(Child(tooltip_, {0, 0, 0, 0})));
}

TEST_F(UnlockShopTooltipTest, ARowOutsideTheTableHidesTheTooltip) {
  // Bonus row 9 is filled in the test above, so 10 is the first bonus row past the end. Abilities
  // already stop before row 5.
  const std::pair<bool, int32_t> rows[] = {{true, 5}, {true, 10}, {false, 10}, {false, -1}, {true, -1}};
  for (const auto& [ability, row] : rows) {
    Select(ability, row);
    EXPECT_FALSE(Shown(tooltip_)) << ability << " " << row;
  }
}

}  // namespace
}  // namespace horde
