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
#include "platform/ui/UiImage.h"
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
