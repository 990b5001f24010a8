// Each player's in-run panel and the team resources panel: health and name, the
// panel position by player number, the slot row in play and in the level-up, the
// cooldown overlays, the place hints, and the team counts with player 1's boost
// buttons; with the edges of missing players, numbers outside 0 to 3 and loadouts
// longer than the slot row.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "platform/Log.h"
#include "run/WeaponCooldownUI.h"
#include "tests/run/PanelsTest.h"
#include "weapons/WeaponMelee.h"

namespace horde {
namespace {

using P = PlayerUISetup;
constexpr int32_t kSheep = 0, kWolf = 1, kBear = 7, kCat = 12;
constexpr int kSlots = 8;

class PlayerPanelsTest : public PanelsTest {
 protected:
  Object* Slot(PlayerUISetup* ui, int k) { return Child(ui->MyPanelPosition(), {P::kSlotRowChild, k}); }
  WeaponCooldownUI* Overlay(PlayerUISetup* ui, int k) {
    return Child(Slot(ui, k), {P::kSlotCooldownChild})->GetComponent<WeaponCooldownUI>();
  }
  float Fill(PlayerUISetup* ui, int k) { return Child(Slot(ui, k), {P::kSlotCooldownChild})->GetComponent<Image>()->fillAmount; }
  // A second weapon in the stat block, with no weapon object: nothing but the test
  // drives its overlay. Added once the loadout has started (and redrawn the row).
  ItemRef AddQuietWeapon(PlayerUISetup* ui, int id) {
    Run(1.2);
    ItemRef w = MakeItem(id);
    ui->myCharacterStats->WeaponItems.push_back(w);
    ui->RefreshWeaponsUI();
    return w;
  }
};

// Fault guarded: a health text that shows 0 for a living character, a negative
// number for a dead one, or rounds halves away from even; and a name not in the
// player's colour.
TEST_F(PlayerPanelsTest, HealthNeverShowsZeroWhileAliveNorBelowZero) {
  std::vector<P*> ui = Join({kSheep, kWolf});
  const struct {
    float health;
    const char* shown;
  } cases[] = {{0.4f, "1"}, {0, "0"}, {2.5f, "2"}, {3.5f, "4"}, {-3, "0"}, {0.999f, "1"}, {20, "20"}};
  for (const auto& c : cases) {
    ui[1]->myCharacterStats->Health = c.health;
    ui[1]->UpdateHealthStatus();
    EXPECT_EQ(TextOf(Child(ui[1]->MyPanelPosition(), {P::kHealthChild, 0})), c.shown) << c.health;
  }
  Text* name = Child(ui[1]->MyPanelPosition(), {P::kNameChild})->GetComponent<Text>();
  EXPECT_EQ(name->text(), "Wolf");
  EXPECT_EQ(name->color, gm_->playerColors[1]);
}

// Fault guarded: a panel position other than the player's own left showing, and a
// player number outside 0 to 3 indexing past the four positions.
TEST_F(PlayerPanelsTest, EachPlayerShowsOnlyItsOwnPosition) {
  std::vector<P*> ui = Join({kSheep, kWolf, kBear, kCat});
  for (int p = 0; p < 4; ++p) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui[p]->PanelPosition(i)->activeSelf(), i == p) << p << " " << i;
    EXPECT_TRUE(ui[p]->Show_SettingsOnGame->activeSelf());
    for (int part : {P::kLevelUpPartChild, P::kCompactLevelUpPartChild})
      EXPECT_FALSE(Shown(Child(ui[p]->PanelPosition(0), {part}))) << "level-up parts stay hidden in play";
  }
  log::Capture log;
  for (int32_t outside : {-1, 4, 9}) {
    ui[0]->myPlayerNumber = outside;
    ui[0]->EnablePlayerGameplayUI();
    ui[0]->UpdateHealthStatus();
    ui[0]->RefreshWeaponsUI();
    ui[0]->SetWeaponCooldow(*ui[0]->myCharacterStats->WeaponItems[0], 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(ui[0]->PanelPosition(i)->activeSelf()) << outside;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no panel position"));
}

// Fault guarded: empty places shown during play, missing during the level-up, or a
// loadout longer than the slot row read past the row.
TEST_F(PlayerPanelsTest, SlotRowShowsWeaponsAndTheLevelUpsEmptyPlaces) {
  std::vector<P*> ui = Join({kSheep});
  gm_->maxStartingWeapons = 3;
  gm_->extraWeapons = 1;
  const std::vector<ItemRef> two{MakeItem(101), MakeItem(105)};
  two[1]->WeaponLevel = 4;
  const struct {
    int32_t menu;
    int shown;
  } cases[] = {{menu_state::kGameplay, 2}, {menu_state::kLevelUp, 4}};
  for (const auto& c : cases) {
    gm_->currentMenuDisplaying = c.menu;
    ui[0]->RefreshWeaponsUI(two);
    int shown = 0;
    for (int k = 0; k < kSlots; ++k) shown += Slot(ui[0], k)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.shown) << c.menu;
    EXPECT_EQ(SpriteOf(Slot(ui[0], 0)), gm_->cardsRarity[P::kPlainFrame]);
    EXPECT_EQ(SpriteOf(Child(Slot(ui[0], 1), {P::kSlotPictureChild})), "weapon105");
    EXPECT_EQ(TextOf(Child(Slot(ui[0], 1), {P::kSlotRankChild})), "IV");
  }
  EXPECT_EQ(SpriteOf(Slot(ui[0], 3)), gm_->cardsRarity[P::kEmptySlotFrame]);
  EXPECT_FALSE(Child(Slot(ui[0], 3), {P::kSlotPictureChild})->activeSelf());

  std::vector<ItemRef> many;
  for (int i = 0; i < kSlots + 3; ++i) many.push_back(MakeItem(100 + i));
  log::Capture log;
  ui[0]->RefreshWeaponsUI(many);
  for (int k = 0; k < kSlots; ++k) EXPECT_TRUE(Slot(ui[0], k)->activeSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "weapons for 8 slots"));
  ui[0]->myCharacterStats->WeaponItems = many;
  ui[0]->SetWeaponCooldow(*many.back(), 1);  // beyond the row: no overlay, no crash
}

// Fault guarded: an overlay that does not empty in step with the weapon's game-time
// cooldown, runs on during a pause, or restarts when the weapon reports again.
TEST_F(PlayerPanelsTest, CooldownOverlayEmptiesOverTheCooldown) {
  std::vector<P*> ui = Join({kSheep});
  ItemRef w = AddQuietWeapon(ui[0], 110);
  ui[0]->SetWeaponCooldow(*w, 2);
  EXPECT_TRUE(Overlay(ui[0], 1)->isOnCooldown);
  const struct {
    double advance;
    float timeScale;
    float fill;
  } steps[] = {{0.5, 1, 0.75f}, {0.5, 1, 0.5f}, {1.0, 0, 0.5f}, {0.5, 1, 0.25f}, {0.6, 1, 0}};
  for (const auto& s : steps) {
    engine_.SetTimeScale(s.timeScale);
    if (s.fill == 0.25f) ui[0]->SetWeaponCooldow(*w, 10);  // ignored while it runs
    Run(s.advance);
    EXPECT_NEAR(Fill(ui[0], 1), s.fill, 0.02f) << "after " << s.advance << " s at scale " << s.timeScale;
  }
  EXPECT_FALSE(Overlay(ui[0], 1)->isOnCooldown);
  ui[0]->SetWeaponCooldow(*MakeItem(110), 2);  // the same id, another item: not in the loadout
  EXPECT_FALSE(Overlay(ui[0], 1)->isOnCooldown);
  ui[0]->SetWeaponCooldow(*w, 0);
  Run(kFrame);
  EXPECT_EQ(Fill(ui[0], 1), 0.0f);
  EXPECT_FALSE(Overlay(ui[0], 1)->isOnCooldown);
}

// Fault guarded: a slot hidden during its cooldown (emptied in a level-up) ended the
// overlay's routine with its flag still set, so the slot never showed a cooldown again.
TEST_F(PlayerPanelsTest, SlotHiddenMidCooldownShowsTheNextCooldown) {
  std::vector<P*> ui = Join({kSheep});
  ItemRef w = AddQuietWeapon(ui[0], 110);
  for (bool wholePanel : {false, true}) {
    ui[0]->SetWeaponCooldow(*w, 3);
    Run(0.5);
    Object* hidden = wholePanel ? ui[0]->MyPanelPosition() : Slot(ui[0], 1);
    hidden->SetActive(false);
    EXPECT_FALSE(Overlay(ui[0], 1)->isOnCooldown) << wholePanel;
    EXPECT_EQ(Fill(ui[0], 1), 0.0f);
    hidden->SetActive(true);
    ui[0]->SetWeaponCooldow(*w, 1);
    EXPECT_TRUE(Overlay(ui[0], 1)->isOnCooldown) << wholePanel;
    Run(0.5);
    EXPECT_NEAR(Fill(ui[0], 1), 0.5f, 0.02f) << wholePanel;
    Run(0.6);
  }
}

// Fault guarded: place hints shown although the abilities deploy themselves, or the
// keyboard picture shown to a gamepad player and the other way round.
TEST_F(PlayerPanelsTest, PlaceHintsFollowTheInputTypeAndTheAutoDeployOption) {
  const struct {
    const char* input;
    int32_t autoDeploy;
    int shownChild;  // -1: neither
    const char* sprite;
  } cases[] = {{"Keyboard", 0, P::kSlotKeyboardHintChild, "1"},
               {"Gamepad", 0, P::kSlotGamepadHintChild, "A"},
               {"Other", 0, -1, ""},  // a touch player has no button to press
               {"Keyboard", 1, -1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " auto " + std::to_string(c.autoDeploy));
    gm_->ResetPlayers();
    gm_->autoDeployAllAbilities = c.autoDeploy;
    std::vector<P*> ui = Join({kSheep}, c.input);
    Run(0.1);
    ItemRef placeable = MakeItem(118);  // caltrops: placed where the character stands
    CharacterObject* character = CharacterOf(ui[0]);
    character->myCharStats->WeaponItems.push_back(placeable);
    character->AddWeapon(placeable);
    Run(1.2);  // the weapons start and the slots are redrawn
    ui[0]->RefreshWeaponsUI();
    Object* slot = Slot(ui[0], 1);
    for (int hint : {P::kSlotGamepadHintChild, P::kSlotKeyboardHintChild})
      EXPECT_EQ(Child(slot, {hint})->activeSelf(), hint == c.shownChild) << hint;
    if (c.shownChild >= 0) {
      EXPECT_EQ(SpriteOf(Child(slot, {c.shownChild})), c.sprite);
    }
    for (int hint : {P::kSlotGamepadHintChild, P::kSlotKeyboardHintChild})
      EXPECT_FALSE(Child(Slot(ui[0], 0), {hint})->activeSelf()) << "the starting weapon is not placed";
  }
}

// Fault guarded: a touch player shown a keyboard key or a gamepad button it cannot
// press, on the boost buttons, the level-up's ready and page keys and a tree's back
// button; and a keyboard or gamepad player shown the other device's.
TEST_F(PlayerPanelsTest, KeyHintsBelongToThePlayersOwnDevice) {
  const struct {
    const char* input;
    bool keyboard, gamepad;  // whose pictures show; neither: none shown
  } cases[] = {{"Keyboard", true, false}, {"Gamepad", false, true}, {"Other", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    gm_->ResetPlayers();
    std::vector<P*> ui = Join({kSheep, kWolf}, c.input);
    const std::vector<std::string>& keys = gm_->keyboardKeysSprite;
    const std::vector<std::string>& pads = gm_->gamepadButtonSprite;

    gm_->currentAdrenalineBoostCollected = 1;
    gm_->RefreshCollectedStuff();
    Object* boost = ui[0]->ButtonAdrenaline.get();
    EXPECT_EQ(boost->GetChild(P::kBoostKeyboardHintChild)->activeSelf(), c.keyboard);
    EXPECT_EQ(boost->GetChild(P::kBoostGamepadHintChild)->activeSelf(), c.gamepad);

    ui[0]->EnablePlayerChooseItems();
    Object* part = ui[0]->MyLevelUpPart();
    ASSERT_NE(part, nullptr);
    for (int button : {P::kReadyChild, P::kToggleChild}) {
      Object* hint = Child(part, {button, P::kPartKeyHintChild});
      EXPECT_EQ(hint->activeSelf(), c.keyboard || c.gamepad) << "button " << button;
    }
    const std::string ready = SpriteOf(Child(part, {P::kReadyChild, P::kPartKeyHintChild}));
    if (c.keyboard) {
      EXPECT_EQ(ready, keys.at(6));
    }
    if (c.gamepad) {
      EXPECT_EQ(ready, pads.at(1));
    }

    ui[0]->EnableSlotMachineButtons();
    Object* back = Child(ui[0]->Panel_SlotMachineButtons.get(), {P::kSlotBackButton, P::kKeyHintChild});
    EXPECT_EQ(back->activeSelf(), c.keyboard || c.gamepad);
    if (c.keyboard) {
      EXPECT_EQ(SpriteOf(back), keys.at(P::kBackKeyHint));
    }
    if (c.gamepad) {
      EXPECT_EQ(SpriteOf(back), pads.at(P::kBackButtonHint));
    }
    ui[0]->Panel_SlotMachineButtons->SetActive(false);
  }
}

// Fault guarded: team counts written wrongly (essence not truncated), boost buttons
// showing the wrong parts, and a redraw without players reading player 1's panel.
TEST_F(PlayerPanelsTest, TeamPanelShowsCountsAndPlayerOnesBoosts) {
  Object* panel = gm_->PlayersInfoCollectedStuffPanel.get();
  map_->totalEssenceCollectedUponLevelUp = 12.9f;
  map_->totalLootCollectedUponLevelUp = 7;
  gm_->currentFreeRerolls = 3;
  gm_->RefreshCollectedStuff();  // no players yet
  EXPECT_EQ(TextOf(Child(panel, {GameManager::kEssenceChild, 0})), "12");
  EXPECT_EQ(TextOf(Child(panel, {GameManager::kLootChild, 0})), "7");
  EXPECT_EQ(TextOf(Child(panel, {GameManager::kFreeRerollsChild})), "3");

  std::vector<P*> ui = Join({kSheep, kWolf}, "Keyboard");
  const struct {
    int32_t count;
    float time;
    std::vector<int> shown;  // children of the button
    const char* countText;
    const char* timeText;
  } cases[] = {
      {0, 0, {}, "", ""},
      {2, 0, {P::kBoostKeyboardHintChild, P::kBoostPlateChild, P::kBoostCountChild}, "2", ""},
      {2, 7.3f, {P::kBoostPlateChild, P::kBoostTimeChild, P::kBoostCountChild}, "2", "7.3"},
      {0, 3.04f, {P::kBoostPlateChild, P::kBoostTimeChild}, "", "3.0"},
  };
  for (const auto& c : cases) {
    gm_->currentAdrenalineBoostCollected = c.count;
    gm_->timeWithAdrenalineBoost = c.time;
    gm_->RefreshCollectedStuff();
    Object* button = ui[0]->ButtonAdrenaline.get();
    for (int k = 0; k < 5; ++k) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), k) != c.shown.end();
      EXPECT_EQ(button->GetChild(k)->activeSelf(), expected) << "count " << c.count << " time " << c.time << " child " << k;
    }
    if (*c.countText) {
      EXPECT_EQ(TextOf(button->GetChild(P::kBoostCountChild)), c.countText);
    }
    if (*c.timeText) {
      EXPECT_EQ(TextOf(button->GetChild(P::kBoostTimeChild)), c.timeText);
    }
  }
  EXPECT_FALSE(ui[1]->PanelPosition(0)->activeSelf()) << "only player 1 shows boost buttons";
}

// Fault guarded: the debug adders changing the wrong purse, or the almost-level-up
// opening the level-up panel by itself.
TEST_F(PlayerPanelsTest, DebugAddersChangeTheirCountAndRedraw) {
  Join({kSheep});
  gm_->AddEssence1000();
  gm_->AddLoot50();
  gm_->AddFreeReroll();
  gm_->AddAdrenaline10();
  gm_->AddPills10();
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, 1000);
  EXPECT_EQ(map_->totalLootCollectedUponLevelUp, 50);
  EXPECT_EQ(gm_->currentFreeRerolls, 11);
  EXPECT_EQ(gm_->currentAdrenalineBoostCollected, 10);
  EXPECT_EQ(gm_->currentPillsBoostCollected, 10);
  EXPECT_EQ(TextOf(Child(gm_->PlayersInfoCollectedStuffPanel.get(), {GameManager::kEssenceChild, 0})), "1000");
  gm_->AddAlmostLevelUp();
  EXPECT_FALSE(gm_->isLevelUpPause);
  EXPECT_NEAR(map_->currentXP, 0.95f * map_->RequiredXP(1), 1e-3f);
  gm_->AddLevel();
  EXPECT_EQ(map_->currentLevel, 2);
}

// Fault guarded: the team's boost buttons doing nothing while player 1 is dead, or
// spending more than one boost for one press.
TEST_F(PlayerPanelsTest, BoostButtonsStartOneBoostThroughTheFirstLivingCharacter) {
  std::vector<P*> ui = Join({kSheep, kWolf});
  Run(0.5);
  CharacterObject* sheep = CharacterOf(ui[0]);
  sheep->myCharStats->Health = 0;
  sheep->SetDeathStuff();
  gm_->currentAdrenalineBoostCollected = 2;
  gm_->currentPillsBoostCollected = 2;
  gm_->PressUseAdrenaline();
  gm_->PressUsePills();
  EXPECT_EQ(gm_->currentAdrenalineBoostCollected, 1);
  EXPECT_EQ(gm_->currentPillsBoostCollected, 1);
  EXPECT_GT(gm_->timeWithAdrenalineBoost, 0);
  EXPECT_GT(gm_->timeWithPillsBoost, 0);
  ui[1]->PressUseAdrenaline();  // one runs already
  EXPECT_EQ(gm_->currentAdrenalineBoostCollected, 1);
  EXPECT_TRUE(ui[0]->ButtonAdrenaline->GetChild(P::kBoostTimeChild)->activeSelf()) << "player 1's button counts down";
}

}  // namespace
}  // namespace horde
