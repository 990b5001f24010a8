// The selection widgets on the players' own panels: focus and the pointer turn into
// that player's cursors and tooltips, a widget finds its controller however deep it
// sits, reads the controller's player number when the event comes, and touches no
// other player's cursors; the map buttons move their eyes in real time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Item.h"
#include "core/LocalizationManager.h"
#include "menus/ButtonOnUpgrades.h"
#include "menus/MapSelectionScript.h"
#include "menus/StatSelectionScript.h"
#include "menus/TooltipFix.h"
#include "platform/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRectTransform.h"
#include "run/ItemOnInventorySelectionScript.h"
#include "run/ItemSelectionScript.h"
#include "run/WeaponSelectionScript.h"
#include "tests/run/PanelsTest.h"

namespace horde {
namespace {

enum class Kind { Card, Weapon, Inventory, Stat, PlainButton };

class SelectionWidgetsTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    ui_ = Join({0, 1});
    map_->lootedItemsToBePicked = {std::make_shared<Item>(200), std::make_shared<Item>(201),
                                   std::make_shared<Item>(202)};
  }
  static void Send(Object* o, void (UiEventHandler::*fn)(const UiEvent&)) { SendUiEvent(*o, fn, UiEvent{}); }
  // A widget of kind at depth levels under the player's object, standing for entry 2.
  Object* Nest(PlayerUISetup* ui, Kind kind, int depth) {
    Object* o = &ui->object();
    for (int k = 0; k < depth; ++k) o = engine_.CreateObject("Level", o);
    if (!o->GetComponent<RectTransform>()) o->AddComponent<RectTransform>();
    switch (kind) {
      case Kind::Card: o->AddComponent<ItemSelectionScript>()->myIndex = 2; break;
      case Kind::Weapon: o->AddComponent<WeaponSelectionScript>()->myIndex = 0; break;
      case Kind::Inventory: o->AddComponent<ItemOnInventorySelectionScript>()->myIndex = 2; break;
      case Kind::Stat: o->AddComponent<StatSelectionScript>()->myStatString = "luck"; break;
      case Kind::PlainButton: o->AddComponent<ButtonOnUpgrades>(); break;
    }
    return o;
  }
  struct Cursors {
    int32_t item, weapon, inventory;
    bool operator==(const Cursors&) const = default;
  };
  Cursors CursorsOf(int player) const {
    return {gm_->GetItemSelected(player), gm_->GetWeaponSelected(player), gm_->GetItemInventorySelected(player)};
  }
  std::vector<PlayerUISetup*> ui_;
};

struct DepthCase {
  Kind kind;
  int depth;
};

class ControllerDepthTest : public SelectionWidgetsTest, public ::testing::WithParamInterface<DepthCase> {};

// A widget placed deeper or shallower than the panels usually put it still finds its
// controller, instead of counting a fixed number of levels up to some other object.
TEST_P(ControllerDepthTest, FocusReachesTheControllerAtAnyDepth) {
  const DepthCase c = GetParam();
  gm_->SetItemSelected(1, 1);
  Object* widget = Nest(ui_[1], c.kind, c.depth);
  Send(widget, &UiEventHandler::OnSelect);
  const Cursors expected[] = {{2, -1, -1}, {-1, 0, -1}, {-1, -1, 2}, {-1, -1, -1}, {-1, -1, -1}};
  EXPECT_EQ(CursorsOf(1), expected[static_cast<int>(c.kind)]);
  EXPECT_EQ(CursorsOf(0), (Cursors{-1, -1, -1}));
}

INSTANTIATE_TEST_SUITE_P(Depths, ControllerDepthTest,
                         ::testing::Values(DepthCase{Kind::Card, 1}, DepthCase{Kind::Card, 9},
                                           DepthCase{Kind::Weapon, 0}, DepthCase{Kind::Weapon, 7},
                                           DepthCase{Kind::Inventory, 2}, DepthCase{Kind::Inventory, 12},
                                           DepthCase{Kind::Stat, 1}, DepthCase{Kind::Stat, 10},
                                           DepthCase{Kind::PlainButton, 0}, DepthCase{Kind::PlainButton, 6}));

// A controller renumbered after its widgets were made (a player leaving before it)
// is read at the event: the cursor of its new number moves, the old one's does not.
TEST_F(SelectionWidgetsTest, ThePlayerNumberIsReadWhenTheEventComes) {
  Object* card = Nest(ui_[1], Kind::Card, 3);
  Send(card, &UiEventHandler::OnSelect);
  EXPECT_EQ(gm_->GetItemSelected(1), 2);
  gm_->ClearSelections(1);
  gm_->DisableTooltipPlayer(1);
  ui_[1]->myPlayerNumber = 0;
  Send(card, &UiEventHandler::OnPointerEnter);
  EXPECT_EQ(gm_->GetItemSelected(0), 2);
  EXPECT_EQ(gm_->GetItemSelected(1), -1);
  EXPECT_TRUE(Shown(gm_->ItemTooltipOf(0)));
  EXPECT_FALSE(Shown(gm_->ItemTooltipOf(1)));
}

TEST_F(SelectionWidgetsTest, LeavingACardKeepsItsCursorAndRedrawsTheTooltip) {
  ui_[0]->Panel_PlayerChooseItems->SetActive(true);
  ui_[0]->RefreshSelectableItemsInChoose();
  Object* card = ui_[0]->Panel_PlayerChooseItems->GetChild(1);
  Send(card, &UiEventHandler::OnPointerEnter);
  ASSERT_EQ(gm_->GetItemSelected(0), 1);
  Object* tooltip = gm_->ItemTooltipOf(0);
  EXPECT_TRUE(Shown(tooltip));
  tooltip->SetActive(false);
  Send(card, &UiEventHandler::OnPointerExit);
  EXPECT_EQ(gm_->GetItemSelected(0), 1);
  EXPECT_TRUE(Shown(tooltip));
}

TEST_F(SelectionWidgetsTest, AWeaponSlotThatIsNotInteractableChangesNothing) {
  Object* row = Child(ui_[0]->MyPanelPosition(), {PlayerUISetup::kSlotRowChild});
  Object* slot = row->GetChild(0);
  slot->SetActive(true);
  Object* frame = slot->GetChild(WeaponSelectionScript::kFrameChild);
  slot->GetComponent<Button>()->SetInteractable(false);
  gm_->SetItemSelected(0, 1);
  Send(slot, &UiEventHandler::OnPointerEnter);
  EXPECT_EQ(CursorsOf(0), (Cursors{1, -1, -1}));
  EXPECT_FALSE(frame->activeSelf());
  slot->GetComponent<Button>()->SetInteractable(true);
  Send(slot, &UiEventHandler::OnPointerEnter);
  EXPECT_EQ(CursorsOf(0), (Cursors{-1, 0, -1}));
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_TRUE(Shown(gm_->ItemTooltipOf(0)));
  Send(slot, &UiEventHandler::OnPointerExit);
  EXPECT_TRUE(frame->activeSelf());  // only the focus leaving hides it
  slot->GetComponent<Button>()->SetInteractable(false);
  Send(slot, &UiEventHandler::OnDeselect);
  EXPECT_FALSE(frame->activeSelf());
}

TEST_F(SelectionWidgetsTest, StatRowsAndPlainButtonsClearOnlyTheirOwnPlayersCursors) {
  Object* stat = Nest(ui_[0], Kind::Stat, 4);
  Object* plain = Nest(ui_[0], Kind::PlainButton, 4);
  gm_->SetItemSelected(0, 2);
  gm_->SetWeaponSelected(1, 1);
  Send(stat, &UiEventHandler::OnSelect);
  EXPECT_EQ(CursorsOf(0), (Cursors{-1, -1, -1}));
  EXPECT_EQ(CursorsOf(1), (Cursors{-1, 1, -1}));
  Object* tooltip = gm_->ItemTooltipOf(0);
  ASSERT_TRUE(Shown(tooltip));
  EXPECT_TRUE(Shown(tooltip->GetChild(GameManager::kTooltipStatSection)));
  gm_->SetItemInventorySelected(0, 1);
  Send(plain, &UiEventHandler::OnPointerEnter);
  EXPECT_EQ(CursorsOf(0), (Cursors{-1, -1, -1}));
  EXPECT_EQ(CursorsOf(1), (Cursors{-1, 1, -1}));
  EXPECT_FALSE(Shown(tooltip));
}

TEST_F(SelectionWidgetsTest, TheLevelUpStatRowsCarryTheirLabelsKey) {
  Object* part = ui_[0]->MyLevelUpPart();
  Object* row = Child(part, {PlayerUISetup::kStatsPageChild, 0, 0});
  ASSERT_NE(row, nullptr);
  const auto* script = row->GetComponent<StatSelectionScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->myStatString, "health");
  for (int c : {PlayerUISetup::kToggleChild, PlayerUISetup::kReadyChild, PlayerUISetup::kRerollChild})
    EXPECT_NE(Child(part, {c})->GetComponent<ButtonOnUpgrades>(), nullptr) << c;
}

// The remove-weapon answers show no item but keep the weapon cursor: the focus goes
// back to that slot when the player answers no.
TEST_F(SelectionWidgetsTest, TheRemoveWeaponAnswersKeepTheWeaponCursor) {
  Object* confirmation = ui_[0]->MyRemoveConfirmation();
  ASSERT_NE(confirmation, nullptr);
  confirmation->SetActive(true);
  gm_->SetWeaponSelected(0, 1);
  for (int answer : {PlayerUISetup::kConfirmYesChild, PlayerUISetup::kConfirmNoChild}) {
    Send(confirmation->GetChild(answer), &UiEventHandler::OnSelect);
    EXPECT_EQ(gm_->GetWeaponSelected(0), 1) << answer;
  }
}

TEST_F(SelectionWidgetsTest, InventoryEntriesShowTheirFrameInThePlayersColour) {
  ui_[1]->myCharacterStats->BonusItems = {std::make_shared<Item>(1), std::make_shared<Item>(205)};
  ui_[1]->RefreshMyItemsInventory();
  ui_[1]->MyLevelUpPart()->SetActive(true);
  Child(ui_[1]->MyLevelUpPart(), {PlayerUISetup::kInventoryPageChild})->SetActive(true);
  Object* entry = Child(ui_[1]->MyLevelUpPart(), {PlayerUISetup::kInventoryPageChild, 0, 0, 0, 1});
  ASSERT_NE(entry, nullptr);
  Send(entry, &UiEventHandler::OnSelect);
  Object* frame = entry->GetChild(ItemOnInventorySelectionScript::kFrameChild);
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_EQ(frame->GetComponent<Image>()->color, *gm_->GetPlayerColor(1));
  EXPECT_EQ(gm_->GetItemInventorySelected(1), 1);
  EXPECT_EQ(TextOf(Child(gm_->ItemTooltipOf(1), {0, 0, 1})), gm_->PositiveColor + Translate("roll") + gm_->EndColor);
  Send(entry, &UiEventHandler::OnDeselect);
  EXPECT_FALSE(frame->activeSelf());
}

// The eyes of a map button move in real time, so they arrive at time scale 0 too; a
// focus change cuts the move under way and the next starts where the eyes are.
TEST_F(SelectionWidgetsTest, MapButtonsMoveOnlyTheirOwnEyesInRealTime) {
  auto button = [&](int32_t map) {
    Object* b = engine_.CreateObject("Map", gm_->canvas.get());
    b->AddComponent<RectTransform>();
    engine_.CreateObject("Picture", b)->AddComponent<RectTransform>();
    engine_.CreateObject("Eyes", b)->AddComponent<RectTransform>()->anchoredPosition = {0, 34};
    auto* script = b->AddComponent<MapSelectionScript>();
    script->manager = gm_;
    script->mapSelection = map;
    return b;
  };
  Object* two = button(2);
  Object* three = button(3);
  Run(kFrame);
  auto eyes = [](Object* b) { return b->GetChild(MapSelectionScript::kEyesChild)->GetComponent<RectTransform>()->anchoredPosition; };
  Time::SetTimeScale(0);
  Send(two, &UiEventHandler::OnSelect);
  Run(0.1);
  const Vec2 midway = eyes(two);
  EXPECT_NE(midway, (Vec2{0, 34}));
  EXPECT_NE(midway, MapSelectionScript::kEyePoints[1]);
  Send(two, &UiEventHandler::OnDeselect);
  Send(two, &UiEventHandler::OnSelect);
  Run(0.35);
  EXPECT_EQ(eyes(two), MapSelectionScript::kEyePoints[1]);
  EXPECT_EQ(eyes(three), (Vec2{0, 34}));
  Send(two, &UiEventHandler::OnDeselect);
  Run(0.35);
  EXPECT_EQ(eyes(two), (Vec2{0, 34}));
  Time::SetTimeScale(1);
}

TEST_F(SelectionWidgetsTest, ATooltipFixPanelKeepsItsTextOnWhenShown) {
  Object* panel = engine_.CreateObject("Tooltip", gm_->canvas.get());
  panel->SetActive(false);
  panel->AddComponent<RectTransform>();
  Object* text = engine_.CreateObject("Text", panel);
  text->AddComponent<RectTransform>();
  text->SetActive(false);
  panel->AddComponent<TooltipFix>();
  panel->SetActive(true);
  EXPECT_TRUE(Shown(text));
}

}  // namespace
}  // namespace horde
