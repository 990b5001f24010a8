// The run's own panels answered with keys and gamepads, through the players' focus,
// in a development run on the headless backend.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/UiFocus.h"
#include "run/BlackfaderScript.h"
#include "run/OnlyButton.h"
#include "run/PlayerUISetup.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "tests/support/DevRunTest.h"
#include "world/MapManager.h"

namespace horde {
namespace {

using namespace menu_state;

class RunPanelsInput : public DevRunTest {
 protected:
  RunPanelsInput() : DevRunTest("run-panels-input", "sheep:keyboard,wolf:gamepad") {}
  PlayerUISetup* Ui(int player) const { return map_->playerObjects.at(static_cast<size_t>(player))->GetComponent<PlayerUISetup>(); }
  Object* Selected(int player) const { return Ui(player)->GetComponent<UiFocus>()->selectedObject(); }
  // The player's submit: Enter on the keyboard, A on the gamepad, down for a frame.
  void Submit(int player) { Submit(Ui(player)->GetComponent<PlayerInput>()->devices().front()); }
  void Submit(InputDevice* device) {
    Press(device, device->kind() == DeviceKind::Keyboard ? "enter" : "buttonSouth");
  }
};

// Fault guarded: a special tree's panel or the shop owner's chat that keys and
// gamepads could not answer (the shared input stayed off in play), standing the run
// still for good.
TEST_F(RunPanelsInput, SpecialTreesAndTheChatAnswerKeysAndGamepads) {
  struct Case {
    const char* name;
    int player;
    std::function<void(GameManager&, PlayerUISetup&)> open;
    std::function<Object*(PlayerUISetup&)> wayOut;
  };
  const Case cases[] = {
      {"slot machine", 1, [](GameManager& gm, PlayerUISetup&) { gm.SetSlotMachinePanel(1); },
       [](PlayerUISetup& ui) { return ui.Panel_SlotMachineButtons->GetChild(PlayerUISetup::kSlotBackButton); }},
      {"bank", 0, [](GameManager& gm, PlayerUISetup&) { gm.SetBankPanel(0); },
       [](PlayerUISetup& ui) { return ui.Panel_BankPanel->GetChild(PlayerUISetup::kBankExitButton); }},
      {"tree shop", 1, [](GameManager& gm, PlayerUISetup&) { gm.SetShopTreePanel(1); },
       [](PlayerUISetup& ui) { return ui.Panel_ShopPanel->GetChild(PlayerUISetup::kShopBackButton); }},
      {"chat", 0, [](GameManager&, PlayerUISetup& ui) { ui.OpenShopOwnerOnTreeChat(); },
       [](PlayerUISetup& ui) { return ui.Panel_BusinessBeaverChatButtons->GetChild(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerUISetup* ui = Ui(c.player);
    c.open(*gm_, *ui);
    runner_.Advance(0.5);  // the chat puts its focus after a moment
    EXPECT_LT(Time::timeScale(), 1.0f) << "the panel stands the run";
    Object* out = c.wayOut(*ui);
    ui->SelectUIElement(out);
    ASSERT_EQ(Selected(c.player), out);
    Submit(c.player);
    EXPECT_EQ(gm_->currentMenuDisplaying, kGameplay);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm_->ShopOwnerChat->activeSelf());
  }
}

// Fault guarded: the shop owner's chat still open when a level-up's pause ends, with
// the shared input switched off by the resume: its buttons heard no key or gamepad,
// and the run went on at a tenth of its speed for good. The chat opened before the
// level-up and during its pause.
TEST_F(RunPanelsInput, ChatOpenOverALevelUpAnswersAfterTheResume) {
  for (bool chatFirst : {true, false}) {
    SCOPED_TRACE(chatFirst ? "chat, then the level-up" : "the level-up, then the chat");
    PlayerUISetup* ui = Ui(0);
    if (chatFirst) ui->OpenShopOwnerOnTreeChat();
    gm_->SetLevelUpPanel();
    if (!chatFirst) ui->OpenShopOwnerOnTreeChat();
    runner_.Advance(0.5);
    gm_->ContinueGameAfterAllReady();
    runner_.Frames(2);
    ASSERT_EQ(gm_->currentMenuDisplaying, kGameplay);
    ASSERT_TRUE(gm_->ShopOwnerChat->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.1f) << "the chat stands the run";
    Object* reject = ui->Panel_BusinessBeaverChatButtons->GetChild(1);
    ui->SelectUIElement(reject);
    ASSERT_EQ(Selected(0), reject);
    Submit(0);
    EXPECT_FALSE(gm_->ShopOwnerChat->activeSelf()) << "the chat's button took the key";
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

// Fault guarded: an end panel whose continue no key, gamepad or click took (its
// button was bound to nothing and no focus was on it), so a run never left it.
TEST_F(RunPanelsInput, EndPanelContinueTakesAGamepadsPress) {
  const int32_t gems = gm_->totalGems;
  map_->currentLevel = 10;  // 100 gems
  gm_->SetLosePanel();
  runner_.Advance(2.0);  // the reward is set after 1.5 s
  Object* button = gm_->BackfaderTransition->GetChild(BlackfaderScript::kFrameChild)->GetChild(0);
  EXPECT_EQ(Selected(0), button);
  EXPECT_EQ(Selected(1), button);
  InputDevice* gamepad = Ui(1)->GetComponent<PlayerInput>()->devices().front();
  Submit(gamepad);
  runner_.Advance(1.0);
  EXPECT_EQ(gm_->currentMenuDisplaying, kMainMenu);
  EXPECT_EQ(gm_->totalGems, gems + 100);
}

// Fault guarded: on the shared pause one player's focus moving off a button shrank
// it while the other player's focus was still on it.
TEST_F(RunPanelsInput, PauseButtonsStayGrownWhileAnyPlayersFocusIsOnThem) {
  gm_->PressPauseGame();
  runner_.Frames(1);
  ASSERT_EQ(gm_->currentMenuDisplaying, kPause);
  auto grown = [&](const char* name) {
    for (Object* b : gm_->PauseGamePanel->GetChild(0)->children())
      if (b->name == name) return b->GetComponent<OnlyButton>()->isPressed;
    ADD_FAILURE() << "no " << name;
    return false;
  };
  InputDevice* keyboard = Ui(0)->GetComponent<PlayerInput>()->devices().front();
  InputDevice* pad = Ui(1)->GetComponent<PlayerInput>()->devices().front();
  struct Step {
    InputDevice* device;
    const char* control;
    bool resume, options, exit;
  };
  const Step steps[] = {
      {nullptr, nullptr, true, false, false},          // both on resume
      {keyboard, "downArrow", true, true, false},      // the gamepad's focus stays on resume
      {pad, "dpad/down", false, true, false},          // both on options
      {keyboard, "downArrow", false, true, true},      // the gamepad's focus stays on options
      {pad, "dpad/up", true, false, true},
      {keyboard, "upArrow", true, true, false},
  };
  for (const Step& s : steps) {
    if (s.device) Press(s.device, s.control);
    SCOPED_TRACE(s.control ? s.control : "opened");
    EXPECT_EQ(grown("ResumeButton"), s.resume);
    EXPECT_EQ(grown("OptionsButton"), s.options);
    EXPECT_EQ(grown("ExitButton"), s.exit);
  }
}

}  // namespace
}  // namespace horde
