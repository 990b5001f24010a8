// The special trees' panels in a run: the slot machine's tickets, rolls and rewards,
// the tree shop's goods, the bank, the shop owner's chat and the time scale they leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CharacterStats.h"
#include "core/LocalizationManager.h"
#include "platform/ui/UiButton.h"
#include "platform/Log.h"
#include "platform/ui/UiFocus.h"
#include "run/ReelSlotMachine.h"
#include "tests/run/PanelsTest.h"
#include "world/TreeScript.h"

namespace horde {
namespace {

using namespace menu_state;

class TreePanelsTest : public PanelsTest {
 protected:
  PlayerUISetup* JoinOne() {
    PlayerUISetup* ui = Join({1}).at(0);
    ui->object().AddComponent<UiFocus>();  // the player's own focus context
    return ui;
  }
  Selectable* Focused(PlayerUISetup* ui) const { return ui->GetComponent<UiFocus>()->selected(); }
  static Selectable* SelectableOf(Object* o) { return o ? o->GetComponent<Selectable>() : nullptr; }
  std::vector<ItemRef>& Weapons(PlayerUISetup* ui) const { return ui->myCharacterStats->WeaponItems; }
  int ActiveTagged(const char* tag) {
    std::vector<Object*> found;
    engine_.FindAllWithTag(tag, found);
    return static_cast<int>(std::count_if(found.begin(), found.end(), [](Object* o) { return o->activeSelf(); }));
  }
  static constexpr double kRollToButtons = 5.45 + 0.1, kRollToRefresh = 6.15 + 0.1;
};

// The hit chance of a reel by the luck total.
TEST(ReelHitChance, RunsFromOneSixthToOneHalf) {
  const struct { float luck, chance; } cases[] = {
      {0, 1.0f / 3}, {5, 5.0f / 12}, {10, 0.5f}, {25, 0.5f}, {-10, 1.0f / 6}, {-40, 1.0f / 6}, {-5, 0.25f}};
  for (const auto& c : cases) EXPECT_NEAR(PlayerUISetup::ReelHitChance(c.luck), c.chance, 1e-6f) << c.luck;
}

// A seeded roll: each reel holds one of the player's very weapon objects or none, and
// every weapon gains one level per reel holding it; the buttons come back at 5.45 s.
TEST_F(TreePanelsTest, RollRaisesTheWeaponsItsReelsHold) {
  PlayerUISetup* ui = JoinOne();
  ui->myCharacterStats->Luck = 10;  // one reel in two hits
  gm_->currentFreeRerolls = 3;
  gm_->SetSlotMachinePanel(0);
  ASSERT_EQ(gm_->currentMenuDisplaying, kSlotMachine);
  EXPECT_EQ(Focused(ui), SelectableOf(ui->Panel_SlotMachineButtons->GetChild(PlayerUISetup::kRollButton)));
  for (uint64_t seed : {3u, 11u, 29u}) {
    SCOPED_TRACE(seed);
    SeedGameRandom(seed);
    std::vector<int> before;
    for (const ItemRef& w : Weapons(ui)) before.push_back(w->WeaponLevel);
    const int32_t tickets = gm_->currentFreeRerolls;
    ui->RollSlotMachine();
    EXPECT_EQ(gm_->currentFreeRerolls, tickets - 1);
    EXPECT_EQ(TextOf(gm_->SlotMachinePanel->GetChild(GameManager::kTicketCounterChild)), std::to_string(tickets - 1));
    EXPECT_FALSE(Shown(ui->Panel_SlotMachineButtons.get()));
    int wins = 0;
    std::vector<int> expected = before;
    for (const ItemRef* entry : {&gm_->itemInReel1, &gm_->itemInReel2, &gm_->itemInReel3}) {
      if (!*entry) continue;
      ++wins;
      auto it = std::find(Weapons(ui).begin(), Weapons(ui).end(), *entry);
      ASSERT_NE(it, Weapons(ui).end()) << "a reel holds the loadout's own weapon";
      expected[static_cast<size_t>(it - Weapons(ui).begin())] += 1;
    }
    Run(kRollToRefresh);
    for (size_t i = 0; i < Weapons(ui).size(); ++i) EXPECT_EQ(Weapons(ui)[i]->WeaponLevel, std::min(expected[i], 10)) << i;
    EXPECT_TRUE(Shown(ui->Panel_SlotMachineButtons.get()));
    const char* keys[] = {"slotLose", "slotWin1", "slotWin2", "slotWin3"};
    Object* result = Child(gm_->SlotMachinePanel.get(), {GameManager::kMachineBodyChild, GameManager::kResultTextChild});
    EXPECT_EQ(TextOf(result), Translate(keys[wins]));
  }
  EXPECT_EQ(engine_.timeScale(), 0.0f) << "the machine stands the run still throughout";
  ui->PressBackFromSlotMachine();
  EXPECT_EQ(gm_->currentMenuDisplaying, kGameplay);
  EXPECT_EQ(engine_.timeScale(), 1.0f);
  EXPECT_FALSE(Shown(gm_->SlotMachinePanel.get()));
}

// A weapon that left the loadout between the roll and its reward is skipped.
TEST_F(TreePanelsTest, WeaponGoneSinceTheRollIsSkipped) {
  PlayerUISetup* ui = JoinOne();
  ui->myCharacterStats->Luck = 100;
  gm_->currentFreeRerolls = 1;
  gm_->SetSlotMachinePanel(0);
  ItemRef gone = Weapons(ui).at(0);
  ItemRef stays = MakeItem(Weapons(ui).at(0)->ItemID == 100 ? 101 : 100);
  Weapons(ui) = {gone};
  ui->RollSlotMachine();
  // Whatever the reels hold, the weapon is swapped out before the reward.
  Weapons(ui) = {stays};
  const int stayLevel = stays->WeaponLevel, goneLevel = gone->WeaponLevel;
  Run(kRollToRefresh);
  EXPECT_EQ(gone->WeaponLevel, goneLevel);
  EXPECT_EQ(stays->WeaponLevel, stayLevel);
}

// Tickets cost team loot, 2 and one more per ticket bought; without the loot the
// purchase is refused and changes nothing. With no ticket the focus is on back. The
// counter shows the count from the opening on, not only after a roll.
TEST_F(TreePanelsTest, TicketNeedsItsPriceInTeamLoot) {
  PlayerUISetup* ui = JoinOne();
  gm_->currentFreeRerolls = 0;
  map_->totalLootCollectedUponLevelUp = 1;
  gm_->SetSlotMachinePanel(0);
  Object* buttons = ui->Panel_SlotMachineButtons.get();
  Object* price = Child(buttons, {PlayerUISetup::kTicketButton, 0, 0});
  Object* counter = gm_->SlotMachinePanel->GetChild(GameManager::kTicketCounterChild);
  EXPECT_EQ(TextOf(counter), "0");
  EXPECT_FALSE(Shown(buttons->GetChild(PlayerUISetup::kRollButton)));
  EXPECT_EQ(Focused(ui), SelectableOf(buttons->GetChild(PlayerUISetup::kSlotBackButton)));
  EXPECT_EQ(TextOf(price), "2");
  ui->PressExchangeLootForTicket();
  EXPECT_EQ(gm_->currentFreeRerolls, 0);
  EXPECT_EQ(map_->totalLootCollectedUponLevelUp, 1);
  map_->totalLootCollectedUponLevelUp = 5;
  ui->PressExchangeLootForTicket();
  EXPECT_EQ(gm_->currentFreeRerolls, 1);
  EXPECT_EQ(map_->totalLootCollectedUponLevelUp, 3);
  EXPECT_EQ(TextOf(price), "3");
  EXPECT_EQ(TextOf(counter), "1");
  EXPECT_TRUE(Shown(buttons->GetChild(PlayerUISetup::kRollButton)));
  EXPECT_EQ(Focused(ui), SelectableOf(buttons->GetChild(PlayerUISetup::kRollButton)));
}

// A reel that could never rest on its pay line does not spin.
TEST_F(TreePanelsTest, ReelWithoutTwoMeasurableSymbolsDoesNotSpin) {
  JoinOne();
  auto* reel = gm_->Reel1->GetComponent<ReelSlotMachine>();
  std::vector<Handle<RectTransform>> symbols = reel->reel;
  ASSERT_GE(symbols.size(), 2u);
  EXPECT_TRUE(reel->PressSlotMachineButton(0));
  log::Capture capture;
  reel->reel = {symbols[0]};
  EXPECT_FALSE(reel->PressSlotMachineButton(0));
  reel->reel = symbols;
  symbols[0]->sizeDelta = {100, 0};
  EXPECT_FALSE(reel->PressSlotMachineButton(0));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

// Deposits take 50 team essence, never from less; the pay-out takes the whole
// balance; the texts show the balance and the rate with the upgrade.
TEST_F(TreePanelsTest, BankDepositsWithdrawalsAndInterest) {
  PlayerUISetup* ui = JoinOne();
  gm_->bankExtraInterestBonus = 3;
  map_->totalEssenceCollectedUponLevelUp = 49.9f;
  gm_->SetBankPanel(0);
  ASSERT_EQ(gm_->currentMenuDisplaying, kBank);
  EXPECT_EQ(engine_.timeScale(), 0.0f);
  Object* info = ui->Panel_BankButtonsAndInfo.get();
  EXPECT_EQ(Focused(ui), SelectableOf(info->GetChild(PlayerUISetup::kDepositButton)));
  EXPECT_EQ(TextOf(info->GetChild(PlayerUISetup::kInterestText)),
            Translate("generates") + " +16.0%/" + Translate("level"));
  ui->PressDeposit();
  EXPECT_EQ(map_->currentBalanceOnBank, 0);
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, 49.9f);
  map_->totalEssenceCollectedUponLevelUp = 120;
  ui->PressDeposit();
  ui->PressDeposit();
  ui->PressDeposit();
  EXPECT_EQ(map_->currentBalanceOnBank, 100);
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, 20);
  EXPECT_EQ(TextOf(info->GetChild(PlayerUISetup::kBalanceText)), Translate("totalBalance") + ": 100");
  map_->currentLevel = 3;  // a level without an event: the interest alone
  map_->CheckForEvents();
  EXPECT_EQ(map_->currentBalanceOnBank, 116) << "16 % of 100, the rate the panel shows";
  ui->PressWithdraw();
  EXPECT_EQ(map_->currentBalanceOnBank, 0);
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, 136);
  EXPECT_EQ(TextOf(info->GetChild(PlayerUISetup::kBalanceText)), Translate("totalBalance") + ": 0");
  ui->PressWithdraw();
  EXPECT_FLOAT_EQ(map_->totalEssenceCollectedUponLevelUp, 136);
  ui->PressExitBank();
  EXPECT_EQ(gm_->currentMenuDisplaying, kGameplay);
  EXPECT_EQ(engine_.timeScale(), 1.0f);
}

// The goods: the first boost free, boots at 2, 3, 4, ... added to the buyer's items;
// a good the loot cannot pay is refused. The focus starts on the first good, and the
// first opening greets with the welcome, the later ones with an after-text.
TEST_F(TreePanelsTest, ShopSellsForTeamLoot) {
  PlayerUISetup* ui = JoinOne();
  map_->totalLootCollectedUponLevelUp = 0;
  gm_->SetShopTreePanel(0);
  ASSERT_EQ(gm_->currentMenuDisplaying, kTreeShop);
  EXPECT_EQ(Focused(ui), SelectableOf(ui->Panel_ShopButtons->GetChild(0)));
  EXPECT_EQ(TextOf(Child(ui->Panel_ShopPanel.get(), {0, 5, 0})), Translate("shopChat_enter"));
  ui->PressExchangeLootForAdrenaline();
  ui->PressExchangeLootForPills();
  EXPECT_EQ(gm_->currentAdrenalineBoostCollected, 1);
  EXPECT_EQ(gm_->currentPillsBoostCollected, 1);
  ui->PressExchangeLootForAdrenaline();  // now 1
  EXPECT_EQ(gm_->currentAdrenalineBoostCollected, 1);
  const size_t items = ui->myCharacterStats->BonusItems.size();
  map_->totalLootCollectedUponLevelUp = 5;
  ui->PressExchangeForProtectiveBoots();
  ui->PressExchangeForProtectiveBoots();
  EXPECT_EQ(map_->totalLootCollectedUponLevelUp, 0);
  ASSERT_EQ(ui->myCharacterStats->BonusItems.size(), items + 2);
  EXPECT_EQ(ui->myCharacterStats->BonusItems.back()->ItemID, PlayerUISetup::kBootsItem);
  EXPECT_EQ(TextOf(Child(ui->Panel_ShopButtons.get(), {2, 0, 0})), "4");
  EXPECT_EQ(TextOf(Child(ui->Panel_ShopButtons.get(), {3, 0, 0})), "2");
  EXPECT_EQ(TextOf(ui->Panel_ShopPanel->GetChild(PlayerUISetup::kShopLootText)), "0");
  ui->PressBackFromShop();
  EXPECT_EQ(engine_.timeScale(), 1.0f);
  gm_->SetShopTreePanel(0);
  const std::string later = TextOf(Child(ui->Panel_ShopPanel.get(), {0, 5, 0}));
  EXPECT_TRUE(later == Translate("shopChatAfter0") || later == Translate("shopChatAfter1") ||
              later == Translate("shopChatAfter2"))
      << later;
}

// The back key hinted on the back buttons moves the player's focus there; with the
// panel closed it does nothing.
TEST_F(TreePanelsTest, BackKeyFocusesTheBackButton) {
  PlayerUISetup* ui = JoinOne();
  gm_->currentFreeRerolls = 1;
  gm_->SetSlotMachinePanel(0);
  ui->SelectReadyOnSlotMachineByButton();
  EXPECT_EQ(Focused(ui), SelectableOf(ui->Panel_SlotMachineButtons->GetChild(PlayerUISetup::kSlotBackButton)));
  ui->PressBackFromSlotMachine();
  ui->SelectReadyOnSlotMachineByButton();
  EXPECT_EQ(Focused(ui), nullptr);

  gm_->SetShopTreePanel(0);
  ui->SelectReadyOnBeaverShopByButton();
  EXPECT_EQ(Focused(ui), SelectableOf(ui->Panel_ShopPanel->GetChild(PlayerUISetup::kShopBackButton)));
  ui->PressBackFromShop();
  ui->SelectReadyOnBeaverShopByButton();
  EXPECT_EQ(Focused(ui), nullptr);
}

// The panels open only from play.
TEST_F(TreePanelsTest, PanelsOpenOnlyFromPlay) {
  JoinOne();
  for (int32_t state : {kLevelUp, kPause, kRunEnd, kMainMenu}) {
    gm_->currentMenuDisplaying = state;
    gm_->SetSlotMachinePanel(0);
    gm_->SetShopTreePanel(0);
    gm_->SetBankPanel(0);
    EXPECT_EQ(gm_->currentMenuDisplaying, state);
    EXPECT_FALSE(Shown(gm_->SlotMachinePanel.get()));
    EXPECT_FALSE(Shown(gm_->GamePausedBackground.get())) << state;
  }
}

// The chat and a level-up open together and closed in either order leave the time
// scale of what is still open.
TEST_F(TreePanelsTest, ChatAndLevelUpClosedInEitherOrder) {
  PlayerUISetup* ui = JoinOne();
  for (bool chatFirst : {true, false}) {
    SCOPED_TRACE(chatFirst);
    ui->OpenShopOwnerOnTreeChat();
    EXPECT_EQ(engine_.timeScale(), 0.1f);
    EXPECT_EQ(gm_->currentMenuDisplaying, kGameplay);
    gm_->SetLevelUpPanel();
    EXPECT_EQ(engine_.timeScale(), 0.0f);
    if (chatFirst) {
      ui->PressRejectBusinessBeaverChat();
      EXPECT_EQ(engine_.timeScale(), 0.0f);
      gm_->ContinueGameAfterAllReady();
    } else {
      gm_->ContinueGameAfterAllReady();
      EXPECT_EQ(engine_.timeScale(), 0.1f);
      ui->PressRejectBusinessBeaverChat();
    }
    EXPECT_EQ(engine_.timeScale(), 1.0f);
  }
}

// The chat's first text, its focus 0.35 s later, and an accept: the escort and the
// shop tree with a beaver still there; only the chat's closing once it is gone.
TEST_F(TreePanelsTest, AcceptingTheChat) {
  PlayerUISetup* ui = JoinOne();
  map_->RegenerateProps();
  for (bool beaverGone : {true, false}) {
    SCOPED_TRACE(beaverGone);
    map_->GenerateBusinessBeaver();
    TreeScript* tree = nullptr;
    for (const Handle<Object>& t : map_->GroundTreeList)
      if (TreeScript* s = t ? t->GetComponent<TreeScript>() : nullptr; s && s->hasCharacterOnTree) tree = s;
    ASSERT_NE(tree, nullptr);
    CharacterOf(ui)->currentCharTalking = tree->charOnTree;
    ui->OpenShopOwnerOnTreeChat();
    const std::string greeting = TextOf(Child(gm_->ShopOwnerChat.get(), {1, 0}));
    if (beaverGone) {
      EXPECT_EQ(greeting, Translate("shopOwnerChat")) << "the run's first chat";
    } else {
      EXPECT_TRUE(greeting == Translate("shopOwnerChatAfter0") || greeting == Translate("shopOwnerChatAfter1") ||
                  greeting == Translate("shopOwnerChatAfter2"))
          << greeting;
    }
    Run(0.4);
    EXPECT_EQ(Focused(ui), SelectableOf(ui->Panel_BusinessBeaverChatButtons->GetChild(0)));
    if (beaverGone) tree->charOnTree->SetActive(false);
    const int shops = ActiveTagged("treeShop");
    ui->PressAcceptBusinessBeaverChat();
    EXPECT_FALSE(Shown(gm_->ShopOwnerChat.get()));
    EXPECT_FALSE(Shown(ui->Panel_BusinessBeaverChatButtons.get()));
    EXPECT_EQ(engine_.timeScale(), 1.0f);
    EXPECT_EQ(ActiveTagged("treeShop"), beaverGone ? shops : shops + 1);
    EXPECT_EQ(tree->hasCharacterOnTree, beaverGone) << "an accepted beaver leaves its tree";
    if (beaverGone) tree->hasCharacterOnTree = false;
  }
}

}  // namespace
}  // namespace horde
