// The rich texts of items, weapons and stats: the four number forms, the stat list,
// the weapon block with its effective and base values, the name, price, rank and
// class texts, the pictures, and the layout refresh of a filled panel. Texts are the
// English table's; each expected text is written out whole.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "descriptions/ItemTexts.h"
#include "descriptions/NumberTexts.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

const std::string P = "<color=#FFD500>", N = "<color=#C84040>", E = "</color>";

class ItemTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    gm->language = 0;
    gm->CheckLanguage();
    map = gm->mapManager.get();
    tags = ColorTagsOf(*gm);
  }
  // A container whose children 0 to count - 1 carry a text, all shown.
  Object* Container(int count) {
    Object* c = engine.CreateObject("Container", gm->canvas.get());
    for (int i = 0; i < count; ++i) engine.CreateObject("Line" + std::to_string(i), c)->AddComponent<Text>();
    return c;
  }
  static ItemRef WeaponAt(int id, int level) {
    ItemRef w = MakeItem(id);
    while (w->WeaponLevel < level) w->UpgradeThisItem();
    return w;
  }
  static CharacterStats Animal(int id) {
    return CharacterStats(id, [](int lo, int) { return lo; });
  }

  TempProfileFolder profile{"itemtext"};
  Engine engine;
  GameManager* gm = nullptr;
  MapManager* map = nullptr;
  ColorTags tags;
};

// Fault guarded: numbers written in the device's culture (a comma in some
// languages), rounded the wrong way at halves, or in exponent form at the wrong size.
TEST_F(ItemTextTest, NumberFormsAreInvariantAndRoundHalvesToEven) {
  const struct {
    NumberText form;
    float v;
    const char* text;
  } cases[] = {
      {&PlainNumberText, 2.5f, "2.5"},          {&PlainNumberText, 36, "36"},
      {&PlainNumberText, -2, "-2"},             {&PlainNumberText, 0.1f, "0.1"},
      {&PlainNumberText, 1234.5f, "1234.5"},    {&PlainNumberText, 9999999, "9999999"},
      {&PlainNumberText, 12345678, "1.234568E+07"}, {&PlainNumberText, 1e7f, "1E+07"},
      {&PlainNumberText, 0.0001f, "0.0001"},    {&PlainNumberText, 0.00001f, "1E-05"},
      {&PlainNumberText, -0.0f, "0"},           {&PlainNumberText, std::nanf(""), "NaN"},
      {&WholeNumberText, 12.4f, "12"},          {&WholeNumberText, 2.5f, "2"},
      {&WholeNumberText, 3.5f, "4"},            {&WholeNumberText, -2.5f, "-2"},
      {&OneDecimalText, 1.5f, "1.5"},           {&OneDecimalText, 2, "2"},
      {&OneDecimalText, 1.25f, "1.2"},          {&OneDecimalText, 0.25f, "0.2"},
      {&OneDecimalText, 1.3f, "1.3"},           {&OneDecimalText, 1.75f, "1.8"},
      {&TwoDecimalText, 0.85f, "0.85"},         {&TwoDecimalText, 0.2f, "0.2"},
      {&TwoDecimalText, 1, "1"},                {&TwoDecimalText, 0.750000179f, "0.75"},
  };
  for (const char* culture : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (!std::setlocale(LC_ALL, culture)) continue;  // not installed here
    for (const auto& c : cases) EXPECT_EQ(c.form(c.v), c.text) << c.v << " in " << culture;
  }
  std::setlocale(LC_ALL, "C");
}

// Fault guarded: stat lines for zero stats, the wrong colour for a sign, the wrong
// number form or unit, and the description line shown for items without one.
TEST_F(ItemTextTest, StatListWritesOneLinePerNonZeroStat) {
  Item owl(230), sheep(0), axe(310), blank(0);
  blank.ItemDesc.clear();
  Item crits(230);
  crits.HealthRegen = crits.BonusMagic = crits.Cooldown = 0;
  crits.CriticalChance = 1.25f;
  crits.CriticalDamage = 0.25f;
  crits.MoveSpeed = -2;
  const struct {
    const Item* item;
    std::vector<std::pair<int, std::string>> shown;  // child, text; every other child hidden
  } cases[] = {
      {&owl,
       {{2, "<b>Regeneration:</b> " + P + "8" + E}, {13, "<b>Magic Damage:</b> " + P + "5" + E},
        {15, "<b>Cooldown:</b> " + N + "-5" + E}}},
      {&crits,
       {{5, "<b>Speed:</b> " + N + "-2" + E}, {6, "<b>Critical Chance:</b> " + P + "1.2%" + E},
        {7, "<b>Critical Damage:</b> " + P + "0.2x" + E}}},
      {&sheep, {{20, "Sturdy and quick. Head-bumps zombies far away."}}},
      {&axe,
       {{14, "<b>All Damage:</b> " + P + "1" + E}, {19, "<b>Wildsmithing:</b> " + P + "1" + E},
        {20, "Hits trees harder. Sold in the tree shop."}}},
      {&blank, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item->Name);
    Object* list = Container(21);
    WriteStatList(*list, *c.item, tags);
    for (int child = 1; child <= 20; ++child) {
      Object* line = list->GetChild(child);
      const auto it = std::find_if(c.shown.begin(), c.shown.end(), [&](const auto& s) { return s.first == child; });
      EXPECT_EQ(line->activeSelf(), it != c.shown.end()) << "child " << child;
      if (it != c.shown.end()) {
        EXPECT_EQ(line->GetComponent<Text>()->text(), it->second) << "child " << child;
      }
    }
  }
}

// Fault guarded: the weapon block comparing against the wrong base, colouring an
// equal value, treating a shorter cooldown as worse, or showing lines it hides.
TEST_F(ItemTextTest, WeaponBlockSetsEffectiveAgainstBaseValues) {
  CharacterStats sheep = Animal(0);  // knockback 15, range -15 of its own
  CharacterStats wildsmith = Animal(0);
  wildsmith.Wildsmithing = 10;
  CharacterStats fast = Animal(0), slow = Animal(0), critter = Animal(0);
  fast.Cooldown = 100;
  slow.Cooldown = -20;
  critter.CriticalDamage = 0.25f;
  const std::string kb = "Knockback: <b>", rg = "Range: <b>";
  const struct {
    const char* what;
    int id, level;
    const CharacterStats* viewer;
    std::array<std::string, 5> lines;
    bool damage, knockback, range;
  } cases[] = {
      {"head bump I, sheep", 100, 1, &sheep,
       {"Damage: <b>14</b>", "Crit: <b>1.3x 5%</b>", "Cooldown: <b>1.2s</b>", kb + P + "30" + E + " (15)</b>",
        rg + N + "-15" + E + " (0)</b>"},
       true, true, false},
      {"head bump V, sheep", 100, 5, &sheep,
       {"Damage: <b>22</b>", "Crit: <b>2.1x 13%</b>", "Cooldown: <b>1s</b>", kb + P + "38" + E + " (23)</b>",
        rg + N + "-15" + E + " (0)</b>"},
       true, true, false},
      {"head bump X, sheep", 100, 10, &sheep,
       {"Damage: <b>32</b>", "Crit: <b>3.1x 23%</b>", "Cooldown: <b>0.75s</b>", kb + P + "48" + E + " (33)</b>",
        rg + N + "-15" + E + " (0)</b>"},
       true, true, false},
      {"head bump I, unlock shop", 100, 1, nullptr,
       {"Damage: <b>14</b>", "Crit: <b>1.3x 5%</b>", "Cooldown: <b>1.2s</b>", kb + "15</b>", rg + "0</b>"},
       true, true, false},
      {"carrot I, wildsmith: the multiplier does not apply", 111, 1, &wildsmith,
       {"Damage: <b>" + P + "32" + E + " (30)</b>", "Crit: <b>2.5x 2%</b>", "Cooldown: <b>5s</b>",
        kb + P + "15" + E + " (0)</b>", rg + N + "-5" + E + " (10)</b>"},
       true, true, true},
      {"head bump I, cooldown total 100", 100, 1, &fast,
       {"Damage: <b>14</b>", "Crit: <b>1.3x 5%</b>", "Cooldown: <b>" + P + "0.2s" + E + " (1.2s)</b>",
        kb + P + "30" + E + " (15)</b>", rg + N + "-15" + E + " (0)</b>"},
       true, true, false},
      {"head bump I, cooldown total -20", 100, 1, &slow,
       {"Damage: <b>14</b>", "Crit: <b>1.3x 5%</b>", "Cooldown: <b>" + N + "1.44s" + E + " (1.2s)</b>",
        kb + P + "30" + E + " (15)</b>", rg + N + "-15" + E + " (0)</b>"},
       true, true, false},
      {"effigy I, critical damage raised", 126, 1, &critter,
       {"Damage: <b>2</b>", "Crit: <b>" + P + "1.8x" + E + " (1.5x) 2.5%</b>", "Cooldown: <b>5s</b>",
        kb + P + "15" + E + " (0)</b>", rg + N + "-2" + E + " (13)</b>"},
       true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ItemRef w = WeaponAt(c.id, c.level);
    ASSERT_EQ(w->WeaponLevel, c.level);
    Object* block = Container(7);
    WriteWeaponBlock(*block, *w, c.viewer, gm->wildSmithingAttackPenalty, tags);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(block->GetChild(i + 1)->GetComponent<Text>()->text(), c.lines[static_cast<size_t>(i)]);
    EXPECT_EQ(block->GetChild(1)->activeSelf(), c.damage);
    EXPECT_TRUE(block->GetChild(2)->activeSelf() && block->GetChild(3)->activeSelf());
    EXPECT_EQ(block->GetChild(4)->activeSelf(), c.knockback);
    EXPECT_EQ(block->GetChild(5)->activeSelf(), c.range);
  }
  // A total that takes knockback below 0 hides its line; damage 7.5 reads 8 alone.
  CharacterStats weak = Animal(0);
  weak.Knockback = -20;
  Item bump(100);
  EXPECT_FALSE(WeaponBlock(bump, &weak, 5, tags).knockbackShown);
  bump.WeaponDamage = 7.5f;
  EXPECT_EQ(ComparedValue(7.5f, 7.5f, Better::Higher, &WholeNumberText, &PlainNumberText, "", tags), "8");
  EXPECT_EQ(ComparedValue(7.5f, 9, Better::Higher, &WholeNumberText, &PlainNumberText, "", tags), P + "9" + E + " (7.5)");
  EXPECT_EQ(ComparedValue(1, std::nanf(""), Better::Lower, &TwoDecimalText, &TwoDecimalText, "s", tags), "");
}

// Fault guarded: a price shown as affordable that is not (or the other way round), a
// price below 0 at team level 1, and names, ranks or classes in the wrong form.
TEST_F(ItemTextTest, NamePriceRankAndClassTexts) {
  Item bump(100), owl(230), sheep(0);
  EXPECT_EQ(NameLine(bump, NameStyle::Coloured, tags), P + "Head Bump (Melee)" + E);
  EXPECT_EQ(NameLine(bump, NameStyle::Plain, tags), "Head Bump (Melee)");
  EXPECT_EQ(NameLine(owl, NameStyle::Plain, tags), P + "Owl's Wisdom" + E);

  CharacterStats buyer = Animal(0);
  map->playerInputTypes = {"Keyboard"};
  const struct {
    int32_t level, players;
    const Item* card;
    float essence;
    std::string line;
  } prices[] = {
      {5, 1, &bump, 54, "54"},            // exactly the team essence: plain
      {5, 1, &bump, 53, N + "54" + E},    // one short
      {1, 4, &bump, 100, "22"},           // 49 less 55 %
      {1, 1, &sheep, 0, "0"},             // 0 - 1 stops at 0
      {10, 2, &owl, 10, N + "134" + E},  // (167 + 12) less 25 %
  };
  for (const auto& p : prices) {
    map->currentLevel = p.level;
    map->playerInputTypes.assign(static_cast<size_t>(p.players), "Keyboard");
    map->totalEssenceCollectedUponLevelUp = p.essence;
    EXPECT_EQ(CardPriceLine(*p.card, buyer, *map, tags), p.line) << p.card->Name << " at level " << p.level;
  }

  const struct {
    int32_t level;
    const char* rank;
  } ranks[] = {{0, ""}, {1, "I"}, {4, "IV"}, {5, "V"}, {9, "IX"}, {10, "X"}, {11, ""}};
  for (const auto& r : ranks) {
    Item w(100);
    w.WeaponLevel = r.level;
    EXPECT_EQ(gm->GetWeaponRankFormatted(w), r.rank) << r.level;
  }
  EXPECT_EQ(gm->GetWeaponClassFormatted(Item(126)), "Placeable");
  EXPECT_EQ(gm->GetWeaponClassFormatted(Item(100)), "Melee");
  EXPECT_EQ(ClassText(4), "");
  EXPECT_EQ(ClassText(-1), "");
  EXPECT_EQ(gm->GetItemWeaponAccordingToItem(100), "weapon100");
  EXPECT_EQ(gm->GetItemImageAccordingToItem(230), "item230");
}

// Fault guarded: a refreshed panel laid out a frame late, or a refresh that never
// ends while the game stands (the level-up pause).
TEST_F(ItemTextTest, LayoutRefreshPlacesThePanelAtOnceAndEndsAFrameLater) {
  Object* panel = engine.CreateObject("Tooltip", gm->canvas.get());
  panel->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
  panel->AddComponent<VerticalLayoutGroup>()->spacing = 10;
  RectTransform* lines[2];
  for (int i = 0; i < 2; ++i) {
    Object* line = engine.CreateObject("Line", panel);
    lines[i] = line->AddComponent<RectTransform>();
    lines[i]->sizeDelta = {400, 50};
  }
  panel->SetActive(false);
  Time::SetTimeScale(0);
  gm->RefreshItemsTooltips(panel);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_NEAR(lines[0]->canvasRect().y - lines[1]->canvasRect().y, 60, 1e-3f);  // placed within the call
  EXPECT_TRUE(gm->IsRunning("RefreshItemsTooltips"));
  engine.Advance(1.0 / 60.0);
  engine.Advance(1.0 / 60.0);
  EXPECT_FALSE(gm->IsRunning("RefreshItemsTooltips"));
}

}  // namespace
}  // namespace horde
