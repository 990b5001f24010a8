// Each player's own level-up part: buying with the team essence and its refusals,
// two buyers in one frame, locks kept to the next level-up, free and paid rerolls,
// removing a weapon with its confirmation, the ready mark, the stats and inventory
// pages, the card buttons' depth and the gamepad focus.
#include <memory>
#include <string>
#include <vector>

#include "descriptions/NumberTexts.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiInputModule.h"
#include "platform/ui/UiSelectable.h"
#include "scenes/DevReady.h"
#include "tests/run/PanelsTest.h"
#include "weapons/WeaponManager.h"

namespace horde {
namespace {

// Character ids, one per joining player. Card prices are asked for with a character id, so two
// players may pay different prices for the same card.
constexpr int32_t kSheep = 0, kWolf = 1, kRabbit = 2, kDuck = 3;
// Ids of passive items: bought, they join BonusItems, while the ids 101, 102 and 104 used further
// down are weapons and belong in WeaponItems.
constexpr int32_t kLeap = 201, kHourglass = 212, kBarkArmor = 209;

// The level-up opens through real XP, so pause, panel and card flip take their normal course. Only
// the drawn offers are swapped for known ones, which fixes each card's index and price for the
// test.
class LevelUpPanelTest : public PanelsTest {
 protected:
  // Opens a level-up and lets the cards turn face up, then deals the given offers.
  void OpenWith(const std::vector<int32_t>& ids) {
    // Asks for exactly the XP the current level still needs, so it works at whatever level an
    // earlier opening left behind.
    map_->AddXP(map_->RequiredXP(map_->currentLevel));
    ASSERT_EQ(gm_->currentMenuDisplaying, menu_state::kLevelUp);
    // The flip runs in real time although game time stands still, and isRerolling stays set until
    // it ends. The offers are exchanged only after that.
    Run(2.5);
    ASSERT_FALSE(gm_->isRerolling);
    // An empty list keeps the cards as drawn, which the tests about things carried over from an
    // earlier level-up rely on.
    if (ids.empty()) return;
    map_->lootedItemsToBePicked.clear();
    for (int32_t id : ids) map_->lootedItemsToBePicked.push_back(std::make_shared<Item>(id));
    // The list was changed directly, so the cards have to be redrawn from it, and picks made on
    // the drawn cards must not carry over to the new ones.
    gm_->RefreshUpgradesPanel();
    gm_->ResetSelectedItemsOnUpgradeForAll();
  }
  float Price(const PlayerUISetup* ui, int card) const {
    return map_->GetItemPrice(*map_->lootedItemsToBePicked[static_cast<size_t>(card)], ui->myCharacterStats->ID_character);
  }
  // Silences earlier sounds, so that a sound found playing afterwards can only come from the press
  // under test.
  void StopSounds() {
    for (AudioSource* s : {gm_->rejectSound.get(), gm_->buySound.get(), gm_->soundClick.get()})
      if (s) s->Stop();
  }
  // An empty handle counts as not playing.
  bool Playing(const Handle<AudioSource>& s) const { return s && s->isPlaying(); }
  Object* Confirmation(PlayerUISetup* ui) const { return ui->MyRemoveConfirmation(); }
};

// Fault guarded: a purchase with too little essence going through, or a refusal
// changing anything.
TEST_F(LevelUpPanelTest, BuyingNeedsTheWholePriceAndARefusalChangesNothing) {
  struct Case {
    float shortBy;
    bool bought;
  };
  // Both sides of the boundary: half a unit short is refused, and essence equal to the price is
  // enough and leaves exactly 0.
  for (const Case c : {Case{0.5f, false}, Case{0, true}}) {
    SCOPED_TRACE(c.shortBy);
    std::vector<PlayerUISetup*> ui = Join({kWolf});
    OpenWith({kLeap, kHourglass, kBarkArmor});
    const float price = Price(ui[0], 1);
    // With a price of 0 there would be no such thing as too little essence, and the refusal case
    // would prove nothing.
    ASSERT_GT(price, 0);
    map_->totalEssenceCollectedUponLevelUp = price - c.shortBy;
    // Compared as a difference, because a character already owns an item when it joins.
    const size_t items = ui[0]->myCharacterStats->BonusItems.size();
    StopSounds();
    // The middle card is taken so that there is a previous one: after the purchase the pick moves
    // from 1 to 0.
    ui[0]->SelectItemToBuy(1);
    ui[0]->TryToBuyItem();
    EXPECT_EQ(Playing(gm_->rejectSound), !c.bought);
    EXPECT_EQ(Playing(gm_->buySound), c.bought);
    EXPECT_EQ(ui[0]->myCharacterStats->BonusItems.size(), items + (c.bought ? 1 : 0));
    EXPECT_EQ(map_->totalEssenceCollectedUponLevelUp, c.bought ? 0 : price - c.shortBy);
    // With a single player the bought card leaves the list, 3 to 2. With several it stays and is
    // only marked as bought.
    EXPECT_EQ(map_->lootedItemsToBePicked.size(), c.bought ? 2u : 3u);
    // One player: the previous card is picked after a purchase.
    EXPECT_EQ(gm_->GetItemSelected(0), c.bought ? 0 : 1);
    // Both cases share one fixture, so the level-up is closed and the players are removed before
    // the next Join.
    DevReady::MarkAllReady(*gm_);
    Run(0.2);
    gm_->ResetPlayers();
  }
}

// Fault guarded: two players pressing buy in one frame both getting the last card
// the team can pay for.
TEST_F(LevelUpPanelTest, TwoBuyersInOneFrameOnlyOneBuys) {
  struct Case {
    int card1;  // player 1's card; player 0 always takes card 0
    const char* what;
  };
  // Each case leaves one reason for refusing player 1. On the same card there is essence for ten
  // purchases, so only the card being taken can stop it. On two cards the essence covers one
  // price, so only the missing essence can.
  for (const Case c : {Case{0, "same card"}, Case{1, "the essence for one card only"}}) {
    SCOPED_TRACE(c.what);
    std::vector<PlayerUISetup*> ui = Join({kWolf, kRabbit});
    OpenWith({kLeap, kLeap, kHourglass});
    const float price = Price(ui[0], 0);
    // Cards 0 and 1 are the same item, but prices depend on the character. Unequal prices would
    // spoil the case where the essence pays for exactly one.
    ASSERT_EQ(Price(ui[1], 1), price);
    map_->totalEssenceCollectedUponLevelUp = c.card1 == 0 ? 10 * price : price;
    ui[0]->SelectItemToBuy(0);
    ui[1]->SelectItemToBuy(c.card1);
    StopSounds();
    // One call tries the purchase for both players, player 0 first, with no frame in between.
    gm_->PressTryPurchaseItemOnGameplay();
    EXPECT_EQ(ui[0]->myCharacterStats->BonusItems.back()->ItemID, kLeap);
    // Reading back() is valid without a purchase, since the item owned from the start is in the
    // list.
    EXPECT_NE(ui[1]->myCharacterStats->BonusItems.back()->ItemID, kLeap);
    EXPECT_TRUE(Playing(gm_->rejectSound)) << "player 1 is refused";
    EXPECT_TRUE(map_->lootedItemsToBePicked[0]->wasBough);
    EXPECT_EQ(map_->lootedItemsToBePicked.size(), 3u) << "a bought card stays while others choose";
    // A bought card cannot be locked in a game of several players.
    ui[1]->SelectItemToBuy(0);
    ui[1]->PressLockUnlockItem();
    EXPECT_FALSE(map_->lootedItemsToBePicked[0]->tempLock);
    DevReady::MarkAllReady(*gm_);
    Run(0.2);
    gm_->ResetPlayers();
  }
}

TEST_F(LevelUpPanelTest, ALockedCardComesBackAtTheNextLevelUp) {
  std::vector<PlayerUISetup*> ui = Join({kWolf});
  OpenWith({kLeap, kHourglass, kBarkArmor});
  // Kept to compare addresses later: the very same Item object has to come back, and a newly drawn
  // card with the same id does not count.
  const Item* locked = map_->lootedItemsToBePicked[2].get();
  ui[0]->SelectItemToBuy(2);
  ui[0]->PressLockUnlockItem();
  ASSERT_TRUE(locked->tempLock);
  // The only player being ready closes the level-up within this call, so the next line can check
  // the menu without running a frame.
  ui[0]->PressSetReady();
  ASSERT_EQ(gm_->currentMenuDisplaying, menu_state::kGameplay);
  Run(0.5);
  map_->AddXP(map_->RequiredXP(map_->currentLevel));
  ASSERT_EQ(gm_->currentMenuDisplaying, menu_state::kLevelUp);
  bool found = false;
  for (const ItemRef& offer : map_->lootedItemsToBePicked) found |= offer.get() == locked;
  EXPECT_TRUE(found) << "the locked card is offered again";
  // Each press toggles the lock.
  OpenWith({});
  ui[0]->SelectItemToBuy(0);
  // Card 0 may come in already locked from the previous level-up, so the two presses are checked
  // against its present state and not against a fixed value.
  const bool before = map_->lootedItemsToBePicked[0]->tempLock;
  ui[0]->PressLockUnlockItem();
  EXPECT_NE(map_->lootedItemsToBePicked[0]->tempLock, before);
  ui[0]->PressLockUnlockItem();
  EXPECT_EQ(map_->lootedItemsToBePicked[0]->tempLock, before);
}

TEST_F(LevelUpPanelTest, FreeRerollsFirstThenPaidOnesRaiseTheCost) {
  std::vector<PlayerUISetup*> ui = Join({kWolf});
  OpenWith({kLeap, kHourglass, kBarkArmor});
  gm_->currentFreeRerolls = 2;
  map_->totalEssenceCollectedUponLevelUp = 1000;
  // Read before any reroll, as the third step pays this amount and the payment then raises it.
  const int32_t cost = map_->GetRerollCurrentCost();
  Object* reroll = ui[0]->MyLevelUpPart()->GetChild(PlayerUISetup::kRerollChild);
  struct Step {
    int32_t freeAfter;
    float essenceAfter;
    bool costShown;
  };
  // Starting from 2 free rerolls and 1000 essence: the first leaves 1, the second leaves 0 and
  // makes the cost appear, and the third has to be paid, leaving 1000 minus the cost.
  const Step steps[] = {{1, 1000, false}, {0, 1000, true}, {0, 1000.0f - static_cast<float>(cost), true}};
  for (const Step& s : steps) {
    ui[0]->PressReroll();
    ui[0]->PressReroll();  // the same frame: ignored
    // Were the second press counted, the first step would already end at 0 free rerolls instead of
    // 1.
    EXPECT_EQ(gm_->currentFreeRerolls, s.freeAfter);
    EXPECT_EQ(map_->totalEssenceCollectedUponLevelUp, s.essenceAfter);
    // The cards must finish turning before the next step, since its press has to start a reroll of
    // its own.
    Run(3.0);
    ASSERT_FALSE(gm_->isRerolling);
    EXPECT_EQ(Shown(reroll->GetChild(PlayerUISetup::kRerollCostChild)), s.costShown);
  }
  EXPECT_GT(map_->GetRerollCurrentCost(), cost) << "a paid reroll raises the next one";
  EXPECT_EQ(TextOf(reroll->GetChild(PlayerUISetup::kRerollCostChild)), std::to_string(map_->GetRerollCurrentCost()));
  // Too little essence: refused, nothing changes.
  map_->totalEssenceCollectedUponLevelUp = 0;
  StopSounds();
  ui[0]->PressReroll();
  EXPECT_TRUE(Playing(gm_->rejectSound));
  EXPECT_FALSE(gm_->isRerolling);
}

// Faults guarded: a remove index naming no weapon removing one, a "yes" left open
// removing a weapon during play, and the focus left on the hidden confirmation.
TEST_F(LevelUpPanelTest, RemovingAWeaponAsksFirstAndFocusReturnsToAVisibleWidget) {
  for (int players : {1, 2, 3, 4}) {
    SCOPED_TRACE(std::to_string(players) + " players");
    // Parentheses make as many copies of kWolf as there are players; braces would mean a list of
    // two values.
    std::vector<int32_t> animals(static_cast<size_t>(players), kWolf);
    std::vector<PlayerUISetup*> ui = Join(animals, "Gamepad");
    for (PlayerUISetup* p : ui) {
      p->myCharacterStats->WeaponItems.push_back(std::make_shared<Item>(101));
      p->myCharacterStats->WeaponItems.push_back(std::make_shared<Item>(102));
    }
    OpenWith({kLeap});
    Run(0.6);  // the input block ends
    for (PlayerUISetup* p : ui) {
      SCOPED_TRACE("player " + std::to_string(p->myPlayerNumber));
      std::vector<ItemRef>& weapons = p->myCharacterStats->WeaponItems;
      ASSERT_EQ(weapons.size(), 3u);
      // Remembered by address: after the removal at index 1, this weapon has to stand there.
      const Item* third = weapons[2].get();
      gm_->SetWeaponSelected(p->myPlayerNumber, 0);
      // The lock button does double duty: with a weapon slot selected it asks to remove that
      // weapon instead of locking a card.
      p->PressLockUnlockItem();
      EXPECT_FALSE(Shown(Confirmation(p))) << "the first weapon is never removed";
      gm_->SetWeaponSelected(p->myPlayerNumber, 1);
      p->PressLockUnlockItem();
      ASSERT_TRUE(Shown(Confirmation(p)));
      p->PressRemoveAbilityYes();
      EXPECT_FALSE(Shown(Confirmation(p)));
      ASSERT_EQ(weapons.size(), 2u);
      EXPECT_EQ(weapons[1].get(), third) << "the weapons behind move up";
      // -1 means no weapon is selected, so a further press cannot aim at the weapon that moved
      // into the freed slot.
      EXPECT_EQ(gm_->GetWeaponSelected(p->myPlayerNumber), -1);
      Object* focused = p->GetComponent<UiFocus>()->selectedObject();
      ASSERT_NE(focused, nullptr);
      EXPECT_TRUE(focused->activeInHierarchy());
      // A "no" puts the focus back on the weapon slot.
      gm_->SetWeaponSelected(p->myPlayerNumber, 1);
      p->PressLockUnlockItem();
      p->PressRemoveAbilityNo();
      EXPECT_EQ(weapons.size(), 2u);
      focused = p->GetComponent<UiFocus>()->selectedObject();
      ASSERT_NE(focused, nullptr);
      EXPECT_TRUE(focused->activeInHierarchy());
      EXPECT_EQ(focused, p->MyPanelPosition()->GetChild(PlayerUISetup::kSlotRowChild)->GetChild(1));
      // No weapon at that index: nothing removed.
      for (int32_t bad : {-1, 2, 99}) p->RemoveAbility(bad);
      EXPECT_EQ(weapons.size(), 2u);
      // Left open when the level-up closes.
      gm_->SetWeaponSelected(p->myPlayerNumber, 1);
      p->PressLockUnlockItem();
      ASSERT_TRUE(Shown(Confirmation(p)));
    }
    DevReady::MarkAllReady(*gm_);
    Run(0.2);
    ASSERT_EQ(gm_->currentMenuDisplaying, menu_state::kGameplay);
    for (PlayerUISetup* p : ui) {
      // Reads the confirmation's own flag: under a hidden parent it would be invisible even if
      // still open, and would reappear at the next level-up.
      EXPECT_FALSE(Confirmation(p)->activeSelf()) << "closed with the level-up parts";
      p->PressRemoveAbilityYes();
      EXPECT_EQ(p->myCharacterStats->WeaponItems.size(), 2u) << "no removal during play";
    }
    gm_->ResetPlayers();
  }
}

TEST_F(LevelUpPanelTest, BoughtPassiveItemChangesTheStatPageAndWhatWeaponsRead) {
  std::vector<PlayerUISetup*> ui = Join({kWolf});
  OpenWith({kHourglass, kBarkArmor});
  map_->totalEssenceCollectedUponLevelUp = 1000;
  CharacterObject* wolf = CharacterOf(ui[0]);
  const Item& weapon = *ui[0]->myCharacterStats->WeaponItems[0];
  // Taken before the purchase, through the same call the weapon is measured with afterwards.
  const float cooldownBefore = wolf->GetTotalCooldown(weapon);
  Object* rows = Child(ui[0]->MyLevelUpPart(), {PlayerUISetup::kStatsPageChild, 0});
  ui[0]->SelectItemToBuy(0);
  ui[0]->TryToBuyItem();  // the hourglass: cooldown +4, speed +3
  EXPECT_NE(wolf->GetTotalCooldown(weapon), cooldownBefore) << "the weapon reads the new total";
  const CharacterStats& s = *ui[0]->myCharacterStats;
  struct Row {
    int row;
    float value;
  };
  for (const Row r : {Row{4, s.GetCharacterTotalSpeed()}, Row{8, s.GetCharacterTotalCooldown()},
                      Row{0, s.GetCharacterMaxTotalHealth()}}) {
    SCOPED_TRACE(r.row);
    // Health is judged against its starting value, the other rows against 0.
    const float neutral = r.row == 0 ? s.standardStartingHealth : 0;
    const std::string n = PlainNumberText(r.value);
    // Above neutral the number gets the positive colour, below it the negative one, and at neutral
    // no colour tags at all. A cooldown total of 0 would thus be the bare number.
    const std::string expected = r.value > neutral   ? ui[0]->PositiveColor + n + ui[0]->EndColor
                                 : r.value < neutral ? ui[0]->NegativeColor + n + ui[0]->EndColor
                                                     : n;
    EXPECT_EQ(TextOf(Child(rows, {r.row, 0})), expected);
  }
  // The loop accepts whichever colour fits the value; this line insists that the cooldown total
  // really ended up positive.
  EXPECT_EQ(TextOf(Child(rows, {8, 0})), ui[0]->PositiveColor + PlainNumberText(s.GetCharacterTotalCooldown()) + ui[0]->EndColor);
}

TEST_F(LevelUpPanelTest, InventoryGroupsCopiesInOrderOfFirstAppearance) {
  std::vector<PlayerUISetup*> ui = Join({kWolf});
  OpenWith({kLeap});
  std::vector<ItemRef>& items = ui[0]->myCharacterStats->BonusItems;
  const int32_t characterItem = items[0]->ItemID;
  // The copies are deliberately split by another item: the last hourglass must join the group
  // begun by the first, giving the character's item, hourglass x4, then leap.
  for (int32_t id : {kHourglass, kHourglass, kHourglass, kLeap, kHourglass})
    items.push_back(std::make_shared<Item>(id));
  // The toggle steps through the stat sub-pages, then to the inventory.
  const int subPages = (PlayerUISetup::kStatRows + ui[0]->StatRowsPerPage() - 1) / ui[0]->StatRowsPerPage();
  for (int page = 1; page < subPages; ++page) {
    ui[0]->PressInventoryOrStatsButton();
    ui[0]->PressInventoryOrStatsButton();  // the same frame: ignored
    ASSERT_TRUE(ui[0]->isDisplayingMyStats);
    EXPECT_EQ(ui[0]->statsSubPage, page);
    // Lets frames pass, as a second press within one frame is ignored.
    Run(0.2);
  }
  // From the last stat page one press leads to the inventory. If the second press counted too, the
  // page would not stay there.
  ui[0]->PressInventoryOrStatsButton();
  ui[0]->PressInventoryOrStatsButton();  // the same frame: ignored
  ASSERT_FALSE(ui[0]->isDisplayingMyStats);
  Object* entries = Child(ui[0]->MyLevelUpPart(), {PlayerUISetup::kInventoryPageChild, 0, 0, 0});
  const std::vector<ItemRef>& shown = ui[0]->InventoryShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]->ItemID, characterItem);
  EXPECT_EQ(shown[1]->ItemID, kHourglass);
  EXPECT_EQ(shown[2]->ItemID, kLeap);
  // A count is shown only for groups of more than one copy.
  EXPECT_FALSE(Shown(Child(entries, {0, PlayerUISetup::kEntryCountChild})));
  EXPECT_EQ(TextOf(Child(entries, {1, PlayerUISetup::kEntryCountChild})), "x4");
  EXPECT_FALSE(Shown(Child(entries, {2, PlayerUISetup::kEntryCountChild})));
  EXPECT_FALSE(Shown(entries->GetChild(3)));
  // The page chosen stays for the next level-up.
  ui[0]->PressSetReady();
  Run(0.5);
  OpenWith({});
  EXPECT_TRUE(Shown(ui[0]->MyLevelUpPart()->GetChild(PlayerUISetup::kInventoryPageChild)));
  EXPECT_FALSE(Shown(ui[0]->MyLevelUpPart()->GetChild(PlayerUISetup::kStatsPageChild)));
}

TEST_F(LevelUpPanelTest, BoughtWeaponStartsAtOnce) {
  std::vector<PlayerUISetup*> ui = Join({kWolf});
  OpenWith({104});
  map_->totalEssenceCollectedUponLevelUp = 1000;
  WeaponManager* loadout = ui[0]->MyCharacter->GetComponent<WeaponManager>();
  const size_t before = loadout->weaponObjects.size();
  ui[0]->SelectItemToBuy(0);
  ui[0]->TryToBuyItem();
  // Checked with no frame run since the purchase: the weapon object must exist and be active while
  // the level-up is still open.
  ASSERT_EQ(loadout->weaponObjects.size(), before + 1);
  EXPECT_TRUE(loadout->weaponObjects.back()->activeSelf());
  EXPECT_EQ(ui[0]->myCharacterStats->WeaponItems.back()->ItemID, 104);
}

// Fault guarded: the card buttons' depth growing by 100 x the player number at
// every opening.
TEST_F(LevelUpPanelTest, CardButtonsDepthIsTheSameAtEveryOpening) {
  std::vector<PlayerUISetup*> ui = Join({kSheep, kWolf, kRabbit});
  std::vector<float> base;
  // The depths before any opening are the reference for all three. Measured anew each time, a
  // growing offset would go unnoticed.
  for (PlayerUISetup* p : ui) base.push_back(p->Panel_PlayerChooseItems->localPosition().z);
  for (int opening = 0; opening < 3; ++opening) {
    OpenWith({kLeap});
    // Player 2 must sit at its base plus two steps at the first opening and still at the third.
    for (size_t i = 0; i < ui.size(); ++i)
      EXPECT_EQ(ui[i]->Panel_PlayerChooseItems->localPosition().z,
                base[i] + PlayerUISetup::kChooseItemsDepthStep * static_cast<float>(ui[i]->myPlayerNumber));
    DevReady::MarkAllReady(*gm_);
    Run(0.5);
  }
}

TEST_F(LevelUpPanelTest, LastReadyPressResumesAndAPressTwiceIsHarmless) {
  std::vector<PlayerUISetup*> ui = Join({kSheep, kWolf});
  OpenWith({kLeap});
  ui[0]->PressSetReady();
  Run(0.2);
  // A repeated press must neither take the ready mark back nor stand in for the other player, so
  // the level-up stays open.
  ui[0]->PressSetReady();
  EXPECT_EQ(gm_->currentMenuDisplaying, menu_state::kLevelUp);
  EXPECT_TRUE(Shown(Child(ui[0]->MyLevelUpPart(), {PlayerUISetup::kReadyChild, PlayerUISetup::kReadyMarkChild})));
  EXPECT_FALSE(ui[1]->isReadyToPlay);
  ui[1]->PressSetReady();
  EXPECT_EQ(gm_->currentMenuDisplaying, menu_state::kGameplay);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Fault guarded: a gamepad player's focus resting on a hidden widget (a card button
// hidden by the reroll, a closed part), where its confirm action presses nothing.
TEST_F(LevelUpPanelTest, GamepadFocusNeverLandsOnAHiddenWidget) {
  std::vector<PlayerUISetup*> ui = Join({kSheep, kWolf, kRabbit, kDuck}, "Gamepad");
  OpenWith({kLeap, kHourglass, kBarkArmor, kLeap, kHourglass});
  Run(0.6);
  // Turns back and forth across the panel, so that the focus also meets edges and parts with
  // nothing visible beyond them.
  const MoveDirection path[] = {MoveDirection::Up, MoveDirection::Left, MoveDirection::Left, MoveDirection::Up,
                                MoveDirection::Right, MoveDirection::Right, MoveDirection::Down, MoveDirection::Down,
                                MoveDirection::Left, MoveDirection::Up, MoveDirection::Right, MoveDirection::Up};
  for (PlayerUISetup* p : ui) {
    SCOPED_TRACE("player " + std::to_string(p->myPlayerNumber));
    UiFocus* focus = p->GetComponent<UiFocus>();
    ASSERT_TRUE(focus->AcceptsInput());
    int moved = 0;
    for (MoveDirection d : path) {
      // Navigate reports whether the focus moved. The count checked after the loop keeps a focus
      // that never moves from passing.
      moved += focus->Navigate(d) ? 1 : 0;
      Object* on = focus->selectedObject();
      ASSERT_NE(on, nullptr);
      EXPECT_TRUE(on->activeInHierarchy()) << on->name;
    }
    EXPECT_GT(moved, 3);
    // Onto a card, then the cards go away for a reroll.
    p->SelectUIElement(p->Panel_PlayerChooseItems->GetChild(0));
    // Focusing a card button also makes that card the player's pick.
    ASSERT_EQ(gm_->GetItemSelected(p->myPlayerNumber), 0);
  }
  // A free reroll makes the press independent of the team's essence.
  gm_->currentFreeRerolls = 1;
  ui[0]->PressReroll();
  // One player's reroll hides the cards of all four, so each focus is checked at once, before any
  // frame runs. No focus at all is acceptable here.
  for (PlayerUISetup* p : ui) {
    Object* on = p->GetComponent<UiFocus>()->selectedObject();
    EXPECT_TRUE(on == nullptr || on->activeInHierarchy());
  }
  Run(3.0);
  DevReady::MarkAllReady(*gm_);
  Run(0.2);
  // Back in play there is nothing to select, so every player's focus must be empty.
  for (PlayerUISetup* p : ui) EXPECT_EQ(p->GetComponent<UiFocus>()->selectedObject(), nullptr);
}

}  // namespace
}  // namespace horde
