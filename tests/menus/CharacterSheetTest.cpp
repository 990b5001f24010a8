// The lobby character sheet: the stat rows against their neutral values, the
// starting weapon's block, the unicorn's secret, and the weapon part shown while X
// is held on the limited sheet.
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/CharacterTable.h"
#include "core/Item.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "descriptions/NumberTexts.h"
#include "menus/StatTooltipCharSel.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"
#include "tests/menus/LobbyTest.h"

namespace horde {
namespace {

constexpr int32_t kSheep = 0, kWolf = 1, kElephant = 4, kUnicorn = 23;

class CharacterSheetTest : public LobbyTest {
 protected:
  void Open(int players) {
    std::vector<InputDevice*> on{devices.AddKeyboard()};
    devices.AddMouse();
    for (int i = 1; i < players; ++i) on.push_back(devices.AddGamepad());
    Load();
    for (bool& unlocked : gm->hasUnlocked) unlocked = true;
    JoinAndOpenGrids(on);
  }
  void Pick(int32_t charId) { Player(0)->PressThisButton(GameManager::PositionOfCharId(charId)); }
  Object* Sheet() const {
    return Player(0)->UsesLimitedSheet() ? Player(0)->PlayerLimitedInfoStats.get() : Player(0)->PlayerFullInfoStats.get();
  }
  Object* Row(int i) const { return Sheet()->GetChild(PlayerUISetup::kSheetStatsChild)->GetChild(i); }
  std::string RowText(int i) const { return Row(i)->GetChild(0)->GetComponent<Text>()->text(); }
  Object* WeaponPart() const {
    Object* panel = Sheet()->GetChild(PlayerUISetup::kSheetWeaponChild);
    return Player(0)->UsesLimitedSheet() ? panel->GetChild(PlayerUISetup::kWeaponPartChild) : panel;
  }
  Object* WeaponRow(int i) const { return WeaponPart()->GetChild(0)->GetChild(0)->GetChild(i); }
  std::string WeaponText(int i) const { return WeaponRow(i)->GetComponent<Text>()->text(); }
  std::string Positive(const std::string& v) const { return Player(0)->PositiveColor + v + Player(0)->EndColor; }
  std::string Negative(const std::string& v) const { return Player(0)->NegativeColor + v + Player(0)->EndColor; }
};

// The full sheet shows every row, neutral ones plain; health counts against 20.
TEST_F(CharacterSheetTest, FullSheetRows) {
  Open(1);
  Pick(kSheep);
  ASSERT_TRUE(Player(0)->Panel_CharacterChoosenFullDescription->activeSelf());
  EXPECT_EQ(Sheet()->GetChild(0)->GetComponent<Text>()->text(), Translate("sheep"));
  EXPECT_EQ(RowText(0), "20");                 // total health 20: neutral
  EXPECT_EQ(RowText(1), "0");                  // no regeneration
  EXPECT_EQ(RowText(4), Positive("10"));       // speed
  EXPECT_EQ(RowText(6), Negative("-20"));      // ranged damage
  EXPECT_EQ(RowText(12), Negative("-15"));     // range
  EXPECT_FALSE(Row(PlayerUISetup::kBonusXPRow)->activeSelf());
  for (int i = 0; i < PlayerUISetup::kStatRows; ++i)
    if (i != PlayerUISetup::kBonusXPRow) {
      EXPECT_TRUE(Row(i)->activeSelf()) << i;
    }
  Pick(kWolf);
  EXPECT_EQ(RowText(9), Positive("4"));        // critical chance: one decimal, no unit
  EXPECT_EQ(RowText(10), Positive("1.2x"));    // critical damage
  Pick(kElephant);
  EXPECT_EQ(RowText(0), Positive("35"));
}

// The limited sheet (three or four players) hides every neutral row.
TEST_F(CharacterSheetTest, LimitedSheetHidesNeutralRows) {
  Open(3);
  Pick(kSheep);
  ASSERT_TRUE(Player(0)->Panel_CharacterChoosenLimitedDescription->activeSelf());
  EXPECT_FALSE(Player(0)->Panel_CharacterChoosenFullDescription->activeSelf());
  std::vector<int> shown;
  for (int i = 0; i < PlayerUISetup::kStatRows; ++i)
    if (Row(i)->activeSelf()) shown.push_back(i);
  EXPECT_EQ(shown, (std::vector<int>{3, 4, 6, 11, 12}));  // defense, speed, ranged, knockback, range
  EXPECT_EQ(RowText(6), Negative("-20"));
}

// The weapon block: the class bonus raises the damage over the weapon's own, shown
// with the base in brackets; the knockback and range lines only for weapons that
// have them, whatever the animal adds.
TEST_F(CharacterSheetTest, WeaponBlock) {
  Open(1);
  Pick(kElephant);
  const CharacterStats stats(kElephant, [](int lo, int) { return lo; });
  const Item& w = *stats.WeaponItems.front();
  EXPECT_EQ(WeaponText(0), "<b>" + Translate(w.Name) + "</b> (" + Player(0)->GetWeaponClassFormatted(w) + ")");
  const float effective = w.WeaponDamage + stats.BonusMelee * w.WeaponDamageMultiplier();
  ASSERT_EQ(w.ClassWeapon(), Item::WeaponClass::MELEE);
  ASSERT_GT(effective, w.WeaponDamage);
  EXPECT_EQ(WeaponText(1), Translate(TextKey::kDamage) + ": <b>" + Positive(WholeNumberText(effective)) + " (" +
                               PlainNumberText(w.WeaponDamage) + ")</b>");
  EXPECT_EQ(WeaponRow(4)->activeSelf(), w.Knockback > 0);
  EXPECT_EQ(WeaponRow(5)->activeSelf(), w.Range > 0);
  // An animal that knocks back, with a weapon that does not, shows no knockback line.
  for (int32_t id = CharacterTable::kFirstAnimal; id < kUnicorn; ++id) {
    const CharacterStats s(id, [](int lo, int) { return lo; });
    if (s.Knockback <= 0 || s.WeaponItems.front()->Knockback > 0) continue;
    Pick(id);
    EXPECT_FALSE(WeaponRow(4)->activeSelf()) << id;
  }
}

// The unicorn's weapon stays a secret on both sheets.
TEST_F(CharacterSheetTest, TheUnicornsWeaponIsASecret) {
  Open(1);
  Pick(kUnicorn);
  EXPECT_EQ(WeaponText(0), "???");
  EXPECT_EQ(WeaponText(1), Translate(TextKey::kDamage) + ": ???");
  EXPECT_EQ(WeaponText(5), Translate(TextKey::kRange) + ": ???");
  EXPECT_FALSE(WeaponRow(6)->activeSelf());
  EXPECT_EQ(WeaponPart()->GetChild(2)->GetComponent<Image>()->sprite, gm->unknow_misterySprite);
}

// With three or four players a held X shows the weapon part of that player's sheet
// until released; another player's X leaves it alone, and so does any X with two.
TEST_F(CharacterSheetTest, HoldingXShowsTheWeapon) {
  Open(3);
  Pick(kWolf);
  Object* panel = Player(0)->PlayerLimitedInfoStats->GetChild(PlayerUISetup::kSheetWeaponChild);
  Object* part = panel->GetChild(PlayerUISetup::kWeaponPartChild);
  Object* hint = panel->GetChild(PlayerUISetup::kHintPartChild);
  EXPECT_FALSE(part->activeSelf());
  EXPECT_TRUE(hint->activeSelf());
  Player(0)->Press_HoldActionX(1);
  EXPECT_FALSE(part->activeSelf());
  Player(0)->Press_HoldActionX(0);
  EXPECT_TRUE(part->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  Player(0)->Press_StopHoldActionX(0);
  EXPECT_FALSE(part->activeSelf());
  EXPECT_TRUE(hint->activeSelf());
  // The keyboard player sees the keyboard's hint.
  EXPECT_TRUE(hint->GetChild(0)->activeSelf());
  EXPECT_FALSE(hint->GetChild(1)->activeSelf());
}

// The hold hint shows the player's own key: the keyboard's, the gamepad's, and none
// to a touch player, who has no X to hold.
TEST_F(CharacterSheetTest, TheHoldHintIsThePlayersOwnKey) {
  std::vector<InputDevice*> on{devices.AddKeyboard(), devices.AddGamepad(), devices.AddTouchscreen()};
  devices.AddMouse();
  Load();
  JoinAndOpenGrids(on);
  ASSERT_EQ(map->playerInputTypes, (std::vector<std::string>{"Keyboard", "Gamepad", "Other"}));
  const bool shown[3][2] = {{true, false}, {false, true}, {false, false}};  // keyboard, gamepad hint
  for (size_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(map->playerInputTypes[n]);
    Player(n)->PressThisButton(GameManager::PositionOfCharId(kWolf));
    Object* hints = Player(n)->PlayerLimitedInfoStats->GetChild(PlayerUISetup::kSheetWeaponChild)->GetChild(
        PlayerUISetup::kHintPartChild);
    EXPECT_EQ(hints->GetChild(0)->activeSelf(), shown[n][0]);
    EXPECT_EQ(hints->GetChild(1)->activeSelf(), shown[n][1]);
  }
}

struct RowStep {
  const char* control;
  int row;  // the shown row that holds the focus after it; -1: the grid's tile 12
};

struct RowWalk {
  const char* name;
  int players;
  size_t who;  // 0: the keyboard player, else a gamepad's
  std::vector<RowStep> steps;
};

class StatRowFocusTest : public CharacterSheetTest, public ::testing::WithParamInterface<RowWalk> {};

// Fault guarded: stat rows that only the pointer reached, so a keyboard or gamepad
// player never saw a stat's explanation. Down from the grid's lower row enters the
// sheet at its first shown row, moves go row to row (both columns of the limited
// sheet), up from the top comes back to the grid where the player left it, and the
// tooltip follows the focus of that player alone.
TEST_P(StatRowFocusTest, KeysAndGamepadsReachTheStatRows) {
  const RowWalk& c = GetParam();
  Open(c.players);
  PlayerUISetup* ui = Player(c.who);
  PlayerUISetup* other = Player(c.who == 0 ? 1 : 0);
  InputDevice* device = InputOf(c.who)->devices().front();
  const bool keyboard = device->kind() == DeviceKind::Keyboard;
  auto press = [&](const std::string& control) {
    const std::string name = control == "enter" ? (keyboard ? "enter" : "buttonSouth")
                             : keyboard         ? control + "Arrow"
                                                : "dpad/" + control;
    devices.PressButton(device, name.c_str());
    Run(kFrame);
    devices.ReleaseButton(device, name.c_str());
    Run(3 * kFrame);
  };
  UiFocus* focus = ui->GetComponent<UiFocus>();
  Object* tooltip = ui->CharSelectionStatTooltip.get();
  Object* tile12 = ui->Panel_PlayerChooseCharactersContent->GetChild(12);
  press("down");
  press("down");
  EXPECT_EQ(focus->selectedObject(), tile12) << "no sheet to enter before a pick";

  press("up");
  press("enter");
  ASSERT_EQ(ui->characterPick, GameManager::CharIdAtPosition(0));
  Object* sheet = c.players >= 3 ? ui->PlayerLimitedInfoStats.get() : ui->PlayerFullInfoStats.get();
  std::vector<Object*> shown;
  for (Object* row : sheet->GetChild(PlayerUISetup::kSheetStatsChild)->children())
    if (row->activeSelf()) shown.push_back(row);
  ASSERT_GE(shown.size(), 4u);
  for (const RowStep& step : c.steps) {
    SCOPED_TRACE(step.control);
    press(step.control);
    if (step.row < 0) {
      EXPECT_EQ(focus->selectedObject(), tile12);
      EXPECT_FALSE(tooltip->activeSelf()) << "leaving the rows hides the tooltip";
      continue;
    }
    Object* row = shown.at(static_cast<size_t>(step.row));
    ASSERT_EQ(focus->selectedObject(), row);
    ASSERT_TRUE(tooltip->activeSelf());
    const std::string key = row->GetComponent<StatTooltipCharSel>()->myStatString;
    EXPECT_EQ(tooltip->GetChild(0)->GetChild(0)->GetComponent<Text>()->text(), Translate(key));
    EXPECT_EQ(tooltip->GetChild(0)->GetChild(1)->GetComponent<Text>()->text(), Translate(key + "Desc"));
    EXPECT_FALSE(other->CharSelectionStatTooltip->activeSelf()) << "another player's tooltip stays hidden";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, StatRowFocusTest,
    ::testing::Values(RowWalk{"FullSheetGamepad", 2, 1,
                              {{"down", -1}, {"down", 0}, {"down", 1}, {"down", 2}, {"up", 1}, {"right", 1}, {"up", 0},
                               {"up", -1}}},
                      RowWalk{"LimitedSheetKeyboard", 3, 0,
                              {{"down", -1}, {"down", 0}, {"right", 1}, {"down", 3}, {"left", 2}, {"up", 0}, {"up", -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

class NextIntoSheetTest : public CharacterSheetTest, public ::testing::WithParamInterface<int> {};

// Fault guarded: after the last pick the focus sits on Next, and Down from there (or
// from back) stayed put, the sheet below reached only through the grid.
TEST_P(NextIntoSheetTest, DownFromNextEntersTheSheetAtItsFirstShownRow) {
  const int players = GetParam();
  Open(players);
  for (int n = 1; n < players; ++n) Player(static_cast<size_t>(n))->PressThisButton(GameManager::PositionOfCharId(kWolf));
  InputDevice* keyboard = InputOf(0)->devices().front();
  auto press = [&](const char* key) {
    devices.PressKey(keyboard, key);
    Run(kFrame);
    devices.ReleaseKey(keyboard, key);
    Run(3 * kFrame);
  };
  UiFocus* focus = Player(0)->GetComponent<UiFocus>();
  press("enter");
  ASSERT_EQ(Player(0)->characterPick, GameManager::CharIdAtPosition(0));
  ASSERT_EQ(focus->selectedObject(), Player(0)->CharacterChoosen_ButtonNext.get());
  Object* first = nullptr;
  for (Object* row : Sheet()->GetChild(PlayerUISetup::kSheetStatsChild)->children())
    if (row->activeSelf()) {
      first = row;
      break;
    }
  ASSERT_NE(first, nullptr);
  press("downArrow");
  EXPECT_EQ(focus->selectedObject(), first);
  // Back, on the grid's other side, leads in alike; sideways both still lead to the grid.
  Object* grid = Player(0)->Panel_PlayerChooseCharactersContent.get();
  struct Move {
    Handle<Object> from;
    const char* key;
    Object* to;
  };
  const Move moves[] = {{Player(0)->CharacterChoosen_ButtonBack, "downArrow", first},
                        {Player(0)->CharacterChoosen_ButtonNext, "leftArrow", grid->GetChild(11)},
                        {Player(0)->CharacterChoosen_ButtonBack, "rightArrow", grid->GetChild(12)},
                        {Player(0)->CharacterChoosen_ButtonBack, "upArrow", grid->GetChild(0)}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.from->name + " " + m.key);
    focus->SetSelected(m.from->GetComponent<Selectable>());
    press(m.key);
    EXPECT_EQ(focus->selectedObject(), m.to);
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, NextIntoSheetTest, ::testing::Values(1, 3),
                         [](const auto& info) { return info.param == 1 ? std::string("FullSheet") : std::string("LimitedSheet"); });

// The X key itself: held past the hold time on the keyboard player's device.
TEST_F(CharacterSheetTest, TheXKeyHeldAndReleased) {
  Open(3);
  Pick(kWolf);
  Object* part = Player(0)->PlayerLimitedInfoStats->GetChild(PlayerUISetup::kSheetWeaponChild)->GetChild(0);
  InputDevice* keyboard = InputOf(0)->devices().front();
  devices.PressKey(keyboard, "3");
  Run(0.1);
  EXPECT_FALSE(part->activeSelf());
  Run(0.3);
  EXPECT_TRUE(part->activeSelf());
  devices.ReleaseKey(keyboard, "3");
  Run(0.1);
  EXPECT_FALSE(part->activeSelf());
}

}  // namespace
}  // namespace horde
