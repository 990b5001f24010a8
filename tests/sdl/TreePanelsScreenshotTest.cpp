// The special trees' panels seen through screenshots of the windowed game: the slot
// machine with the player's buttons, the tree shop, the bank and the shop owner's
// chat, at 1280 x 720 in all seven languages and on larger and phone screens with
// several players: every text inside the screen and its own rectangle, none over
// another, none covered by a picture, none too small; no panel over a player's own.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "run/PlayerUISetup.h"
#include "tests/support/ScreenCheck.h"
#include "world/MapManager.h"

namespace horde {
namespace {

class TreePanelsScreenshotTest : public ScreenTest<::testing::TestWithParam<ScreenParam>> {
 protected:
  TreePanelsScreenshotTest() : ScreenTest("trees-shot") {}
  void SetUp() override {
    if (!OpenWindowWithRun(GetParam(), "horde trees", 1.0)) return;
    map = gm->mapManager.get();
  }
  PlayerUISetup* Player(int n) const { return map->playerObjects.at(static_cast<size_t>(n))->GetComponent<PlayerUISetup>(); }
  int LastPlayer() const { return static_cast<int>(map->playerObjects.size()) - 1; }
  // The panels' texts: none covered by a picture of the panels either.
  void ExpectPanelTextsLegible(const std::string& what, const std::vector<Object*>& roots) {
    ExpectTextsLegible(what, {.take = [&](const UiDrawItem& t) { return Under(t.object, roots); },
                              .least = 2,
                              .covers = [&](const UiDrawItem& picture, const UiDrawItem&) { return Under(picture.object, roots); }});
  }
  // Legible in every language on the 16:9 screen, in English on the others; then a shot.
  void Check(const char* name, const std::vector<Object*>& roots, const std::function<void()>& refill) {
    EachLanguage(GetParam().allLanguages ? kScreenLanguages : 1, [&](const std::string& inLanguage) {
      refill();
      Draw();
      ExpectPanelTextsLegible(name + inLanguage, roots);
    });
    ExpectClearOfPlayerPanels(name, roots);
    Shoot(std::string(name) + "-" + ScreenName(GetParam(), false));
  }
  // No picture of the panels over a player's in-run panel, which the players read
  // while a tree's panel is open.
  void ExpectClearOfPlayerPanels(const std::string& what, const std::vector<Object*>& roots) {
    const UiDrawList& list = backend->lastUiList();
    for (int n = 0; n <= LastPlayer(); ++n) {
      const UiDrawItem* panel = list.Find(Player(n)->MyPanelPosition());
      ASSERT_NE(panel, nullptr) << what << ": player " << n;
      for (const UiDrawItem& item : list.items)
        if (item.kind == UiDrawKind::Image && item.object && Under(item.object, roots)) {
          EXPECT_FALSE(Overlap(item.screenRect, panel->screenRect)) << what << ": " << item.object->name << " over player " << n;
        }
    }
  }

  MapManager* map = nullptr;
};

TEST_P(TreePanelsScreenshotTest, SlotMachine) {
  const int n = LastPlayer();
  PlayerUISetup* ui = Player(n);
  gm->currentFreeRerolls = 12;  // two digits: the widest count a run reaches
  gm->SetSlotMachinePanel(n);
  Object* result = gm->SlotMachinePanel->GetChild(GameManager::kMachineBodyChild)->GetChild(GameManager::kResultTextChild);
  result->SetActive(true);
  Check("slot-machine", {gm->SlotMachinePanel.get(), ui->Panel_SlotMachineButtons.get()},
        [&] { result->GetComponent<Text>()->SetText(Translate("slotWin1")); });
}

TEST_P(TreePanelsScreenshotTest, TreeShop) {
  const int n = LastPlayer();
  PlayerUISetup* ui = Player(n);
  map->totalLootCollectedUponLevelUp = 1234;
  gm->SetShopTreePanel(n);
  Check("tree-shop", {ui->Panel_ShopPanel.get()}, [&] {
    ui->Panel_ShopPanel->GetChild(0)->GetChild(5)->GetChild(0)->GetComponent<Text>()->SetText(Translate("shopChat_enter"));
  });
}

TEST_P(TreePanelsScreenshotTest, Bank) {
  const int n = LastPlayer();
  PlayerUISetup* ui = Player(n);
  map->currentBalanceOnBank = 123450;
  gm->bankExtraInterestBonus = 5;
  gm->SetBankPanel(n);
  Check("bank", {ui->Panel_BankPanel.get()}, [&] {
    ui->PressWithdraw();
    map->currentBalanceOnBank = 123450;
    ui->Panel_BankPanel->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<Text>()->SetText(Translate("banksterTalkFirst"));
    ui->EnableBankButtons();
    ui->Panel_BankPanel->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<Text>()->SetText(Translate("banksterTalkFirst"));
  });
}

TEST_P(TreePanelsScreenshotTest, ShopOwnerChat) {
  PlayerUISetup* ui = Player(0);
  ui->OpenShopOwnerOnTreeChat();
  Object* balloonText = gm->ShopOwnerChat->GetChild(1)->GetChild(0);
  Check("chat", {gm->ShopOwnerChat.get(), ui->Panel_BusinessBeaverChatButtons.get()},
        [&] { balloonText->GetComponent<Text>()->SetText(Translate("shopOwnerChat")); });
}

INSTANTIATE_TEST_SUITE_P(Screens, TreePanelsScreenshotTest,
                         ::testing::Values(ScreenParam{1280, 720, "sheep:keyboard", true},
                                           ScreenParam{1920, 1080, "sheep:keyboard,wolf:gamepad,duck:gamepad,pig:gamepad", false},
                                           ScreenParam{2340, 1080, "rabbit:touch,wolf:gamepad", false}),
                         [](const auto& info) { return ScreenName(info.param, false); });

}  // namespace
}  // namespace horde
